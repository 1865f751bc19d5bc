/*
 * Checks how the settings window picks and remembers the section it shows. User picks, history
 * steps, searches and deep links all act on one SettingsNavigation, which keeps the chosen section
 * in the defaults. The history, the open sub-pages and the search text live only in the object.
 * appear() must run before a test acts as a visible window, and disappear() ends that. Deep links
 * pass through SettingsDeepLinkState, which parks a target until the view is ready to take it.
 */
#include "App/Settings/SettingsNavigation.h"
#include "App/Settings/SettingsDeepLinkState.h"
#include "Support/InMemoryUserDefaults.h"

#include <QThread>

#include <gtest/gtest.h>

#include <thread>

namespace larkspire {
namespace {

using Origin = SettingsNavigation::Origin;

class SettingsNavigationTest : public ::testing::Test {
protected:
    QVariant stored() const { return defaults.storedValue(QStringLiteral("settings.root.selection")); }
    QList<SettingsSection> entries() const { return navigation->history().entries(); }
    // Plays a new run of the program: the navigation is new while the defaults stay, so only what
    // was stored can come back. The ready flag is cleared because the deep link state is not
    // rebuilt.
    void restart()
    {
        deepLinks.setReady(false);
        navigation = std::make_unique<SettingsNavigation>(defaults, search, deepLinks);
        navigation->appear();
    }

