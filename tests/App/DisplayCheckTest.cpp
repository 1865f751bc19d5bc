#include "App/DisplayCheck.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <optional>

namespace larkspire {
namespace {

struct Session {
    const char* name;
    std::optional<QByteArray> display;
    std::optional<QByteArray> waylandDisplay;
    std::optional<QByteArray> platform;
    // What the message must mention; none when the program can start.
    std::optional<QString> problemMentions;
    bool needsX11Platform;
};

const Session sessions[] = {
    {"X11", ":0", std::nullopt, std::nullopt, std::nullopt, true},
    {"WaylandWithXWayland", ":0", "wayland-0", std::nullopt, std::nullopt, true},
    {"WaylandWithoutXWayland", std::nullopt, "wayland-0", std::nullopt, QStringLiteral("XWayland"), false},
    {"NoDisplayAtAll", std::nullopt, std::nullopt, std::nullopt, QStringLiteral("DISPLAY"), false},
    {"Offscreen", std::nullopt, std::nullopt, "offscreen", std::nullopt, false},
    {"PlatformChosenByTheUser", ":0", std::nullopt, "xcb", std::nullopt, false},
};

class DisplayCheckTest : public ::testing::TestWithParam<Session> {
protected:
    void SetUp() override
    {
        for (const char* name : variables) {
            saved.push_back(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        }
        const Session& session = GetParam();
        apply("DISPLAY", session.display);
        apply("WAYLAND_DISPLAY", session.waylandDisplay);
        apply("QT_QPA_PLATFORM", session.platform);
    }

    void TearDown() override
    {
        for (std::size_t index = 0; index < std::size(variables); ++index) {
            apply(variables[index], saved[index]);
        }
    }

    static void apply(const char* name, const std::optional<QByteArray>& value)
    {
        if (value) {
            qputenv(name, *value);
        } else {
            qunsetenv(name);
        }
    }

    static constexpr const char* variables[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    std::vector<std::optional<QByteArray>> saved;
};

TEST_P(DisplayCheckTest, TellsWhetherAndHowTheProgramCanStart)
{
    const Session& session = GetParam();
    const QString problem = DisplayCheck::problemForStart();
    if (session.problemMentions) {
        EXPECT_TRUE(problem.contains(*session.problemMentions)) << problem.toStdString();
    } else {
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    }
    EXPECT_EQ(DisplayCheck::needsX11Platform(), session.needsX11Platform);
}

INSTANTIATE_TEST_SUITE_P(Sessions, DisplayCheckTest, ::testing::ValuesIn(sessions),
    [](const ::testing::TestParamInfo<Session>& parameter) { return std::string(parameter.param.name); });

TEST(StartWithoutX11Test, TheProgramSaysInOneLineWhatItCannotDoAndEnds)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(LARKSPIRE_EXECUTABLE), {});
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 2);
    const QByteArray errors = program.readAllStandardError();
    EXPECT_EQ(errors.count('\n'), 1) << errors.constData();
    EXPECT_TRUE(errors.contains("Wayland")) << errors.constData();
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
}

struct FailedStart {
    const char* name;
    const char* variable;
    const char* value;
    // What the one line must name.
    const char* mentions;
};

class FailedStartTest : public ::testing::TestWithParam<FailedStart> { };

TEST_P(FailedStartTest, SaysInOneLineWhyAndEndsWithoutAnAbort)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("LARKSPIRE_TEST_DISPLAY", QStringLiteral(":0")));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QString::fromLatin1(GetParam().variable), QString::fromLatin1(GetParam().value));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(LARKSPIRE_EXECUTABLE), {});
    ASSERT_TRUE(program.waitForFinished(20000));
    const QByteArray errors = program.readAllStandardError();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors.constData();
    EXPECT_EQ(program.exitCode(), 2) << errors.constData();
    EXPECT_EQ(errors.count('\n'), 1) << errors.constData();
    EXPECT_TRUE(errors.contains(GetParam().mentions)) << errors.constData();
}

INSTANTIATE_TEST_SUITE_P(Causes, FailedStartTest,
    ::testing::Values(FailedStart {"UnreachableDisplay", "DISPLAY", ":987", "\":987\""},
        FailedStart {"MissingPlatformPlugin", "QT_QPA_PLATFORM", "nosuchplatform", "\"nosuchplatform\""}),
    [](const ::testing::TestParamInfo<FailedStart>& parameter) { return std::string(parameter.param.name); });

} // namespace
} // namespace larkspire
