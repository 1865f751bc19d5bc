#include "Features/Smart/SmartClipboardCoordinator.h"
#include "Features/Smart/SmartSettingsStore.h"
#include "Foundation/UtcZone.h"

#include "SmartClipboardFakes.h"

#include "Core/Keychain/KeychainVault.h"
#include "Features/Clipboard/ClipboardService.h"
#include "Features/Clipboard/FakeClipboardPlatform.h"
#include "Support/InMemoryUserDefaults.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace larkspire::testing {
namespace {

const QString githubToken = QStringLiteral("ghp_abcdefghijklmnopqrstuvwxyz0123");
const QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(12, 0), utcZone());

SmartDecision decision(std::optional<double> actionability = 0.8, std::optional<double> attention = 0.5)
{
    SmartDecision decision;
    decision.semanticType = QStringLiteral("invoice number");
    decision.confidence = 0.9;
    decision.attention = attention;
    decision.actionability = actionability;
    return decision;
}

// The coordinator over the real clipboard service on a fake clipboard, with a
// Smart client the test answers by hand.
class SmartClipboardCoordinatorTest : public ::testing::Test {
protected:
    SmartClipboardCoordinatorTest()
    {
        service.monitor().start();
        coordinator.startMonitoring();
        // Starting with Smart Mode off withdraws once.
        EXPECT_EQ(candidates.events, QStringList {u"remove clipboard"_s});
        candidates.events.clear();
    }

    void copyText(const QString& text)
    {
        pasteboard.copyText(text);
        service.monitor().pollNow();
    }
    void switchSmartOn()
    {
        settings.isSmartModeEnabled.set(true);
        settings.isSmartClipboardEnabled.set(true);
    }
    void answer(qsizetype index, std::optional<SmartDecision> answered)
    {
        provider.answer(index, {.decision = std::move(answered), .error = {}, .isCancelled = false});
    }
    QString clipboardText() const { return pasteboard.contents() ? pasteboard.contents()->text() : QString(); }

    MemorySecretStore secrets;
    KeychainVault vault {secrets};
    FakePasteboard pasteboard;
    FakeActiveApplications applications;
    InMemoryUserDefaults defaults;
    ClipboardActionController actionController {pasteboard, &defaults};
    ClipboardService service {
        std::make_unique<ClipboardMonitor>(pasteboard, applications, 0.25, ClipboardAppExclusions::common()),
        [] { return nullptr; }, &actionController, ClipboardSecretFingerprinter(&vault)};
    SmartSettingsStore settings {defaults};
    ManualDecisionProvider provider;
    RecordingCandidateSink candidates;
    RecordingWorkspace workspace;
    bool isScreenshotActivityOn = false;
    SmartClipboardCoordinator coordinator {{
        .service = service,
        .provider = provider,
        .settings = settings,
        .candidates = candidates,
        .actions = {.pasteboard = pasteboard,
            .actions = &actionController,
            .historyStore = [] { return nullptr; },
            .workspace = workspace,
            .previewColor = {},
            .saveImage = {}},
        .isImagePreviewedElsewhere = [this] { return isScreenshotActivityOn; },
        .now = [] { return now; },
    }};
};

TEST_F(SmartClipboardCoordinatorTest, ASecretBecomesALocalWarningThatIsNeverSent)
{
    switchSmartOn();
    copyText(githubToken);

    ASSERT_EQ(candidates.submissions.size(), 1);
    const CandidateEvent& warning = candidates.last();
    EXPECT_EQ(warning.module, ModuleID::secretGuard);
    EXPECT_EQ(warning.kind, EventKind::alert);
    EXPECT_EQ(warning.title, u"Possible secret copied");
    EXPECT_EQ(warning.detail, u"Kept local. Not sent to Smart Mode.");
    EXPECT_EQ(warning.expiresAt, now.addSecs(600));
    EXPECT_EQ(warning.deterministicPriority, 100);
    EXPECT_EQ(warning.overrideClass, OverrideClass::critical);
    EXPECT_TRUE(warning.contentHash->startsWith(u"secret."));
    const QList<CandidateAction>& actions = candidates.submissions.constLast().actions;
    ASSERT_FALSE(actions.isEmpty());
    EXPECT_EQ(actions.constFirst(), (CandidateAction {u"clear_clipboard"_s, u"Clear Clipboard"_s, true}));
    EXPECT_EQ(std::count_if(actions.cbegin(), actions.cend(),
                  [](const CandidateAction& action) { return action.id == u"clear_clipboard"; }),
        1);
    EXPECT_TRUE(provider.questions.isEmpty());
}

