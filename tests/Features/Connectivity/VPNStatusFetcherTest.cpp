/*
 * Holds two text parsers to their results: one turns a list of VPN services into VPNConfiguration
 * records, the other finds the time of the last status change in a status text. Both are called on
 * literal strings, so no VPN service has to exist on the machine. The first test has lines in the
 * full layout; the second takes parts away and checks what stands in for them. Where no time can
 * be read, the expected result is std::nullopt.
 */
#include "Features/Connectivity/VPNStatusFetcher.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

TEST(VPNStatusFetcherTest, TheToolsListGivesOneRecordPerLineWithAUuid)
{
    // The heading and the blank last line carry no UUID, so these five lines must give three
    // records.
    const QString text = QStringLiteral(
        "Available network connection services in the current set (*=enabled):\n"
        "* (Connected)      6F1C2A90-3B7D-4E21-9C55-0A1B2C3D4E5F VPN (com.example.tunnel) \"Work Tunnel\"   "
        "[VPN/com.example.tunnel]\n"
        "* (Disconnected)   D0E1F2A3-B4C5-4D6E-8F70-A1B2C3D4E5F6 IPSec              \"Branch Office\" [IPSec]\n"
        "* (Disconnected)   A1B2C3D4-E5F6-4A7B-8C9D-E0F1A2B3C4D5 PPP --> L2TP       \"Home\"          [PPP/L2TP]\n"
        "\n");
    const QList<VPNConfiguration> services = VPNStatusFetcher::parseVPNList(text);
    // Indexing a QList past its end is not allowed, so a wrong count has to end the test here.
    ASSERT_EQ(services.size(), 3);
    // The kind is the text between the UUID and the first quote without its padding, and the
    // bundle id comes from the parentheses. The extra parentheses around the record keep the macro
    // from splitting it at its commas.
    EXPECT_EQ(services[0],
        (VPNConfiguration {QStringLiteral("6F1C2A90-3B7D-4E21-9C55-0A1B2C3D4E5F"), QStringLiteral("Work Tunnel"), true,
            QStringLiteral("VPN (com.example.tunnel)"), QStringLiteral("com.example.tunnel")}));
    // "(Disconnected)" stands in parentheses too but has no full stop, so it must not be taken for
    // a bundle id.
    EXPECT_EQ(services[1],
        (VPNConfiguration {QStringLiteral("D0E1F2A3-B4C5-4D6E-8F70-A1B2C3D4E5F6"), QStringLiteral("Branch Office"),
            false, QStringLiteral("IPSec"), std::nullopt}));
    EXPECT_EQ(services[2].type, QStringLiteral("PPP --> L2TP"));
    EXPECT_EQ(services[2].bundleID, std::nullopt);
    EXPECT_TRUE(VPNStatusFetcher::parseVPNList(QStringLiteral("Available network connection services\n")).isEmpty());
}

