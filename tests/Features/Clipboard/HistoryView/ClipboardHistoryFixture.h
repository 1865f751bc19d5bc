#pragma once

// What the history view tests work with (the singleton "ClipboardHistoryFixture"
// of "import LarkspireTest"): a history model over a real database file filled
// with one of the fixtures, its panel model, and what the panel asked for.

#include "Features/Clipboard/ClipboardHistoryModel.h"
#include "Features/Clipboard/ClipboardHistoryPanelModel.h"

#include "Core/Data/LocalDataStore.h"
#include "Support/TemporaryFolder.h"

#include <QObject>

#include <memory>

class ClipboardHistoryFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(larkspire::ClipboardHistoryPanelModel* panel READ panel NOTIFY reopened)
    Q_PROPERTY(int copies READ copies NOTIFY delivered)
    Q_PROPERTY(QString lastCopied READ lastCopied NOTIFY delivered)
    Q_PROPERTY(int settingsOpened READ settingsOpened NOTIFY delivered)
public:
    ClipboardHistoryFixture();
    ~ClipboardHistoryFixture() override;

    larkspire::ClipboardHistoryPanelModel* panel() const { return panel_.get(); }
    int copies() const { return copies_; }
    QString lastCopied() const { return lastCopied_; }
    int settingsOpened() const { return settingsOpened_; }

    // A fresh panel over `fixture`: "mixed" (one entry of each kind, a colour,
    // several lines, an image whose stored thumbnail does not decode), "many"
    // (60 texts) or "empty".
    Q_INVOKABLE void open(const QString& fixture, bool isHistoryEnabled, bool canPaste);
    // What the presenter's keys do.
    Q_INVOKABLE void setQuery(const QString& query);
    Q_INVOKABLE void moveSelection(int step);

Q_SIGNALS:
    void reopened();
    void delivered();

private:
    void fill(const QString& fixture);

    std::unique_ptr<larkspire::testing::TemporaryFolder> folder_;
    std::unique_ptr<larkspire::LocalDataStore> store_;
    std::unique_ptr<larkspire::ClipboardHistoryModel> model_;
    std::unique_ptr<larkspire::ClipboardHistoryPanelModel> panel_;
    int copies_ = 0;
    QString lastCopied_;
    int settingsOpened_ = 0;
};
