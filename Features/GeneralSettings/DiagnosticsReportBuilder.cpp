/*
 * Gathers facts from the injected sources and joins them into one plain-text report. makeReport()
 * reads the clock, then lays out the sections in a fixed order: program, system, displays,
 * permissions, feature state and privacy. The private helpers return the rows, and those for the
 * system and the displays take the style because they handle the values that the redacted style
 * hides. Facts that are absent become a placeholder word instead of losing their row, so reports
 * stay easy to compare.
 */
#include "Features/GeneralSettings/DiagnosticsReportBuilder.h"

#include "Platform/LoginItemService.h"
#include "Platform/SystemFactsSource.h"
#include "Platform/UserDefaults.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

#include <cmath>

namespace larkspire {

namespace {

// The placeholders differ in meaning: a fact that could not be read, a value hidden by the style,
// and a row that has no meaning here.
const QString unknown = QStringLiteral("unknown");
const QString redactedValue = QStringLiteral("<redacted>");
const QString notApplicable = QStringLiteral("not applicable");

// Pairs the text shown in the report with the defaults key to read. Both are decoded as Latin-1,
// so entries must stay within that range.
struct SafeBooleanKey {
    const char* label;
    const char* key;
};

// The only settings a report shows, each as on/off.
constexpr SafeBooleanKey safeBooleanKeys[] {
    {"Dock icon visible", "isDockIconVisible"},
    {"Menu bar icon visible", "isMenuBarIconVisible"},
    {"Launch at login enabled", "isLaunchAtLoginEnabled"},
    {"Onboarding completed", "settings.general.hasSeenOnboarding"},
    {"Volume HUD enabled", "settings.hud.volume"},
    {"Brightness HUD enabled", "settings.hud.brightness"},
    {"Now Playing live activity enabled", "settings.live.nowPlaying"},
    {"Now Playing pause-hide timer enabled", "settings.nowPlaying.pauseHideTimerEnabled"},
    {"Downloads live activity enabled", "settings.live.downloads"},
    {"Drag & drop enabled", "settings.live.dragAndDrop"},
    {"File tray live activity enabled", "settings.live.tray"},
    {"Home page live activity enabled", "settings.homePage.liveActivity"},
    {"Messages notifications enabled", "settings.notifications.messages.enabled"},
    {"Apple Mail notifications enabled", "settings.notifications.appleMail.enabled"},
};

QString orUnknown(const QString& value)
{
    return value.isEmpty() ? unknown : value;
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// An absent value gives "unknown", while a present zero is printed as "0".
template <typename Number> QString numberOrUnknown(const std::optional<Number>& value)
{
    return value ? QString::number(*value) : unknown;
}

// The shortest text that reads back as `value`, with at least one decimal.
QString scaleText(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // A scale of 2 first comes out as "2" and becomes "2.0", while 1.25 is left as it is. Text
    // with an exponent is skipped because ".0" after the exponent would no longer be a number.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) {
        text += QStringLiteral(".0");
    }
    return text;
}

QString loginItemText(LoginItemService::Status status)
{
    switch (status) {
    case LoginItemService::Status::enabled:
        return QStringLiteral("enabled");
    case LoginItemService::Status::requiresApproval:
        return QStringLiteral("requires approval");
    case LoginItemService::Status::notFound:
        return QStringLiteral("not found");
    // Leaves the switch for the shared return below, which also answers for a value outside the
    // enumeration. Without a default label, the compiler can warn when a new status is not
    // handled.
    case LoginItemService::Status::notRegistered:
        break;
    }
    return QStringLiteral("not registered");
}

} // namespace

// Sources holds references to the system facts, the defaults and the login item service, so those
// three must outlive the builder.
DiagnosticsReportBuilder::DiagnosticsReportBuilder(Sources sources) : sources_(std::move(sources))
{
}

QString DiagnosticsReportBuilder::styleName(DiagnosticsReportStyle style)
{
    return style == DiagnosticsReportStyle::raw ? QStringLiteral("raw") : QStringLiteral("redacted");
}

QString DiagnosticsReportBuilder::suggestedFilename(const QString& timestamp, DiagnosticsReportStyle style)
{
    // Colons are not allowed in file names on some systems, so 09:26:53 becomes 09-26-53. The
    // timestamp is copied first because replace() changes the string it is called on.
    return QStringLiteral("Larkspire-Diagnostics-") + QString(timestamp).replace(QLatin1Char(':'), QLatin1Char('-'))
        + QLatin1Char('-') + styleName(style) + QStringLiteral(".txt");
}

QList<DiagnosticsDisplay> DiagnosticsReportBuilder::screenDisplays()
{
    QList<DiagnosticsDisplay> displays;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect frame = screen->geometry();
        // Geometry is in device-independent pixels: a panel of 3840 by 2160 with a ratio of 2 is
        // listed as 1920 by 1080, and the ratio is kept beside it.
        displays.append({screen->name(), static_cast<double>(frame.width()), static_cast<double>(frame.height()),
            screen->devicePixelRatio(), false});
    }
    return displays;
}

