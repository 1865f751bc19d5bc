#include "Features/FileShelf/FileShelfCoordinator.h"

#include "Core/Data/ClipboardSecretFingerprinter.h"
#include "Features/FileShelf/CancellableFileShelfTextRecognizer.h"
#include "Features/FileTray/FileTrayTestSupport.h"
#include "Features/FileTray/FileTrayViewModel.h"
#include "Features/Smart/SmartClipboardFakes.h"
#include "Features/Smart/SmartSettingsStore.h"
#include "FileShelfTestImages.h"
#include "Foundation/ManualScheduler.h"
#include "Platform/InactiveImageTextRecognition.h"
#include "Platform/Linux/OnDemandImageTextRecognition.h"
#include "Support/InMemoryUserDefaults.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// The text each file "shows", by file name, and how often each was read.
struct ScriptedShelfTexts {
    QHash<QString, QString> texts;
    QHash<QString, int> reads;
};

class FileShelfCoordinatorTest : public ::testing::Test {
protected:
    FileShelfCoordinatorTest()
    {
        settings.isSmartModeEnabled.set(true);
        makeCoordinator([texts = scripted](const QString& path, CancellableFileShelfTextRecognizer&) {
            FileShelfInspection inspection;
            QFileInfo info(path);
            inspection.metadata.contentTypeIdentifier = QStringLiteral("public.png");
            inspection.metadata.byteCount = info.size();
            inspection.metadata.modifiedAt = info.lastModified();
            const QString text = texts->texts.value(info.fileName());
            ++texts->reads[info.fileName()];
            inspection.ocrText = text;
            inspection.metadata.ocrStatus = text.isEmpty() ? FileShelfOCRStatus::noText : FileShelfOCRStatus::ready;
            return inspection;
        });
    }

    void makeCoordinator(FileShelfCoordinator::Inspector inspector, const ImageTextRecognition* recognition = nullptr)
    {
        coordinator = std::make_unique<FileShelfCoordinator>(FileShelfCoordinator::Dependencies {
            .tray = tray,
            .provider = provider,
            .settings = settings,
            .candidates = sink,
            .withdrawEvent = [this](const QUuid& id) { withdrawn.append(id); },
            .recognition = recognition != nullptr ? *recognition : noRecognition,
            .fingerprinter = fingerprinter,
            .scheduler = scheduler,
            .showTray = [this] { ++trayShown; },
            .workspace = &workspace,
            .showCopyFailure = [this](const QString& reason) { copyFailures.append(reason); },
            .inspector = std::move(inspector),
            .revalidationInterval = 2.0,
        });
        coordinator->start();
    }

    // Lets the inspections run and their results come back.
    void settle()
    {
        for (int turn = 0; turn < 5; ++turn) {
            coordinator->inspectionPool().waitForDone();
            QCoreApplication::processEvents();
        }
    }

    FileTrayItem addImage(const QString& name, const QString& text)
    {
        scripted->texts.insert(name, text);
        tray.add({folders.userFile(name, name.toUtf8())});
        return tray.items().constLast();
    }

    SmartDecision receiptDecision(std::optional<double> actionability = 0.5) const
    {
        SmartDecision decision;
        decision.semanticType = QStringLiteral("shopping_receipt");
        decision.bestAction = CandidateAction {QStringLiteral("save_for_later"), QStringLiteral("Save")};
        decision.confidence = 0.9;
        decision.attention = 0.8;
        decision.actionability = actionability;
        return decision;
    }

    testing::FileTrayFolders folders;
    testing::InMemoryUserDefaults defaults;
    FileTrayViewModel tray {defaults, folders.rootURL()};
    SmartSettingsStore settings {defaults};
    testing::ManualDecisionProvider provider;
    testing::RecordingCandidateSink sink;
    testing::RecordingWorkspace workspace;
    InactiveImageTextRecognition noRecognition;
    ClipboardSecretFingerprinter fingerprinter {nullptr};
    ManualScheduler scheduler;
    std::shared_ptr<ScriptedShelfTexts> scripted = std::make_shared<ScriptedShelfTexts>();
    std::unique_ptr<FileShelfCoordinator> coordinator;
    QList<QUuid> withdrawn;
    int trayShown = 0;
    QStringList copyFailures;
};

