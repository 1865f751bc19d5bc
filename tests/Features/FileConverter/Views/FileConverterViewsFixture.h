#pragma once

// What the converter view tests work with (the singleton "FileConverterViewsFixture"
// of "import LarkspireTest"): the program's composition root with the converter
// on settings in memory, its panel actions and settings, and files to convert.

#include "Features/FileConverter/FileConverterPanelActions.h"

#include <QObject>
#include <QUrl>

#include <memory>

namespace larkspire::testing {
class FileConverterTestContainer;
class TemporaryFolder;
} // namespace larkspire::testing

class FileConverterViewsFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(larkspire::FileConverterPanelActions* panel READ panel NOTIFY reset)
    Q_PROPERTY(larkspire::FileConverterViewModel* converter READ converter NOTIFY reset)
    Q_PROPERTY(QObject* mediaSettings READ mediaSettings NOTIFY reset)
    Q_PROPERTY(QUrl activityView READ activityView CONSTANT)
    Q_PROPERTY(QUrl expandedView READ expandedView CONSTANT)
    Q_PROPERTY(QUrl homePageView READ homePageView CONSTANT)
    Q_PROPERTY(QUrl settingsView READ settingsView CONSTANT)
public:
    FileConverterViewsFixture();
    ~FileConverterViewsFixture() override;

    larkspire::FileConverterPanelActions* panel() const;
    larkspire::FileConverterViewModel* converter() const;
    QObject* mediaSettings() const;
    QUrl activityView() const;
    QUrl expandedView() const;
    QUrl homePageView() const;
    QUrl settingsView() const;

    // A fresh program on default settings and an empty folder.
    Q_INVOKABLE void restart();
    // Writes a small picture of this name and chooses it.
    Q_INVOKABLE void choose(const QString& name);
    // Waits until the latest conversion has left `converting`.
    Q_INVOKABLE bool waitForResult();
    Q_INVOKABLE bool exists(const QString& name) const;

Q_SIGNALS:
    void reset();

private:
    std::unique_ptr<larkspire::testing::TemporaryFolder> folder_;
    std::unique_ptr<larkspire::testing::FileConverterTestContainer> setup_;
};