    testing::InMemoryUserDefaults defaults;
    // The lookup returns the fallback text, so queries match the built-in English words and need
    // no translation.
    SettingsSearch search {[](const QString&, const QString& fallback) { return fallback; }};
    SettingsDeepLinkState deepLinks;
    // Built from the three members above, so it has to stay below them.
    std::unique_ptr<SettingsNavigation> navigation = std::make_unique<SettingsNavigation>(defaults, search, deepLinks);
};

TEST_F(SettingsNavigationTest, AChoiceAfterGoingBackDropsWhatLayAhead)
{
    navigation->appear();
    navigation->applySelection(SettingsSection::wifi, Origin::user);
    navigation->applySelection(SettingsSection::battery, Origin::user);
    navigation->navigateBack();
    // The history is general, wifi, battery, and two steps back lead from index 2 to index 0.
    navigation->navigateBack();
    EXPECT_EQ(navigation->selectedSection(), SettingsSection::general);
    EXPECT_FALSE(navigation->canNavigateBack());
    navigation->applySelection(SettingsSection::hud, Origin::user);
    // The pick at index 0 cuts off wifi and battery before hud is added.
    EXPECT_EQ(entries(), QList<SettingsSection>({SettingsSection::general, SettingsSection::hud}));
    EXPECT_EQ(navigation->history().currentIndex(), 1);
    EXPECT_FALSE(navigation->canNavigateForward());
    // With nothing ahead this must change nothing.
    navigation->navigateForward();
    EXPECT_EQ(navigation->selectedSection(), SettingsSection::hud);
    EXPECT_EQ(stored(), QStringLiteral("hud"));
}

TEST_F(SettingsNavigationTest, ASubPageClosesOnBackAndBlocksForward)
{
    navigation->appear();
    navigation->applySelection(SettingsSection::wifi, Origin::user);
    // Leaves wifi ahead in the history, so forward would be possible if no sub-page were open.
    navigation->navigateBack();
    navigation->openSubPage(SettingsSubPage::permissions);
    EXPECT_EQ(navigation->selectedSection(), SettingsSection::general);
    EXPECT_EQ(navigation->shownSubPage(), SettingsSubPage::permissions);
    // The history is at its first entry; back is possible only because it can close the sub-page.
    EXPECT_TRUE(navigation->canNavigateBack());
    EXPECT_FALSE(navigation->canNavigateForward());
    navigation->navigateForward();
    EXPECT_EQ(navigation->shownSubPage(), SettingsSubPage::permissions);
    navigation->navigateBack();
    EXPECT_EQ(navigation->shownSubPage(), std::nullopt);
    // Back used up its step on the sub-page, so the history did not move.
    EXPECT_EQ(navigation->history().currentIndex(), 0);
    // Choosing the shown section again only closes a sub-page.
    navigation->pushSubPage(SettingsSubPage::notch);
    // Pushed on top of the notch page, so the path holds two pages and the last one shows.
    navigation->pushSubPage(SettingsSubPage::gestures);
    EXPECT_EQ(navigation->shownSubPage(), SettingsSubPage::gestures);
    navigation->applySelection(SettingsSection::general, Origin::user);
    EXPECT_TRUE(navigation->navigationPath().isEmpty());
    // Still general and wifi: picking the section already shown adds no entry and keeps what lies
    // ahead.
    EXPECT_EQ(entries().size(), 2);
}

TEST_F(SettingsNavigationTest, ClearingTheSearchReturnsToTheChosenSectionWithoutAHistoryEntry)
{
    navigation->appear();
    navigation->applySelection(SettingsSection::wifi, Origin::user);
    navigation->setSearchText(QStringLiteral("Appearance"));
    EXPECT_EQ(navigation->selectedSection(), SettingsSection::general);
    EXPECT_EQ(navigation->shownSubPage(), SettingsSubPage::appearance);
    EXPECT_TRUE(navigation->isShowingSearchSelection());
    // The search moves the selection but not the stored choice, which is where clearing the field
    // returns to.
    EXPECT_EQ(stored(), QStringLiteral("wifi"));
    // A query with no result keeps what shows underneath.
    navigation->setSearchText(QStringLiteral("Appearancezzz"));
    EXPECT_TRUE(navigation->filteredSections().isEmpty());
    EXPECT_EQ(navigation->shownSubPage(), SettingsSubPage::appearance);
    EXPECT_EQ(navigation->resolvedSelection(), SettingsSection::general);
    // Only white space counts as an empty field.
    navigation->setSearchText(QStringLiteral("  \n"));
    EXPECT_EQ(navigation->selectedSection(), SettingsSection::wifi);
    EXPECT_TRUE(navigation->navigationPath().isEmpty());
    EXPECT_FALSE(navigation->isShowingSearchSelection());
    // Neither the visit to general by search nor the return to wifi left an entry.
    EXPECT_EQ(entries(), QList<SettingsSection>({SettingsSection::general, SettingsSection::wifi}));
}

TEST_F(SettingsNavigationTest, APickDuringASearchStaysWhenTheSearchIsCleared)
{
    navigation->appear();
    navigation->setSearchText(QStringLiteral("battery"));
    // A pick by the user is a real choice even during a search: it is stored and replaces the
    // section to return to.
    navigation->applySelection(SettingsSection::notifications, Origin::user);
    navigation->setSearchText(QString());
    EXPECT_EQ(navigation->selectedSection(), SettingsSection::notifications);
    EXPECT_EQ(stored(), QStringLiteral("notifications"));
}

TEST_F(SettingsNavigationTest, AHistoryStepToASectionTheSearchHidesEmptiesTheField)
{
    navigation->appear();
    navigation->applySelection(SettingsSection::hud, Origin::user);
    navigation->applySelection(SettingsSection::battery, Origin::user);
    navigation->setSearchText(QStringLiteral("charging"));
    // The step leads from battery to hud, which "charging" does not match. The field is emptied,
    // or the list would hide the selected section.
    navigation->navigateBack();
    EXPECT_EQ(navigation->searchText(), QString());
    EXPECT_EQ(navigation->selectedSection(), SettingsSection::hud);
    // Replaces battery ahead, so the history is general, hud, wifi and the next step back leads to
    // hud again.
    navigation->applySelection(SettingsSection::wifi, Origin::user);
    navigation->setSearchText(QStringLiteral("duration"));
    navigation->navigateBack();
    // Here hud is among the matches, so the text can stay.
    EXPECT_EQ(navigation->searchText(), QStringLiteral("duration"));
    EXPECT_EQ(navigation->selectedSection(), SettingsSection::hud);
}

TEST_F(SettingsNavigationTest, ARestartOpensTheStoredSectionWithAOneEntryHistory)
{
    navigation->appear();
    navigation->applySelection(SettingsSection::vpn, Origin::user);
    // Opening a sub-page also selects and stores the section it belongs to, so drop replaces vpn.
    navigation->openSubPage(SettingsSubPage::fileTray);
    restart();
    EXPECT_EQ(navigation->selectedSection(), SettingsSection::drop);
    EXPECT_EQ(entries(), QList<SettingsSection>({SettingsSection::drop}));
    // The sub-page is not stored, so the restart shows the bare section.
    EXPECT_TRUE(navigation->navigationPath().isEmpty());
    navigation->applySelection(SettingsSection::vpn, Origin::user);
    restart();
    EXPECT_EQ(navigation->selectedSection(), SettingsSection::vpn);
}

TEST_F(SettingsNavigationTest, ReopeningWithoutADeepLinkStartsAgainFromTheStoredSection)
{
    navigation->appear();
    navigation->applySelection(SettingsSection::battery, Origin::user);
    navigation->pushSubPage(SettingsSubPage::notch);
    navigation->setSearchText(QStringLiteral("bat"));
    // The object lives on while the window is closed. appear() starts the history and path afresh
    // but keeps the search text.
    navigation->disappear();
    EXPECT_FALSE(deepLinks.isReady());
    navigation->appear();
    EXPECT_EQ(navigation->selectedSection(), SettingsSection::battery);
    EXPECT_EQ(entries(), QList<SettingsSection>({SettingsSection::battery}));
    EXPECT_TRUE(navigation->navigationPath().isEmpty());
    EXPECT_EQ(navigation->searchText(), QStringLiteral("bat"));
}

TEST_F(SettingsNavigationTest, ReopeningWithASearchLeftInTheFieldLetsTheSelectionFollowIt)
{
    navigation->appear();
    navigation->applySelection(SettingsSection::wifi, Origin::user);
    navigation->setSearchText(QStringLiteral("battery"));
    navigation->disappear();
    navigation->appear();
    // The stored Wi-Fi is hidden by the search: the search's match shows, and is the selection.
    EXPECT_EQ(navigation->searchText(), QStringLiteral("battery"));
    // The selection and the row the list marks must agree, or the window would show one section
    // and mark another.
    EXPECT_EQ(navigation->selectedSection(), navigation->resolvedSelection());
    EXPECT_EQ(navigation->selectedSection(), navigation->filteredSections().front());
    EXPECT_TRUE(navigation->isShowingSearchSelection());
    // The stored section was never overwritten by the search, so it comes back.
    navigation->setSearchText(QString());
    EXPECT_EQ(navigation->selectedSection(), SettingsSection::wifi);

    // A sub-page the search had opened opens again.
    navigation->setSearchText(QStringLiteral("Appearance"));
    navigation->disappear();
    navigation->appear();
    EXPECT_EQ(navigation->selectedSection(), SettingsSection::general);
    EXPECT_EQ(navigation->shownSubPage(), SettingsSubPage::appearance);
}

TEST_F(SettingsNavigationTest, ADeepLinkToAPlaceTheSearchHidesClearsTheSearch)
{
    navigation->appear();
    navigation->setSearchText(QStringLiteral("battery"));
    navigation->disappear();
    // Parked while the window is closed; appear() picks it up.
    deepLinks.storePendingTarget(SettingsDeepLinkTarget::subPage(QStringLiteral("fileTray")));
    navigation->appear();
    // "battery" does not match the link's section, and the link wins over the text left in the
    // field.
    EXPECT_EQ(navigation->searchText(), QString());
    EXPECT_EQ(navigation->resolvedSelection(), SettingsSection::drop);
    EXPECT_EQ(navigation->shownSubPage(), SettingsSubPage::fileTray);
}

TEST_F(SettingsNavigationTest, ALinkThatArrivesWhileNoShowIsUnderWayIsNotKeptForALaterOpen)
{
    navigation->appear();
    navigation->applySelection(SettingsSection::battery, Origin::user);
    navigation->disappear();
    navigation->receiveDeepLink(SettingsDeepLinkTarget::subPage(QStringLiteral("fileConverter")));
    // After disappear() the state is not ready and no show has begun, so the target is dropped.
    // Kept, it would hijack the next ordinary open.
    EXPECT_FALSE(deepLinks.pendingTarget().has_value());
    // The next ordinary open starts from the stored section.
    deepLinks.beginShow();
    navigation->appear();
    EXPECT_EQ(navigation->selectedSection(), SettingsSection::battery);
    EXPECT_TRUE(navigation->navigationPath().isEmpty());
}

TEST_F(SettingsNavigationTest, ADeepLinkParkedBeforeTheWindowShowsIsAppliedOnAppearOnlyTheLastOne)
{
    // Marks a show as under way, which is what allows links to be parked before appear().
    deepLinks.beginShow();
    navigation->receiveDeepLink(SettingsDeepLinkTarget::section(QStringLiteral("smart")));
    navigation->receiveDeepLink(SettingsDeepLinkTarget::subPage(QStringLiteral("fileTray")));
    // Parked links change nothing yet; this is still the starting section.
    EXPECT_EQ(navigation->selectedSection(), SettingsSection::general);
    navigation->appear();
    EXPECT_TRUE(deepLinks.isReady());
    // The second link replaced the first, so smart is never visited.
    EXPECT_EQ(navigation->selectedSection(), SettingsSection::drop);
    EXPECT_EQ(navigation->shownSubPage(), SettingsSubPage::fileTray);
    EXPECT_EQ(navigation->history().current(), SettingsSection::drop);
    EXPECT_EQ(stored(), QStringLiteral("drop"));
    // While on screen a link applies at once; one naming no place changes nothing.
    navigation->receiveDeepLink(SettingsDeepLinkTarget::section(QStringLiteral("battery")));
    EXPECT_EQ(navigation->selectedSection(), SettingsSection::battery);
    navigation->receiveDeepLink(SettingsDeepLinkTarget::section(QStringLiteral("nowhere")));
    // An empty name finds no sub-page and is ignored like an unknown one.
    navigation->receiveDeepLink(SettingsDeepLinkTarget::subPage(QString()));
    EXPECT_EQ(navigation->selectedSection(), SettingsSection::battery);
    EXPECT_FALSE(deepLinks.pendingTarget().has_value());
}

TEST_F(SettingsNavigationTest, ATargetParkedFromAnotherThreadIsNeverLost)
{
    // Each round a thread parks a target while the view appears: either the
    // appear step takes it, or it is still pending afterwards for the controller.
    for (int round = 0; round < 200; ++round) {
        // Without this the state would stay ready from the round before, and the race would be
        // tested only once.
        deepLinks.setReady(false);
        std::thread parker(
            [this] { deepLinks.storePendingTarget(SettingsDeepLinkTarget::section(QStringLiteral("battery"))); });
        // Taking the target and becoming ready have to be one step. Between two separate ones a
        // target could be parked after the look but before the flag, and nobody would fetch it.
        const std::optional<SettingsDeepLinkTarget> taken = deepLinks.takePendingTargetAndBecomeReady();
        parker.join();
        // Asked only after the join, when the target has surely been parked. If the first take got
        // it, the second is skipped; either way nothing is left for the next round.
        const bool delivered = taken.has_value() || deepLinks.takePendingTargetIfReady().has_value();
        ASSERT_TRUE(delivered) << "round " << round;
    }
}

} // namespace
} // namespace larkspire
