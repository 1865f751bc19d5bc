/*
 * Checks that screen capture detection loads its module only once a start finds a PipeWire socket,
 * and that a missing module leaves captures unavailable. The fixture points PIPEWIRE_REMOTE at a
 * socket path in an empty temporary folder, and the tests put a plain file there when a socket
 * should seem to exist.
 */
#include "Platform/Linux/OnDemandScreenCaptureDetection.h"

#include "Support/LogRecorder.h"
#include "Support/ProcessMappings.h"
#include "Support/TemporaryFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// An environment variable as it was, put back when this goes.
class SavedVariable {
public:
    // The name is kept as a pointer and not copied, so it must outlive this object, as a string
    // literal does.
    explicit SavedVariable(const char* name)
        : name_(name), isSet_(qEnvironmentVariableIsSet(name)), value_(qgetenv(name))
    {
    }
    ~SavedVariable()
    {
        if (isSet_) {
            qputenv(name_, value_);
        } else {
            qunsetenv(name_);
        }
    }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

private:
    const char* name_;
    // Kept beside the value because a variable that is set but empty reads the same as one that is
    // unset.
    bool isSet_;
    QByteArray value_;
};

// PipeWire's socket named by its path in a folder of the test's own, which starts empty.
class OnDemandScreenCaptureDetectionTest : public ::testing::Test {
protected:
    // The members are made before this body runs, so the old value is already saved and the folder
    // exists when the variable is overwritten.
    OnDemandScreenCaptureDetectionTest() { qputenv("PIPEWIRE_REMOTE", QFile::encodeName(socketPath())); }

    // A file where the socket belongs, which no server listens on.
    void placeDeadSocket()
    {
        QFile socket(socketPath());
        ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    }

private:
    QString socketPath() const { return runtime_.file(QStringLiteral("pipewire-0")); }

    SavedVariable remoteBefore_ {"PIPEWIRE_REMOTE"};
    testing::TemporaryFolder runtime_;
};

TEST_F(OnDemandScreenCaptureDetectionTest, WithoutASocketTheModuleStaysUnloadedUntilAStartFindsOne)
{
    const QString module = QStringLiteral(LARKSPIRE_SCREEN_CAST_MODULE);
    OnDemandScreenCaptureDetection detection(module);
    EXPECT_FALSE(detection.start());
    EXPECT_FALSE(detection.isAvailable());
    EXPECT_FALSE(detection.isCapturePresent());
    EXPECT_FALSE(testing::isMappedInThisProcess(module));

    placeDeadSocket();
    // The start still fails, as nothing listens, but the file alone is enough for the module to be
    // loaded.
    EXPECT_FALSE(detection.start());
    EXPECT_TRUE(testing::isMappedInThisProcess(module));
    EXPECT_FALSE(detection.isAvailable());
}

TEST_F(OnDemandScreenCaptureDetectionTest, AMissingModuleIsReportedOnceAndCapturesAreUnavailable)
{
    const testing::LogRecorder log("larkspire.platform.modules");
    OnDemandScreenCaptureDetection detection(QStringLiteral("/nonexistent/larkspire-screencast.so"));
    placeDeadSocket();
    EXPECT_FALSE(detection.start());
    // The second start fails like the first but must not log again: the count below stays at 1.
    EXPECT_FALSE(detection.start());
    detection.stop();
    EXPECT_FALSE(detection.isAvailable());
    EXPECT_FALSE(detection.isCapturePresent());
    EXPECT_EQ(log.count(QStringLiteral("cannot be loaded")), 1);
}

} // namespace
} // namespace larkspire