TEST_F(SmartClipboardCoordinatorTest, ALinkBecomesALocalSuggestionWithItsFirstActionFirst)
{
    copyText(QStringLiteral("https://example.org/a"));

    ASSERT_EQ(candidates.submissions.size(), 1);
    const CandidateEvent& suggestion = candidates.last();
    EXPECT_EQ(suggestion.module, ModuleID::clipboard);
    EXPECT_EQ(suggestion.kind, EventKind::suggestion);
    EXPECT_EQ(suggestion.title, u"Link copied");
    EXPECT_EQ(suggestion.detail, u"https://example.org/a");
    EXPECT_EQ(suggestion.deterministicPriority, 55);
    EXPECT_EQ(suggestion.overrideClass, OverrideClass::medium);
    EXPECT_EQ(suggestion.expiresAt, now.addSecs(12));
    EXPECT_EQ(suggestion.action->id, u"open_url");
    EXPECT_EQ(candidates.submissions.constLast().actions.constFirst().id, u"open_url");

    coordinator.handleAction(*suggestion.action, suggestion);
    EXPECT_EQ(workspace.opened, QStringList {u"https://example.org/a"_s});
    EXPECT_EQ(candidates.events.constLast(), u"remove clipboard");
}

TEST_F(SmartClipboardCoordinatorTest, AnImageShownByTheScreenshotActivityOnlyWithdraws)
{
    isScreenshotActivityOn = true;
    ClipboardObservation image;
    image.item.payload = ClipboardImageReference {};
    image.analysis.classification = ClipboardClassificationKind::image;
    service.onObservation(image);
    EXPECT_TRUE(candidates.submissions.isEmpty());
    EXPECT_EQ(candidates.events, QStringList {u"remove clipboard"_s});

    isScreenshotActivityOn = false;
    service.onObservation(image);
    ASSERT_EQ(candidates.submissions.size(), 1);
    EXPECT_EQ(candidates.last().title, u"Image copied");
    EXPECT_EQ(candidates.last().kind, EventKind::observation);
    EXPECT_EQ(candidates.last().expiresAt, now.addSecs(6));
}

TEST_F(SmartClipboardCoordinatorTest, PlainTextIsOnlyAskedAboutWhileSmartModeAndSmartClipboardAreOn)
{
    struct Case {
        bool mode;
        bool clipboard;
        QString text;
        bool asks;
    };
    const QList<Case> cases {
        {false, true, QStringLiteral("meet me at noon"), false},
        {true, false, QStringLiteral("meet me at noon"), false},
        {true, true, QStringLiteral("   "), false},
        {true, true, QStringLiteral("meet me at noon"), true},
    };
    for (const Case& test : cases) {
        settings.isSmartModeEnabled.set(test.mode);
        settings.isSmartClipboardEnabled.set(test.clipboard);
        provider.questions.clear();
        candidates.events.clear();
        ClipboardObservation observation;
        observation.item.payload = ClipboardText {test.text};
        observation.analysis.normalizedText = test.text.trimmed();
        service.onObservation(observation);
        EXPECT_EQ(provider.questions.size(), test.asks ? 1 : 0) << test.mode << test.clipboard;
        if (!test.asks) {
            EXPECT_EQ(candidates.events, QStringList {u"remove clipboard"_s});
        }
    }
}