TEST(VPNStatusFetcherTest, LinesOfOtherShapesFallBackFieldByField)
{
    struct Case {
        const char* line;
        // Null means that the line gives no usable name; the loop then expects the id in its
        // place.
        const char* name;
        const char* type;
        std::optional<QString> bundleID;
        bool isConnected;
    };
    // Lower case here, upper case in the first test: the id is expected as the line spells it.
    const QString id = QStringLiteral("6f1c2a90-3b7d-4e21-9c55-0a1b2c3d4e5f");
    const std::initializer_list<Case> cases {
        // No quotes: the id names it, the kind is "VPN".
        {"* (Disconnected) 6f1c2a90-3b7d-4e21-9c55-0a1b2c3d4e5f", nullptr, "VPN", std::nullopt, false},
        // A quoted name of blanks.
        {"* (Disconnected) 6f1c2a90-3b7d-4e21-9c55-0a1b2c3d4e5f IPSec \"   \"", nullptr, "IPSec", std::nullopt, false},
        // The only quote stands before the UUID: no pair, no kind.
        {"\" (Disconnected) 6f1c2a90-3b7d-4e21-9c55-0a1b2c3d4e5f IPSec", nullptr, "VPN", std::nullopt, false},
        // Parentheses with a full stop in the name give the bundle id; without one, none.
        {"* (Disconnected) 6f1c2a90-3b7d-4e21-9c55-0a1b2c3d4e5f IPSec \"Office (corp.example)\"",
            "Office (corp.example)", "IPSec", QStringLiteral("corp.example"), false},
        {"* (Disconnected) 6f1c2a90-3b7d-4e21-9c55-0a1b2c3d4e5f IPSec \"Office (corp)\"", "Office (corp)", "IPSec",
            std::nullopt, false},
        // "(Connected)" anywhere, even in the name.
        {"* (Disconnected) 6f1c2a90-3b7d-4e21-9c55-0a1b2c3d4e5f IPSec \"Not (Connected)\"", "Not (Connected)", "IPSec",
            std::nullopt, true},
    };
    for (const Case& entry : cases) {
        const QList<VPNConfiguration> services = VPNStatusFetcher::parseVPNList(QString::fromUtf8(entry.line));
        ASSERT_EQ(services.size(), 1) << entry.line;
        EXPECT_EQ(services[0].id, id) << entry.line;
        EXPECT_EQ(services[0].name, entry.name ? QString::fromUtf8(entry.name) : id) << entry.line;
        EXPECT_EQ(services[0].type, QString::fromUtf8(entry.type)) << entry.line;
        EXPECT_EQ(services[0].bundleID, entry.bundleID) << entry.line;
        EXPECT_EQ(services[0].isConnected, entry.isConnected) << entry.line;
    }
    // Two lines of one UUID stay two records; a name split by a line break is two lines.
    const QString twice = QStringLiteral("A1B2C3D4-E5F6-4A7B-8C9D-E0F1A2B3C4D5 \"One\"\r"
                                         "A1B2C3D4-E5F6-4A7B-8C9D-E0F1A2B3C4D5 \"Two\u2028Three\"");
    const QList<VPNConfiguration> services = VPNStatusFetcher::parseVPNList(twice);
    ASSERT_EQ(services.size(), 2);
    // The line separator U+2028 leaves the second line with a single quote, so its name falls back
    // to the id. The remainder after the break has no UUID and adds no third record.
    EXPECT_EQ(services[1].name, QStringLiteral("A1B2C3D4-E5F6-4A7B-8C9D-E0F1A2B3C4D5"));
    // Text without a UUID gives nothing.
    EXPECT_TRUE(VPNStatusFetcher::parseVPNList(QStringLiteral("* (Connected) 6F1C2A90-3B7D \"Half\"")).isEmpty());
}

TEST(VPNStatusFetcherTest, TheStatusGivesTheFirstMarkedLinesLocalTime)
{
    // The month comes first: 13 can only be a day.
    const QString status = QStringLiteral("Connected\nExtended Status <dictionary> {\n"
                                          "  LastStatusChangeTime : 12/13/2026 21:04:05\n"
                                          "  LastStatusChangeTime : 01/01/2020 00:00:00\n}");
    EXPECT_EQ(VPNStatusFetcher::parseLastStatusChangeTime(status), QDateTime(QDate(2026, 12, 13), QTime(21, 4, 5)));
    EXPECT_EQ(VPNStatusFetcher::parseLastStatusChangeTime(QStringLiteral("Disconnected\n")), std::nullopt);
    // The first marked line decides, even when a later one would parse.
    EXPECT_EQ(VPNStatusFetcher::parseLastStatusChangeTime(
                  QStringLiteral("LastStatusChangeTime : yesterday\nLastStatusChangeTime : 12/13/2026 21:04:05")),
        std::nullopt);
}

} // namespace
} // namespace larkspire
