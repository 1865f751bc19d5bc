#pragma once

// What the home page view tests work with (the singleton "HomePageFixture" of
// "import LarkspireTest"): the program's composition root with the home pages,
// the developer tools and probes on the revenue and traffic pages, on settings
// in memory; its pager, page indicator and customisation, the pages the notch
// was told to show, and the notch commands a user's gestures end in.

#include "Features/HomePage/HomeCustomizeModel.h"
#include "Features/HomePage/HomePagePageIndicator.h"
#include "Features/HomePage/HomePagePager.h"
#include "Support/TemporaryFolder.h"

#include <QObject>
#include <QQuickItem>
#include <QStringList>

#include <memory>

namespace larkspire {
class AppContainer;
class HomePageFeatureModule;
namespace testing {
class InMemoryUserDefaults;
}
} // namespace larkspire

class HomePageFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(larkspire::HomePagePager* pager READ pager NOTIFY reset)
    Q_PROPERTY(larkspire::HomePagePageIndicator* indicator READ indicator NOTIFY reset)
    Q_PROPERTY(larkspire::HomeCustomizeModel* customization READ customization NOTIFY changed)
    // The home pages' page as the notch holds it.
    Q_PROPERTY(QString shownPage READ shownPage NOTIFY changed)
    // Every page the home live activity was given since the last reset, in turn.
    Q_PROPERTY(QStringList reports READ reports NOTIFY changed)
    Q_PROPERTY(QStringList storedOrder READ storedOrder NOTIFY changed)
    Q_PROPERTY(QStringList storedDisabled READ storedDisabled NOTIFY changed)
    Q_PROPERTY(bool isCustomizing READ isCustomizing NOTIFY changed)
    Q_PROPERTY(bool isExpanded READ isExpanded NOTIFY changed)
    // The notch has no change left to play.
    Q_PROPERTY(bool isSettled READ isSettled NOTIFY changed)
public:
    HomePageFixture();
    ~HomePageFixture() override;

    larkspire::HomePagePager* pager() const;
    larkspire::HomePagePageIndicator* indicator() const;
    larkspire::HomeCustomizeModel* customization() const;
    QString shownPage() const;
    QStringList reports() const { return reports_; }
    QStringList storedOrder() const;
    QStringList storedDisabled() const;
    bool isCustomizing() const;
    bool isExpanded() const;
    bool isSettled() const;

    // A fresh program: default settings, the wheel at its fastest.
    Q_INVOKABLE void restart();
    // As the pointer resting on the idle notch does: the home pages shown on their first page, then expanded.
    Q_INVOKABLE void expandHomePages();
    Q_INVOKABLE void setIndicatorEnabled(bool enabled);
    Q_INVOKABLE void setDisabledPages(const QStringList& pages);
    Q_INVOKABLE void setVerticalPaging(bool vertical);
    Q_INVOKABLE void requestCustomization();
    Q_INVOKABLE void collapse();
    // One notch of a physical mouse wheel over the middle of `item`, a second after the last.
    Q_INVOKABLE void turnWheel(QQuickItem* item, bool towardsTheUser);

Q_SIGNALS:
    void reset();
    void changed();

private:
    larkspire::HomePageFeatureModule& home() const;

    std::unique_ptr<larkspire::testing::InMemoryUserDefaults> defaults_;
    // The database, kept across a restart as the program's is.
    larkspire::testing::TemporaryFolder dataFolder_;
    std::unique_ptr<larkspire::AppContainer> container_;
    QStringList reports_;
    QString lastPage_;
    quint64 wheelTime_ = 1000;
};
