#include "InboxViewsFixture.h"

#include "App/AppContainer.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Notch/NotchViewModel.h"
#include "Features/HomePage/HomePageFeatureModule.h"
#include "Features/HomePage/HomePageNotchContent.h"
#include "Shared/Runtime/QmlModuleImports.h"

using namespace larkspire;

namespace {

// The inbox page, over the fixture's model as it is at the time.
class FixtureInboxPageModule final : public FeatureModule {
public:
    explicit FixtureInboxPageModule(const InboxViewsFixture& fixture) : fixture_(fixture) { }
    QString name() const override { return QStringLiteral("FixtureInboxPage"); }
    std::optional<FeatureHomePage> homePage() const override
    {
        return FeatureHomePage {QStringLiteral("inbox"), [this] {
                                    return NotchViewDescription {
                                        QmlModuleImports::url(QStringLiteral("Larkspire.Features.Inbox"),
                                            QStringLiteral("Views/InboxView.qml")),
                                        fixture_.model(), {}};
                                }};
    }

private:
    const InboxViewsFixture& fixture_;
};

} // namespace

InboxViewsFixture::InboxViewsFixture()
{
    reset(true, true, true);
}

InboxViewsFixture::~InboxViewsFixture() = default;

HomePagePager* InboxViewsFixture::pager()
{
    if (!program_) {
        FeatureModuleList modules;
        modules.push_back(std::make_unique<HomePageFeatureModule>());
        modules.push_back(std::make_unique<FixtureInboxPageModule>(*this));
        program_ = std::make_unique<AppContainer>(programDefaults_, true, std::nullopt, std::move(modules));
        program_->notchEventCoordinator();
        const QList<HomePages> shown {HomePages::mediaPlayer, HomePages::inbox, HomePages::weather};
        QList<HomePages> order = shown;
        QList<HomePages> others;
        for (HomePages page : allHomePages()) {
            if (!shown.contains(page)) {
                order.append(page);
                others.append(page);
            }
        }
        program_->settingsViewModel().homePage().homePageOrder.set(order);
        program_->settingsViewModel().homePage().homePageDisabled.set(others);
        program_->notchViewModel().expandActiveLiveActivity(HomePageNotchContent::contentID);
    }
    auto& home = dynamic_cast<HomePageFeatureModule&>(*program_->features().modules().front());
    return home.pager();
}