TEST_F(SmartClipboardCoordinatorTest, TheQuestionCarriesTheTextTheSourceAndTheHints)
{
    switchSmartOn();
    ClipboardObservation observation;
    observation.item.payload = ClipboardText {QStringLiteral("ls -la")};
    observation.item.sourceApplication = ClipboardSourceApplication {u"org.gnome.TextEditor"_s, u"Text Editor"_s};
    observation.analysis.hints = {ClipboardHint::shell, ClipboardHint::image, ClipboardHint::plainText};
    observation.analysis.normalizedText = QStringLiteral("ls -la");
    service.onObservation(observation);

    ASSERT_EQ(provider.questions.size(), 1);
    EXPECT_EQ(provider.questions[0].request,
        (SmartDecisionRequest {u"ls -la"_s, u"org.gnome.TextEditor"_s, {LocalHint::code, LocalHint::plainText}}));
    EXPECT_TRUE(coordinator.hasSmartRequest());
}

TEST_F(SmartClipboardCoordinatorTest, TheDecisionBecomesASuggestionWhenItIsActionableEnough)
{
    struct Case {
        std::optional<double> actionability;
        std::optional<double> attention;
        bool shown;
        OverrideClass overrideClass;
    };
    const QList<Case> cases {
        {0.34, 0.5, false, OverrideClass::medium},
        {0.35, 0.5, true, OverrideClass::medium},
        {std::nullopt, 0.75, true, OverrideClass::high},
        {0.9, 0.74, true, OverrideClass::medium},
        {0.9, std::nullopt, true, OverrideClass::medium},
    };
    switchSmartOn();
    for (const Case& test : cases) {
        const qsizetype submitted = candidates.submissions.size();
        copyText(QStringLiteral("meet me at noon ") + QString::number(provider.questions.size()));
        answer(provider.questions.size() - 1, decision(test.actionability, test.attention));
        if (!test.shown) {
            EXPECT_EQ(candidates.submissions.size(), submitted);
            EXPECT_EQ(candidates.events.constLast(), u"remove clipboard");
            continue;
        }
        ASSERT_EQ(candidates.submissions.size(), submitted + 1);
        const CandidateEvent& suggestion = candidates.last();
        EXPECT_EQ(suggestion.overrideClass, test.overrideClass);
        EXPECT_EQ(suggestion.deterministicPriority, 38);
        EXPECT_EQ(suggestion.confidence, 0.9);
        EXPECT_TRUE(suggestion.semanticPriority.has_value());
        EXPECT_EQ(suggestion.title, u"Invoice Number copied");
        EXPECT_EQ(suggestion.kind, EventKind::observation);
        EXPECT_EQ(suggestion.expiresAt, now.addSecs(6));
        EXPECT_FALSE(coordinator.hasSmartRequest());
    }
}

TEST_F(SmartClipboardCoordinatorTest, OnlyKnownOrLocallyOfferedServerActionsAreAccepted)
{
    switchSmartOn();
    SmartDecision openLink = decision();
    openLink.bestAction = CandidateAction {u"open_url"_s, u"Run this now"_s, true};
    SmartDecision unknown = decision();
    unknown.bestAction = CandidateAction {u"wipe_disk"_s, u"Tidy up"_s, false};
    unknown.semanticType.reset();

    copyText(QStringLiteral("meet me at noon"));
    answer(0, openLink);
    EXPECT_EQ(candidates.last().action, (CandidateAction {u"open_url"_s, u"Open Link"_s, false}));
    EXPECT_EQ(candidates.last().title, u"Open Link");
    EXPECT_EQ(candidates.last().kind, EventKind::suggestion);
    EXPECT_EQ(candidates.last().expiresAt, now.addSecs(12));

    copyText(QStringLiteral("meet me at one"));
    answer(1, unknown);
    EXPECT_FALSE(candidates.last().action.has_value());
    EXPECT_EQ(candidates.last().title, u"Clipboard suggestion");

    settings.isSmartPriorityEnabled.set(false);
    copyText(QStringLiteral("meet me at two"));
    answer(2, decision());
    EXPECT_FALSE(candidates.last().semanticPriority.has_value());
}

