/*
 * Checks the text of the diagnostics report and the source that supplies its facts on Linux. The
 * builder tests feed fixed facts, displays, settings and time into a fresh builder and compare the
 * wording, first in full and then for redaction and missing values. The last test asks the real
 * system source instead, with a private message bus on which a mocked power profile daemon appears
 * halfway through.
 */
#include "Features/GeneralSettings/DiagnosticsReportBuilder.h"
#include "Platform/InactiveLoginItemService.h"
#include "Platform/Linux/LinuxSystemFactsSource.h"
#include "Support/DBusMock.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/PrivateSessionBus.h"

#include <QDBusVariant>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <unistd.h>

namespace larkspire {
namespace {

// Returns whatever value holds at the moment, so a test can change the facts between two reports.
class FixedSystemFacts final : public SystemFactsSource {
public:
    SystemFacts facts() const override { return value; }
    SystemFacts value;
};

class DiagnosticsReportBuilderTest : public ::testing::Test {
protected:
    DiagnosticsReportBuilderTest()
    {
        // The expected report follows from these numbers: 17179869184 bytes divided by 1024 three
        // times are 16.0 GB, and 7260 seconds are 121 minutes.
        system.value = {QStringLiteral("Debian GNU/Linux 12 (bookworm), kernel 6.1.0-28-amd64"),
            QStringLiteral("x86_64"), 8, 6, qint64(17179869184), 7260.0, false};
        // The fractional size shows that the report cuts and does not round: 1512.7 by 982.2 is
        // printed as 1512x982.
        displays
            = {{QStringLiteral("HDMI-1"), 1920, 1080, 1, false}, {QStringLiteral("eDP-1"), 1512.7, 982.2, 2, true}};
        loginItem.registerLoginItem();
        defaults.setValue(QStringLiteral("isMenuBarIconVisible"), true);
        defaults.setValue(QStringLiteral("settings.hud.volume"), false);
        // This is text, not a boolean. The expected report still says default for the file tray,
        // so only a real boolean counts as a stored choice.
        defaults.setValue(QStringLiteral("settings.live.tray"), QStringLiteral("true"));
    }

    // Made anew for each report, so changes a test makes to the facts or displays beforehand are
    // taken in. The fixed time makes the heading and the file name predictable.
    DiagnosticsReportBuilder builder()
    {
        return DiagnosticsReportBuilder({system, defaults, loginItem, [this] { return displays; },
            {QStringLiteral("0.4.0"), QStringLiteral("12"), QStringLiteral("com.tamberlowen.larkspire"), false},
            [] { return QDateTime::fromString(QStringLiteral("2025-03-14T09:26:53Z"), Qt::ISODate); }});
    }

