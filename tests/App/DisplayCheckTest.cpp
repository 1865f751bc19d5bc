/*
 * Tests how the program decides whether and on which platform it can start, from two sides. The
 * parameterized fixture sets three environment variables in the test process, asks DisplayCheck's
 * static functions directly, and puts the environment back afterwards. The other tests run the
 * built executable with a prepared environment and judge it by its exit code, its standard error
 * and, in one test, its window. Those hand the environment to the child through QProcess, so the
 * test process keeps its own. The window test also needs xdotool and a reachable X server.
 */
#include "App/DisplayCheck.h"

#include "Support/TemporaryFolder.h"

#include <QDeadlineTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace larkspire {
namespace {

// One environment and the answers expected in it. An absent optional means the variable is
// removed, which differs from setting it to an empty string.
struct Session {
    const char* name;
    std::optional<QByteArray> display;
    std::optional<QByteArray> waylandDisplay;
    std::optional<QByteArray> platform;
    // What the message must mention; none when the program can start.
    std::optional<QString> problemMentions;
    // True in the table just where DISPLAY is set and the platform is unset or begins with
    // "wayland"; an explicit "xcb" or "offscreen" is left alone.
    bool needsX11Platform;
};

// The names become parts of test names, so they must be unique and made of letters, digits or
// underscores.
const Session sessions[] = {
    {"X11", ":0", std::nullopt, std::nullopt, std::nullopt, true},
    {"WaylandWithXWayland", ":0", "wayland-0", std::nullopt, std::nullopt, true},
    {"WaylandWithoutXWayland", std::nullopt, "wayland-0", std::nullopt, QStringLiteral("XWayland"), false},
    {"NoDisplayAtAll", std::nullopt, std::nullopt, std::nullopt, QStringLiteral("DISPLAY"), false},
    {"Offscreen", std::nullopt, std::nullopt, "offscreen", std::nullopt, false},
    {"PlatformChosenByTheUser", ":0", std::nullopt, "xcb", std::nullopt, false},
    // Wayland asked for where XWayland runs: the program takes X11 all the same.
    {"WaylandAskedForWithXWayland", ":0", "wayland-0", "wayland", std::nullopt, true},
    {"WaylandFirstInAListWithXWayland", ":0", "wayland-0", "wayland;xcb", std::nullopt, true},
    {"WaylandAskedForWithoutXWayland", std::nullopt, "wayland-0", "wayland", QStringLiteral("XWayland"), false},
};

class DisplayCheckTest : public ::testing::TestWithParam<Session> {
protected:
    // Saving comes before the first apply(), otherwise TearDown would restore the test's values
    // instead of the ones found.
    void SetUp() override
    {
        for (const char* name : variables) {
            // qgetenv() returns an empty array both for an unset and for an empty variable, so the
            // set check is needed to restore the right one.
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

    // Position links a variable to its entry in saved. A variable that SetUp changes must be
    // listed here too, or its value leaks into later tests.
    static constexpr const char* variables[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    std::vector<std::optional<QByteArray>> saved;
};

TEST_P(DisplayCheckTest, TellsWhetherAndHowTheProgramCanStart)
{
    const Session& session = GetParam();
    const QString problem = DisplayCheck::problemForStart();
    if (session.problemMentions) {
        // The expected mention is never empty, so this also proves that there is a problem text.
        EXPECT_TRUE(problem.contains(*session.problemMentions)) << problem.toStdString();
    } else {
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    }
    EXPECT_EQ(DisplayCheck::needsX11Platform(), session.needsX11Platform);
    // The notice is due only when Wayland was asked for by name. "WaylandWithXWayland" leaves the
    // platform unset, so it needs X11 but expects no notice, while "wayland;xcb" with DISPLAY ":0"
    // matches the prefix and expects one.
    const bool takesOverWayland = session.platform && session.platform->startsWith("wayland") && session.display;
    EXPECT_EQ(DisplayCheck::waylandTakenOverNotice().isEmpty(), !takesOverWayland);
}

INSTANTIATE_TEST_SUITE_P(Sessions, DisplayCheckTest, ::testing::ValuesIn(sessions),
    [](const ::testing::TestParamInfo<Session>& parameter) { return std::string(parameter.param.name); });

TEST(StartWithoutX11Test, TheProgramSaysInOneLineWhatItCannotDoAndEnds)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    // An inherited platform such as "offscreen" would let the program start without a display, and
    // the wait below would then run out.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(LARKSPIRE_EXECUTABLE), {});
    // Fatal on a timeout, because exit status and exit code mean nothing before the process has
    // ended.
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 2);
    const QByteArray errors = program.readAllStandardError();
    // Counting newlines catches extra diagnostics as well as a missing message.
    EXPECT_EQ(errors.count('\n'), 1) << errors.constData();
    EXPECT_TRUE(errors.contains("Wayland")) << errors.constData();
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
}

// Asked for Wayland (as Wayland desktops often set it) where an X server runs, the program takes
// X11 itself, says so in one line and shows its notch on the X server.
TEST(StartAskedForWaylandTest, TheProgramTakesTheXServerAndSaysSoInOneLine)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("LARKSPIRE_TEST_DISPLAY", QStringLiteral(":0")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    // The socket is looked up in XDG_RUNTIME_DIR, which is the temporary folder here, so
    // connecting to Wayland could not succeed.
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-nowhere"));
    environment.remove(QStringLiteral("LARKSPIRE_UNIT_TESTS"));
    testing::TemporaryFolder folder;
    // Settings, data and cache go below the temporary folder, so the run neither reads nor changes
    // those of the user.
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        environment.insert(QString::fromLatin1(variable), folder.file(QString::fromLatin1(variable)));
    }
    // Its instance lock of its own.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(LARKSPIRE_EXECUTABLE), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    // Searches with the child's environment, hence on the same X server. A missing or hanging
    // xdotool counts as "not shown", since waitForFinished() then returns false.
    const auto shows = [&] {
        QProcess search;
        search.setProcessEnvironment(environment);
        search.start(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                QString::number(program.processId())});
        return search.waitForFinished(10000) && search.exitCode() == 0;
    };
    QDeadlineTimer deadline(20000);
    while (!shows() && program.state() == QProcess::Running && !deadline.hasExpired()) {
        // Serves as the pause between two searches and also lets QProcess notice an exit, as no
        // event loop runs here to update state().
        program.waitForFinished(100);
    }
    // The streamed text is evaluated only on failure, so on success the error output is still
    // unread for the count below.
    EXPECT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().constData();
    EXPECT_TRUE(shows()) << "no notch window on the X server";
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(10000));
    const QList<QByteArray> lines = program.readAllStandardError().split('\n');
    // Counts matching lines only, so other messages on standard error are allowed here.
    const auto said = std::count_if(
        lines.cbegin(), lines.cend(), [](const QByteArray& line) { return line.contains("asks for Wayland"); });
    EXPECT_EQ(said, 1);
}

// A start that must fail, caused by one variable with an unusable value.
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
    // Must come before the insert below, which sets this same variable in the
    // "MissingPlatformPlugin" case; the other case overwrites DISPLAY instead.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QString::fromLatin1(GetParam().variable), QString::fromLatin1(GetParam().value));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(LARKSPIRE_EXECUTABLE), {});
    ASSERT_TRUE(program.waitForFinished(20000));
    const QByteArray errors = program.readAllStandardError();
    // Qt ends a process by an abort when no platform plugin loads, which QProcess would report as
    // a crash.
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