DiagnosticsReport DiagnosticsReportBuilder::makeReport(DiagnosticsReportStyle style) const
{
    // Read once, so that the "Generated" row and the file name agree. Because of the conversion to
    // UTC, the ISO text ends in "Z" whatever zone the clock answers in. The now function is called
    // without a test, so it must not be empty.
    const QString timestamp = sources_.now().toUTC().toString(Qt::ISODate);
    const DiagnosticsProgram& program = sources_.program;
    // The empty strings become the blank lines between sections once everything is joined.
    QStringList lines {QStringLiteral("Larkspire Diagnostics Report"), QStringLiteral("Generated: ") + timestamp,
        QStringLiteral("Style: ") + styleName(style), QString(40, QLatin1Char('=')), QString(), QStringLiteral("[App]"),
        QStringLiteral("Version: ") + orUnknown(program.version), QStringLiteral("Build: ") + orUnknown(program.build),
        QStringLiteral("Bundle ID: ") + orUnknown(program.identifier),
        QStringLiteral("Running as test host: ") + boolText(program.isRunningAsTestHost), QString()};
    // systemLines() brings its own "[System]" heading, whereas the display and feature-state
    // helpers return bare rows and get their headings here.
    lines << systemLines(style) << QString() << QStringLiteral("[Displays]") << displayLines(style) << QString();
    lines << QStringLiteral("[Permissions]") << QStringLiteral("Accessibility: ") + notApplicable
          << QStringLiteral("Screen recording: ") + notApplicable
          << QStringLiteral("Login item status: ") + loginItemText(sources_.loginItem.status()) << QString();
    lines << QStringLiteral("[Feature State]") << featureStateLines() << QString();
    lines << QStringLiteral("[Privacy]") << QStringLiteral("This report contains no clipboard contents, file names,")
          << QStringLiteral("message data, tokens, location, or typed text.")
          << QStringLiteral("Settings are exported as on/off booleans from a fixed allow-list.");
    // The raw style prints these values, so the sentence would be untrue there. It must stay in
    // step with what systemLines() and displayLines() replace.
    if (style == DiagnosticsReportStyle::redacted) {
        lines << QStringLiteral("Machine-identifiable values (hardware model, display names) are redacted.");
    }
    // The id is new for each call, so two reports made within the same second share a file name
    // but not an id.
    return {QUuid::createUuid(), style, lines.join(QLatin1Char('\n')), suggestedFilename(timestamp, style)};
}

QStringList DiagnosticsReportBuilder::systemLines(DiagnosticsReportStyle style) const
{
    const SystemFacts facts = sources_.system.facts();
    // The fixed English locale keeps the text the same on all systems. The traditional format
    // counts in powers of 1024, so 17179869184 bytes read "16.0 GB".
    const QString memory = facts.physicalMemoryBytes
        ? QLocale(QLocale::English).formattedDataSize(*facts.physicalMemoryBytes, 1, QLocale::DataSizeTraditionalFormat)
        : unknown;
    // The finite check comes before the cast, because converting NaN or infinity to an integer is
    // undefined. Minutes are cut, not rounded: 3599 seconds give "59 min".
    const QString uptime = facts.uptimeSeconds && std::isfinite(*facts.uptimeSeconds)
        ? QString::number(static_cast<qint64>(std::trunc(*facts.uptimeSeconds / 60.0))) + QStringLiteral(" min")
        : unknown;
    // The redacted style replaces the value even when it is absent, so the row does not tell
    // whether the machine was known.
    const QString hardware
        = style == DiagnosticsReportStyle::redacted ? redactedValue : orUnknown(facts.machine.value_or(QString()));
    return {QStringLiteral("[System]"), QStringLiteral("OS: ") + orUnknown(facts.operatingSystem.value_or(QString())),
        QStringLiteral("Hardware: ") + hardware,
        QStringLiteral("CPU cores: ") + numberOrUnknown(facts.processorCount) + QStringLiteral(" (active: ")
            + numberOrUnknown(facts.activeProcessorCount) + QLatin1Char(')'),
        QStringLiteral("Physical memory: ") + memory, QStringLiteral("Uptime: ") + uptime,
        QStringLiteral("Low Power Mode: ") + (facts.isLowPowerMode ? boolText(*facts.isLowPowerMode) : unknown),
        QStringLiteral("Thermal state: ") + notApplicable};
}

QStringList DiagnosticsReportBuilder::displayLines(DiagnosticsReportStyle style) const
{
    QStringList lines;
    // An empty function counts as no displays, which leaves the heading without rows.
    const QList<DiagnosticsDisplay> displays = sources_.displays ? sources_.displays() : QList<DiagnosticsDisplay> {};
    // Numbering starts at 1. In the raw style, a first screen named "DP-1" of 1920 by 1080 with a
    // ratio of 2 gives "Display 1: DP-1, 1920x1080, scale 2.0, notch: false".
    for (qsizetype index = 0; index < displays.size(); ++index) {
        const DiagnosticsDisplay& display = displays.at(index);
        // One arg() call, so a display name holding "%3" stays as it is.
        lines.append(QStringLiteral("Display %1: %2, %3x%4, scale %5, notch: %6")
                .arg(QString::number(index + 1),
                    style == DiagnosticsReportStyle::redacted ? redactedValue : display.name,
                    QString::number(static_cast<qint64>(std::trunc(display.width))),
                    QString::number(static_cast<qint64>(std::trunc(display.height))), scaleText(display.scale),
                    boolText(display.hasNotch)));
    }
    return lines;
}

QStringList DiagnosticsReportBuilder::featureStateLines() const
{
    QStringList lines;
    for (const SafeBooleanKey& entry : safeBooleanKeys) {
        const QVariant value = sources_.defaults.value(QString::fromLatin1(entry.key));
        // The stored type must be exactly bool. Anything else, be it an invalid variant or the
        // string "true", prints "default", so no other stored content can reach the report through
        // this list.
        const QString text = value.typeId() == QMetaType::Bool ? boolText(value.toBool()) : QStringLiteral("default");
        lines.append(QString::fromLatin1(entry.label) + QStringLiteral(": ") + text);
    }
    return lines;
}

} // namespace larkspire