    FixedSystemFacts system;
    testing::InMemoryUserDefaults defaults;
    InactiveLoginItemService loginItem;
    QList<DiagnosticsDisplay> displays;
};

TEST_F(DiagnosticsReportBuilderTest, TheRawReportReadsLineByLine)
{
    const DiagnosticsReport report = builder().makeReport(DiagnosticsReportStyle::raw);
    // The comparison covers the whole text, including the order of the sections, the blank lines
    // between them and the missing line break at the end. Settings without a stored boolean read
    // default, which keeps them apart from an explicit false.
    EXPECT_EQ(report.text.toStdString(), R"(Larkspire Diagnostics Report
Generated: 2025-03-14T09:26:53Z
Style: raw
========================================

[App]
Version: 0.4.0
Build: 12
Bundle ID: com.tamberlowen.larkspire
Running as test host: false

[System]
OS: Debian GNU/Linux 12 (bookworm), kernel 6.1.0-28-amd64
Hardware: x86_64
CPU cores: 8 (active: 6)
Physical memory: 16.0 GB
Uptime: 121 min
Low Power Mode: false
Thermal state: not applicable

[Displays]
Display 1: HDMI-1, 1920x1080, scale 1.0, notch: false
Display 2: eDP-1, 1512x982, scale 2.0, notch: true

[Permissions]
Accessibility: not applicable
Screen recording: not applicable
Login item status: enabled

[Feature State]
Dock icon visible: default
Menu bar icon visible: true
Launch at login enabled: default
Onboarding completed: default
Volume HUD enabled: false
Brightness HUD enabled: default
Now Playing live activity enabled: default
Now Playing pause-hide timer enabled: default
Downloads live activity enabled: default
Drag & drop enabled: default
File tray live activity enabled: default
Home page live activity enabled: default
Messages notifications enabled: default
Apple Mail notifications enabled: default

[Privacy]
This report contains no clipboard contents, file names,
message data, tokens, location, or typed text.
Settings are exported as on/off booleans from a fixed allow-list.)");
    EXPECT_EQ(report.style, DiagnosticsReportStyle::raw);
    // The time's colons become hyphens in the file name.
    EXPECT_EQ(report.suggestedFilename, QStringLiteral("Larkspire-Diagnostics-2025-03-14T09-26-53Z-raw.txt"));
    EXPECT_FALSE(report.id.isNull());
    // The same input still gives each report an id of its own.
    EXPECT_NE(builder().makeReport(DiagnosticsReportStyle::raw).id, report.id);
}

TEST_F(DiagnosticsReportBuilderTest, TheRedactedReportHidesOnlyTheMachineAndTheDisplayNames)
{
    // A name that looks like a QString::arg() placeholder must come out unchanged; filling a
    // template in several steps could replace the %3 inside it.
    displays[0].name = QStringLiteral("Monitor %3 \"Office\"");
    const QStringList raw = builder().makeReport(DiagnosticsReportStyle::raw).text.split(QLatin1Char('\n'));
    const DiagnosticsReport redacted = builder().makeReport(DiagnosticsReportStyle::redacted);
    const QStringList lines = redacted.text.split(QLatin1Char('\n'));
    // The redacted text has exactly one line more, the closing note. As it comes last, equal
    // indexes still mean the same line, and the loop below stays within both lists.
    ASSERT_EQ(lines.size(), raw.size() + 1);
    EXPECT_EQ(raw.at(21), QStringLiteral("Display 1: Monitor %3 \"Office\", 1920x1080, scale 1.0, notch: false"));
    QStringList differing;
    for (qsizetype index = 0; index < raw.size(); ++index) {
        if (lines.at(index) != raw.at(index)) {
            differing << lines.at(index);
        }
    }
    // The operating system line is not among the differences, so it stays readable in a redacted
    // report.
    EXPECT_EQ(differing,
        QStringList({QStringLiteral("Style: redacted"), QStringLiteral("Hardware: <redacted>"),
            QStringLiteral("Display 1: <redacted>, 1920x1080, scale 1.0, notch: false"),
            QStringLiteral("Display 2: <redacted>, 1512x982, scale 2.0, notch: true")}));
    EXPECT_EQ(
        lines.last(), QStringLiteral("Machine-identifiable values (hardware model, display names) are redacted."));
    EXPECT_FALSE(redacted.text.endsWith(QLatin1Char('\n')));
    EXPECT_EQ(redacted.suggestedFilename, QStringLiteral("Larkspire-Diagnostics-2025-03-14T09-26-53Z-redacted.txt"));
}

TEST_F(DiagnosticsReportBuilderTest, WhatTheSystemDoesNotSayReadsUnknown)
{
    struct Case {
        std::optional<double> uptime;
        const char* line;
    };
    // Minutes are cut, not rounded: 119 s give 1 and 59 s give 0. A known uptime of 0 minutes
    // stays distinct from an unknown one.
    for (const Case& entry :
        {Case {119.0, "Uptime: 1 min"}, Case {59.0, "Uptime: 0 min"}, Case {std::nullopt, "Uptime: unknown"}}) {
        system.value.uptimeSeconds = entry.uptime;
        EXPECT_TRUE(builder().makeReport(DiagnosticsReportStyle::raw).text.contains(QString::fromLatin1(entry.line)))
            << entry.line;
    }
    // Default facts carry no values. With no displays either, the section keeps its heading,
    // followed directly by the blank line before the next section.
    system.value = {};
    displays.clear();
    const QString text = builder().makeReport(DiagnosticsReportStyle::raw).text;
    for (const char* line : {"OS: unknown", "Hardware: unknown", "CPU cores: unknown (active: unknown)",
             "Physical memory: unknown", "Low Power Mode: unknown", "[Displays]\n\n[Permissions]"}) {
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line;
    }
}

TEST(LinuxSystemFactsSourceTest, ReadsTheKernelAndThePowerProfileDaemon)
{
    // A private bus keeps a power profile daemon of the machine running the tests from answering.
    testing::PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    const QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), QStringLiteral("facts-test"));
    const LinuxSystemFactsSource source(connection);
    SystemFacts facts = source.facts();
    // Without the daemon the mode is unknown, which is not the same as false.
    EXPECT_EQ(facts.isLowPowerMode, std::nullopt);
    EXPECT_EQ(facts.activeProcessorCount, ::sysconf(_SC_NPROCESSORS_ONLN));
    EXPECT_TRUE(facts.operatingSystem->contains(QSysInfo::kernelVersion()));
    EXPECT_FALSE(facts.machine->isEmpty());
    // These facts come from the real machine, so the test can ask only for plausible values.
    EXPECT_GT(facts.physicalMemoryBytes.value_or(0), 0);
    EXPECT_GT(facts.uptimeSeconds.value_or(0), 0);

    testing::DBusMock daemon(bus.address(),
        testing::DBusMock::Template {
            QStringLiteral("power_profiles_daemon"), QStringLiteral("net.hadess.PowerProfiles")});
    ASSERT_TRUE(daemon.isRunning());
    // The source was built before the daemon started and still sees it, so it must ask anew at
    // each call.
    EXPECT_EQ(source.facts().isLowPowerMode, false);
    // The Set call of the D-Bus properties interface expects a variant as its third argument;
    // without the QDBusVariant wrapper the profile would travel as a plain string.
    const QDBusMessage set = daemon.call(QStringLiteral("/net/hadess/PowerProfiles"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
        {QStringLiteral("net.hadess.PowerProfiles"), QStringLiteral("ActiveProfile"),
            QVariant::fromValue(QDBusVariant(QStringLiteral("power-saver")))});
    ASSERT_EQ(set.type(), QDBusMessage::ReplyMessage) << set.errorMessage().toStdString();
    EXPECT_EQ(source.facts().isLowPowerMode, true);
}

} // namespace
} // namespace larkspire