TEST_F(FileShelfCoordinatorTest, AnImageWithTextBecomesASuggestionWithTheShelfsActions)
{
    const FileTrayItem item = addImage(QStringLiteral("receipt.png"), QStringLiteral("  Total\r\n42 EUR \r"));
    settle();

    ASSERT_TRUE(tray.item(item.id)->metadata);
    EXPECT_EQ(tray.item(item.id)->metadata->ocrStatus, FileShelfOCRStatus::ready);
    EXPECT_EQ(tray.item(item.id)->metadata->ocrCharacterCount, 12);
    ASSERT_EQ(provider.questions.size(), 1);
    EXPECT_EQ(provider.questions[0].request.text, QStringLiteral("Total\n42 EUR"));
    EXPECT_EQ(provider.questions[0].request.sourceApp, QStringLiteral("File Shelf"));
    EXPECT_EQ(provider.questions[0].request.localHints, QList<LocalHint> {LocalHint::plainText});

    provider.answer(0, {.decision = receiptDecision(), .error = {}, .isCancelled = false});
    ASSERT_EQ(sink.submissions.size(), 1);
    const CandidateEvent& suggestion = sink.last();
    EXPECT_EQ(suggestion.module, ModuleID::storage);
    EXPECT_EQ(suggestion.kind, EventKind::suggestion);
    EXPECT_EQ(suggestion.title, QStringLiteral("Shopping Receipt in Shelf"));
    EXPECT_EQ(suggestion.overrideClass, OverrideClass::high);
    EXPECT_EQ(suggestion.deterministicPriority, 34.0);
    EXPECT_EQ(suggestion.contentHash,
        QStringLiteral("shelf.%1.ready.12").arg(item.id.toString(QUuid::WithoutBraces).toUpper()));
    EXPECT_TRUE(suggestion.detail->startsWith(QStringLiteral("receipt.png · PNG")));
    QStringList actions;
    for (const CandidateAction& action : sink.submissions.constLast().actions) {
        actions.append(action.id);
    }
    EXPECT_EQ(actions,
        (QStringList {
            QStringLiteral("keep_file_copy"), QStringLiteral("show_file_tray"), QStringLiteral("reveal_in_finder")}));

    // The shelf's actions on its own event; anything else is handed on.
    EXPECT_TRUE(coordinator->handleAction(FileShelfCoordinator::revealAction(), suggestion));
    EXPECT_EQ(workspace.revealed, QStringList {item.path()});
    EXPECT_TRUE(coordinator->handleAction(FileShelfCoordinator::showShelfAction(), suggestion));
    EXPECT_EQ(trayShown, 1);
    EXPECT_EQ(withdrawn, QList<QUuid> {suggestion.id});
    EXPECT_FALSE(
        coordinator->handleAction(CandidateAction {QStringLiteral("copy"), QStringLiteral("Copy")}, suggestion));
    CandidateEvent stranger = suggestion;
    stranger.id = QUuid::createUuid();
    EXPECT_FALSE(coordinator->handleAction(FileShelfCoordinator::showShelfAction(), stranger));

    // Keeping a copy turns the item into the tray's own, which is then read again.
    EXPECT_TRUE(coordinator->handleAction(FileShelfCoordinator::keepCopyAction(), suggestion));
    ASSERT_TRUE(
        testing::waitForTray([&] { return tray.item(item.id)->removalPolicy == FileTrayRemovalPolicy::deleteCopy; }));
    scheduler.advance(2.0);
    settle();
    EXPECT_EQ(scripted->reads.value(QStringLiteral("receipt.png")), 2);
    EXPECT_TRUE(copyFailures.isEmpty());
}

TEST_F(FileShelfCoordinatorTest, DecisionsShapeTheSuggestionOrGiveNone)
{
    struct DecisionCase {
        const char* name;
        SmartDecision decision;
        std::optional<QString> title;
        QString primary;
    };
    SmartDecision lowActionability = receiptDecision(0.34);
    SmartDecision untyped = receiptDecision(std::nullopt);
    untyped.semanticType = QStringLiteral(" _ _ ");
    untyped.bestAction = CandidateAction {QStringLiteral("reveal_in_finder"), QStringLiteral("Reveal")};
    untyped.attention.reset();
    const QList<DecisionCase> cases {
        {"lowActionability", lowActionability, std::nullopt, {}},
        {"atThreshold", receiptDecision(0.35), QStringLiteral("Shopping Receipt in Shelf"),
            QStringLiteral("keep_file_copy")},
        {"untyped", untyped, QStringLiteral("1 file in Shelf"), QStringLiteral("reveal_in_finder")},
    };
    for (const DecisionCase& decisionCase : cases) {
        SCOPED_TRACE(decisionCase.name);
        tray.removeAll();
        settle();
        sink.submissions.clear();
        const qsizetype question = provider.questions.size();
        addImage(QStringLiteral("%1.png").arg(QLatin1String(decisionCase.name)), QStringLiteral("some text"));
        settle();
        ASSERT_EQ(provider.questions.size(), question + 1);
        provider.answer(question, {.decision = decisionCase.decision, .error = {}, .isCancelled = false});
        if (!decisionCase.title) {
            EXPECT_TRUE(sink.submissions.isEmpty());
            continue;
        }
        ASSERT_EQ(sink.submissions.size(), 1);
        EXPECT_EQ(sink.last().title, *decisionCase.title);
        EXPECT_EQ(sink.last().action->id, decisionCase.primary);
    }
    // A failed question shows nothing.
    tray.removeAll();
    settle();
    sink.submissions.clear();
    addImage(QStringLiteral("failing.png"), QStringLiteral("words"));
    settle();
    provider.answer(provider.questions.size() - 1,
        {.decision = {},
            .error = SmartDecisionError {SmartDecisionError::Kind::unavailable, 0, std::nullopt},
            .isCancelled = false});
    EXPECT_TRUE(sink.submissions.isEmpty());
}