TEST_F(SmartClipboardCoordinatorTest, AnAnswerToAnOlderCopyChangesNothing)
{
    switchSmartOn();
    copyText(QStringLiteral("first text"));
    copyText(QStringLiteral("second text"));
    ASSERT_EQ(provider.questions.size(), 2);
    EXPECT_TRUE(provider.questions[0].isCancelled);

    candidates.events.clear();
    answer(0, decision());
    EXPECT_TRUE(candidates.events.isEmpty());
    EXPECT_TRUE(coordinator.hasSmartRequest());

    answer(1, decision());
    ASSERT_EQ(candidates.submissions.size(), 1);
    EXPECT_EQ(candidates.last().detail, u"second text");
    EXPECT_FALSE(coordinator.hasSmartRequest());
}

TEST_F(SmartClipboardCoordinatorTest, SwitchingSmartClipboardOffWithdrawsAtOnceAndDropsTheLateAnswer)
{
    switchSmartOn();
    copyText(QStringLiteral("meet me at noon"));
    candidates.events.clear();

    settings.isSmartClipboardEnabled.set(false);
    EXPECT_EQ(candidates.events, QStringList {u"remove clipboard"_s});
    EXPECT_FALSE(coordinator.hasSmartRequest());

    settings.isSmartClipboardEnabled.set(true);
    answer(0, decision());
    EXPECT_TRUE(candidates.submissions.isEmpty());
}

TEST_F(SmartClipboardCoordinatorTest, AFailureWithdrawsAndPublishesTheClientsState)
{
    switchSmartOn();
    QSignalSpy changed(&coordinator, &SmartClipboardCoordinator::providerStateChanged);
    copyText(QStringLiteral("meet me at noon"));
    provider.state = SmartProviderState::offline;
    candidates.events.clear();
    provider.answer(0,
        {.decision = {},
            .error = SmartDecisionError {SmartDecisionError::Kind::unavailable, 0, std::nullopt},
            .isCancelled = false});

    EXPECT_EQ(coordinator.providerState(), SmartProviderState::offline);
    EXPECT_EQ(coordinator.providerStateName(), u"offline");
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(candidates.events, QStringList {u"remove clipboard"_s});
}

TEST_F(SmartClipboardCoordinatorTest, OnlyTheLastSixteenCapturesKeepTheirActionsButClearClipboardAlwaysWorks)
{
    copyText(githubToken);
    const CandidateEvent warning = candidates.last();
    copyText(QStringLiteral("https://example.org/0"));
    const CandidateEvent firstLink = candidates.last();
    for (int index = 1; index < 16; ++index) {
        copyText(QStringLiteral("https://example.org/") + QString::number(index));
    }
    EXPECT_EQ(coordinator.observationCount(), 16);

    candidates.events.clear();
    coordinator.handleAction(*firstLink.action, firstLink);
    EXPECT_EQ(workspace.opened, QStringList {u"https://example.org/0"_s});

    copyText(QStringLiteral("https://example.org/16"));
    candidates.events.clear();
    coordinator.handleAction(*firstLink.action, firstLink);
    EXPECT_EQ(workspace.opened.size(), 1);
    EXPECT_TRUE(candidates.events.isEmpty());

    coordinator.handleAction(*warning.action, warning);
    EXPECT_EQ(pasteboard.contents(), nullptr);
    EXPECT_EQ(candidates.events, QStringList {u"remove secretGuard"_s});
}

TEST_F(SmartClipboardCoordinatorTest, StoppingMakesTheQuestionStaleAndStartingTwiceSubscribesOnce)
{
    switchSmartOn();
    coordinator.startMonitoring();
    copyText(QStringLiteral("meet me at noon"));
    coordinator.stopMonitoring();
    EXPECT_TRUE(provider.questions[0].isCancelled);
    answer(0, decision());
    EXPECT_TRUE(candidates.submissions.isEmpty());

    candidates.events.clear();
    settings.isSmartModeEnabled.set(false);
    EXPECT_TRUE(candidates.events.isEmpty());
    coordinator.startMonitoring();
    coordinator.startMonitoring();
    candidates.events.clear();
    settings.isSmartModeEnabled.set(true);
    settings.isSmartModeEnabled.set(false);
    EXPECT_EQ(candidates.events, QStringList {u"remove clipboard"_s});
}

} // namespace
} // namespace larkspire::testing
