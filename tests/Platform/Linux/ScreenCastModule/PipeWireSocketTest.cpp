/*
 * Checks which socket paths pipeWireSocketPaths() derives from environment variables, and in which
 * order. The test builds a fresh environment from one row of the table, so the machine's own
 * variables have no part in the result. The lists are compared whole: a path too many or in the
 * wrong place fails too.
 */
#include "Platform/Linux/PipeWireSocket.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace larkspire {
namespace {

struct SocketCase {
    // Ends the test's name, so it must be unique and hold only letters, digits and underscores.
    const char* name;
    // A variable left out is unset, which differs from one set to an empty value.
    std::vector<std::pair<QString, QString>> variables;
    QStringList sockets;
};

class PipeWireSocketTest : public ::testing::TestWithParam<SocketCase> { };

TEST_P(PipeWireSocketTest, IsLookedForWhereLibpipewireLooks)
{
    QProcessEnvironment environment;
    for (const auto& [name, value] : GetParam().variables) {
        environment.insert(name, value);
    }
    EXPECT_EQ(pipeWireSocketPaths(environment), GetParam().sockets);
}

QString systemWide(QStringView name)
{
    return QStringLiteral("/run/pipewire/") + name;
}

const QString xdg = QStringLiteral("XDG_RUNTIME_DIR");
const QString pipeWireDir = QStringLiteral("PIPEWIRE_RUNTIME_DIR");
const QString profile = QStringLiteral("USERPROFILE");
const QString remote = QStringLiteral("PIPEWIRE_REMOTE");

// The first folder variable that is set wins, in the order PIPEWIRE_RUNTIME_DIR, XDG_RUNTIME_DIR,
// USERPROFILE, and the others add no path. An empty folder still counts as set and gives
// "/pipewire-0", while an empty remote falls back to pipewire-0. The remote pipewire-1 changes the
// name in both paths; a remote that is an absolute path is the whole answer, without the
// system-wide one.
INSTANTIATE_TEST_SUITE_P(Environments, PipeWireSocketTest,
    ::testing::Values(SocketCase {"nothingSet", {}, {systemWide(u"pipewire-0")}},
        SocketCase {"xdgRuntimeDir", {{xdg, QStringLiteral("/run/user/1000")}},
            {QStringLiteral("/run/user/1000/pipewire-0"), systemWide(u"pipewire-0")}},
        SocketCase {"pipeWireRuntimeDirFirst",
            {{xdg, QStringLiteral("/run/user/1000")}, {pipeWireDir, QStringLiteral("/tmp/pw")},
                {profile, QStringLiteral("/home/me")}},
            {QStringLiteral("/tmp/pw/pipewire-0"), systemWide(u"pipewire-0")}},
        SocketCase {"userProfileLast", {{profile, QStringLiteral("/home/me")}},
            {QStringLiteral("/home/me/pipewire-0"), systemWide(u"pipewire-0")}},
        SocketCase {"xdgBeforeUserProfile",
            {{profile, QStringLiteral("/home/me")}, {xdg, QStringLiteral("/run/user/1000")}},
            {QStringLiteral("/run/user/1000/pipewire-0"), systemWide(u"pipewire-0")}},
        SocketCase {"emptyFolderStands", {{pipeWireDir, QString()}, {xdg, QStringLiteral("/run/user/1000")}},
            {QStringLiteral("/pipewire-0"), systemWide(u"pipewire-0")}},
        SocketCase {"namedRemote", {{remote, QStringLiteral("pipewire-1")}, {xdg, QStringLiteral("/run/user/1000")}},
            {QStringLiteral("/run/user/1000/pipewire-1"), systemWide(u"pipewire-1")}},
        SocketCase {"emptyRemoteIsTheDefault", {{remote, QString()}, {xdg, QStringLiteral("/run/user/1000")}},
            {QStringLiteral("/run/user/1000/pipewire-0"), systemWide(u"pipewire-0")}},
        SocketCase {"absoluteRemoteNeedsNoFolder", {{remote, QStringLiteral("/srv/pw/socket")}},
            {QStringLiteral("/srv/pw/socket")}},
        SocketCase {"absoluteRemoteBeatsTheFolders",
            {{remote, QStringLiteral("/srv/pw/socket")}, {pipeWireDir, QStringLiteral("/tmp/pw")}},
            {QStringLiteral("/srv/pw/socket")}}),
    [](const ::testing::TestParamInfo<SocketCase>& testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace larkspire