TEST_F(FileShelfCoordinatorTest, ASecretStaysLocalAndItsAlertGoesWhenTheSecretDoes)
{
    const FileTrayItem item = addImage(QStringLiteral("keys.png"), QStringLiteral("AKIAIOSFODNN7EXAMPLE"));
    settle();
    EXPECT_EQ(tray.item(item.id)->metadata->ocrStatus, FileShelfOCRStatus::sensitive);
    EXPECT_EQ(tray.item(item.id)->metadata->ocrCharacterCount, 20);
    EXPECT_TRUE(provider.questions.isEmpty());
    ASSERT_EQ(sink.submissions.size(), 1);
    const CandidateEvent alert = sink.last();
    EXPECT_EQ(alert.module, ModuleID::secretGuard);
    EXPECT_EQ(alert.kind, EventKind::alert);
    EXPECT_EQ(alert.overrideClass, OverrideClass::critical);
    EXPECT_EQ(alert.title, QStringLiteral("Possible secret in file"));
    // Without the install's key nothing of the secret is kept, not even hashed.
    EXPECT_EQ(alert.contentHash, std::nullopt);

    // The secret edited out: read again at the next tick, and the alert withdrawn.
    scripted->texts.insert(QStringLiteral("keys.png"), QStringLiteral("nothing to see"));
    testing::writeFile(item.path(), "edited and longer");
    scheduler.advance(2.0);
    settle();
    EXPECT_EQ(withdrawn, QList<QUuid> {alert.id});
    EXPECT_EQ(tray.item(item.id)->metadata->ocrStatus, FileShelfOCRStatus::ready);
}

TEST_F(FileShelfCoordinatorTest, WithSmartFilesOffFilesAreReadAtTheNextTickAndNothingIsAsked)
{
    settings.isSmartFilesEnabled.set(false);
    const FileTrayItem item = addImage(QStringLiteral("later.png"), QStringLiteral("words"));
    settle();
    EXPECT_FALSE(tray.item(item.id)->metadata);
    scheduler.advance(2.0);
    settle();
    ASSERT_TRUE(tray.item(item.id)->metadata);
    EXPECT_TRUE(provider.questions.isEmpty());
    EXPECT_TRUE(sink.submissions.isEmpty());
    // Unchanged files are not read again.
    scheduler.advance(2.0);
    settle();
    EXPECT_EQ(scripted->reads.value(QStringLiteral("later.png")), 1);

    // A reset forgets every file, so each is read again.
    coordinator->reset(true);
    scheduler.advance(2.0);
    settle();
    EXPECT_EQ(scripted->reads.value(QStringLiteral("later.png")), 2);
}

TEST_F(FileShelfCoordinatorTest, ReadsASecretInARealImageWithTheRecognitionModule)
{
    static const OnDemandImageTextRecognition tesseract {QStringLiteral(LARKSPIRE_OCR_MODULE)};
    makeCoordinator({}, &tesseract);
    const QString path = folders.user(QStringLiteral("credentials.png"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(
        testing::fileShelfTextImage({QStringLiteral("password = Tr0ub4dor-horse-battery")}, {1400, 200}).save(path));
    tray.add({QUrl::fromLocalFile(path)});
    const QUuid id = tray.items().constLast().id;
    // Recognition takes what it takes on a busy machine: the time bound covers only its result's way back.
    QDeadlineTimer delivery(5000);
    while (!tray.item(id)->metadata && !delivery.hasExpired()) {
        if (!coordinator->inspectionPool().waitForDone(0)) {
            coordinator->inspectionPool().waitForDone();
            delivery.setRemainingTime(5000);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    ASSERT_TRUE(tray.item(id)->metadata);
    EXPECT_EQ(tray.item(id)->metadata->ocrStatus, FileShelfOCRStatus::sensitive);
    EXPECT_TRUE(provider.questions.isEmpty());
}

} // namespace
} // namespace larkspire
