#include "Features/Smart/DeviceProof.h"
#include "Features/Smart/PimDecisionProvider.h"
#include "Features/Smart/SmartClipboardCoordinator.h"
#include "Features/Smart/SmartDecisionCache.h"
#include "Features/Smart/SmartSettingsPageModel.h"
#include "Features/Smart/SmartSettingsStore.h"
#include "Platform/Linux/CryptoModule/OpenSslP256Signing.h"

#include "MemoryKeychain.h"
#include "SmartClipboardFakes.h"
#include "SmartTestServer.h"

#include "Core/Keychain/KeychainVault.h"
#include "Core/Networking/NetworkAccessOnFirstUse.h"
#include "Features/Clipboard/ClipboardCaptureSettings.h"
#include "Features/Clipboard/ClipboardService.h"
#include "Features/Clipboard/FakeClipboardPlatform.h"
#include "Foundation/NotificationCenter.h"
#include "Platform/InactiveSecretStore.h"
#include "Platform/Linux/QtClipboardPasteboard.h"
#include "Platform/Linux/X11ActiveApplicationSource.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/TestDisplay.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace larkspire::testing {
namespace {

using TestDisplay::waitUntil;

// Copies made by xclip on the test session's CLIPBOARD selection, through the
// real capture, the Smart clipboard coordinator and the Smart client talking
// to the test server, which checks every signature.
class SmartClipboardDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty()) << "xclip is missing";
        ASSERT_TRUE(server.isRunning()) << server.failure().toStdString();
        pasteboard = std::make_unique<QtClipboardPasteboard>();
        actions = std::make_unique<ClipboardActionController>(*pasteboard, nullptr);
        service = std::make_unique<ClipboardService>(
            std::make_unique<ClipboardMonitor>(*pasteboard, applications, 0.25, ClipboardAppExclusions::common()),
            [] { return nullptr; }, actions.get(), ClipboardSecretFingerprinter(&vault));
        provider = std::make_unique<PimDecisionProvider>(PimDecisionProvider::Dependencies {
            .endpoint = PimDecisionProvider::endpointURL(server.apiHost()),
            .network = network,
            .identity = SmartClientIdentity {u"0f8fad5b-d9cb-469f-a165-70867728950e"_s, u"1.0"_s, u"1"_s},
            .cache = cache,
            .proofEnvelope =
                [this](const QString& path, const SmartProofSubject& subject, QObject* context,
                    std::function<void(std::optional<DeviceProofEnvelope>)> done) {
                    proof.smartEnvelope(path, subject, context, std::move(done));
                },
        });
        coordinator = std::make_unique<SmartClipboardCoordinator>(SmartClipboardCoordinator::Dependencies {
            .service = *service,
            .provider = *provider,
            .settings = settings,
            .candidates = candidates,
            .actions = {.pasteboard = *pasteboard,
                .actions = actions.get(),
                .historyStore = [] { return nullptr; },
                .workspace = workspace,
                .previewColor = {},
                .saveImage = {}},
        });
        page = std::make_unique<SmartSettingsPageModel>(SmartSettingsPageModel::Dependencies {
            .settings = settings,
            .clipboard = clipboardSettings,
            .coordinator = coordinator.get(),
            .historyStore = nullptr,
            .pasteboard = *pasteboard,
            .notifications = notifications,
        });
        service->monitor().start();
        coordinator->startMonitoring();
    }
    void TearDown() override
    {
        if (service) {
            service->monitor().stop();
        }
    }

    bool xclip(const QByteArray& text)
    {
        QProcess process;
        process.start(QStringLiteral("xclip"), {u"-selection"_s, u"clipboard"_s, u"-i"_s});
        process.write(text);
        process.closeWriteChannel();
        return process.waitForFinished(10000) && process.exitCode() == 0;
    }
    bool waitForSubmissions(qsizetype count)
    {
        return waitUntil([this, count] { return candidates.submissions.size() >= count; }, 10000);
    }

    SmartTestServer server;
    InactiveSecretStore secrets;
    KeychainVault vault {secrets};
    FakeActiveApplications applications;
    std::unique_ptr<QtClipboardPasteboard> pasteboard;
    std::unique_ptr<ClipboardActionController> actions;
    std::unique_ptr<ClipboardService> service;
    InMemoryUserDefaults defaults;
    SmartSettingsStore settings {defaults};
    ClipboardCaptureSettings clipboardSettings {defaults};
    NetworkAccessOnFirstUse network;
    MemoryKeychain keychain;
    OpenSslP256Signing signing;
    DeviceProof proof {keychain, signing};
    SmartDecisionCache cache {SmartDecisionCache::standardTTL, nullptr};
    std::unique_ptr<PimDecisionProvider> provider;
    RecordingCandidateSink candidates;
    RecordingWorkspace workspace;
    NotificationCenter notifications;
    std::unique_ptr<SmartClipboardCoordinator> coordinator;
    std::unique_ptr<SmartSettingsPageModel> page;
};

TEST_F(SmartClipboardDisplayTest, ALinkAKeyAndPlainTextGiveTheirSuggestionOrWarning)
{
    page->setSmartMode(true);
    ASSERT_TRUE(page->isShowingDisclosure());
    page->confirmDisclosure();
    ASSERT_TRUE(settings.isSmartModeEnabled.value());

    ASSERT_TRUE(xclip("https://example.org/docs"));
    ASSERT_TRUE(waitForSubmissions(1));
    EXPECT_EQ(candidates.last().title, u"Link copied");
    EXPECT_EQ(candidates.last().action->id, u"open_url");

    ASSERT_TRUE(xclip("AKIAIOSFODNN7EXAMPLE"));
    ASSERT_TRUE(waitForSubmissions(2));
    EXPECT_EQ(candidates.last().module, ModuleID::secretGuard);
    EXPECT_EQ(candidates.last().title, u"Possible secret copied");

    ASSERT_TRUE(xclip("Invoice 4711 is due on Friday"));
    ASSERT_TRUE(waitForSubmissions(3));
    const CandidateEvent& suggestion = candidates.last();
    EXPECT_EQ(suggestion.module, ModuleID::clipboard);
    EXPECT_EQ(suggestion.title, u"Open Link");
    EXPECT_EQ(suggestion.detail, u"Invoice 4711 is due on Friday");
    EXPECT_EQ(suggestion.deterministicPriority, 38);

    // Only the plain text reached the server, signed.
    const QList<SmartTestServer::Received> received = server.received();
    ASSERT_EQ(received.size(), 1);
    EXPECT_TRUE(received.constFirst().isVerified);
    EXPECT_TRUE(received.constFirst().body.contains("Invoice 4711"));
    EXPECT_EQ(page->providerState(), u"available");

    // Clearing the clipboard from the warning empties the real selection.
    coordinator->handleAction(
        CandidateAction {u"clear_clipboard"_s, u"Clear Clipboard"_s, true}, candidates.submissions.at(1).event);
    EXPECT_TRUE(waitUntil(
        [this] { return pasteboard->contents() == nullptr || pasteboard->contents()->text().isEmpty(); }, 5000));
}

} // namespace
} // namespace larkspire::testing
