/*
 * Turns one candidate event and its actions into what the notch needs to draw it: priority,
 * colours, sizes and the values for two QML views. The text comes from SmartCandidatePreview, and
 * the collapsed size is computed from the same label that the compact view receives, so the two
 * must keep using one source. Both views share the choices object, which this content owns, so the
 * pointer they are given is good only as long as this content lives. Apart from the memo of the
 * last measured label, the results derive from the event, the actions and the home button flag set
 * at construction.
 */
#include "SmartCandidateNotchContent.h"

#include "Foundation/PerceivedCharacters.h"
#include "SmartCandidateChoices.h"
#include "SmartCandidatePreview.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QVariantList>

#include <algorithm>
#include <optional>

namespace larkspire {
namespace {

const QUrl compactViewUrl(QStringLiteral("qrc:/Larkspire/Features/Smart/Views/SmartCandidateCompactView.qml"));
const QUrl expandedViewUrl(QStringLiteral("qrc:/Larkspire/Features/Smart/Views/SmartCandidateExpandedView.qml"));

// One remembered measurement. The label is the whole key, which is enough because the font never
// changes.
struct MeasuredLabel {
    QString label;
    double width = 0;
};

// Main thread only, like every notch content.
std::optional<MeasuredLabel> lastMeasuredLabel;
int measurements = 0;

// Built on the first call and then shared. The measured width fits the drawn label only while the
// compact view uses this same size and weight.
const QFont& collapsedLabelFont()
{
    static const QFont font = [] {
        QFont made;
        made.setPixelSize(12);
        made.setWeight(QFont::Medium);
        return made;
    }();
    return font;
}

// The detail text of the expanded view. The secret guard is tested first, so the detail of its
// event is never returned, whatever it holds.
QString detailLine(const CandidateEvent& event)
{
    if (event.module == ModuleID::secretGuard) {
        return QStringLiteral("Kept local \u00B7 Not sent");
    }
    if (event.detail && !event.detail->isEmpty()) {
        return *event.detail;
    }
    // Here the detail is absent or empty, so the preview falls back to the short kind of the
    // title: "Link found" gives "Link".
    return SmartCandidatePreview::make(event).text;
}

} // namespace

// The choices object is built from actions_, not from the parameter, which has been moved from by
// then. This relies on actions_ being declared before choices_ in the class, as members are
// initialised in that order.
SmartCandidateNotchContent::SmartCandidateNotchContent(
    CandidateEvent event, QList<CandidateAction> actions, Callbacks callbacks, bool showsHomeButton)
    : event_(std::move(event)),
      actions_(std::move(actions)),
      showsHomeButton_(showsHomeButton),
      choices_(std::make_unique<SmartCandidateChoices>(
          actions_, std::move(callbacks.onAction), std::move(callbacks.onDismiss), callbacks.notifications))
{
}

// Defined here because the header only forward-declares SmartCandidateChoices, and unique_ptr
// needs the complete type to delete it.
SmartCandidateNotchContent::~SmartCandidateNotchContent() = default;

bool SmartCandidateNotchContent::isInformationOnly(const CandidateEvent& event, const QList<CandidateAction>& actions)
{
    // All three must hold: an observation that carries an action of its own is not mere
    // information, even when the list of offered actions is empty.
    return actions.isEmpty() && !event.action && event.kind == EventKind::observation;
}

double SmartCandidateNotchContent::collapsedLabelWidth(const QString& label)
{
    // Only one label is kept, so repeated size requests for the same label cost one measurement,
    // while two labels asked for in turn are measured each time.
    if (lastMeasuredLabel && lastMeasuredLabel->label == label) {
        return lastMeasuredLabel->width;
    }
    ++measurements;
    const double width = QFontMetricsF(collapsedLabelFont()).horizontalAdvance(label);
    lastMeasuredLabel = MeasuredLabel {label, width};
    return width;
}

int SmartCandidateNotchContent::measuredLabelCount()
{
    return measurements;
}

QColor SmartCandidateNotchContent::tint(OverrideClass overrideClass)
{
    // There is no default, so a compiler can warn when a new class is not handled. Critical leaves
    // the switch and takes the red below.
    switch (overrideClass) {
    case OverrideClass::low:
        return QColor::fromRgb(0x0A, 0x84, 0xFF);
    case OverrideClass::medium:
        return QColor::fromRgb(0xFF, 0xD6, 0x0A);
    case OverrideClass::high:
        return QColor::fromRgb(0xFF, 0x9F, 0x0A);
    case OverrideClass::critical:
        break;
    }
    return QColor::fromRgb(0xFF, 0x45, 0x3A);
}

QString SmartCandidateNotchContent::iconName(const ModuleID& module)
{
    // Keyed by the raw string of the module, and built once on the first call.
    static const QHash<QString, QString> symbols {
        {ModuleID::clipboard.rawValue(), QStringLiteral("doc.on.clipboard.fill")},
        {ModuleID::secretGuard.rawValue(), QStringLiteral("exclamationmark.shield.fill")},
        {ModuleID::timer.rawValue(), QStringLiteral("timer")},
        {ModuleID::reminders.rawValue(), QStringLiteral("checklist")},
        {ModuleID::battery.rawValue(), QStringLiteral("battery.25")},
        {ModuleID::storage.rawValue(), QStringLiteral("tray.full.fill")},
        {ModuleID::revenue.rawValue(), QStringLiteral("dollarsign.circle.fill")},
        {ModuleID::traffic.rawValue(), QStringLiteral("chart.line.uptrend.xyaxis")},
        {ModuleID::aiUsage.rawValue(), QStringLiteral("sparkles")},
        {ModuleID::weather.rawValue(), QStringLiteral("cloud.sun.fill")},
        {ModuleID::calendar.rawValue(), QStringLiteral("calendar")},
    };
    // A module a feature declares for itself has the generic symbol.
    return symbols.value(module.rawValue(), QStringLiteral("sparkles"));
}

QString SmartCandidateNotchContent::symbolName(const QString& actionID)
{
    static const QHash<QString, QString> symbols {
        {QStringLiteral("clear_clipboard"), QStringLiteral("trash")},
        {QStringLiteral("keep_once"), QStringLiteral("checkmark")},
        {QStringLiteral("ignore_pattern"), QStringLiteral("eye.slash")},
        {QStringLiteral("open_url"), QStringLiteral("safari")},
        {QStringLiteral("open_clock"), QStringLiteral("clock")},
        {QStringLiteral("open_calendar"), QStringLiteral("calendar")},
        {QStringLiteral("open_battery_settings"), QStringLiteral("battery.100")},
        {QStringLiteral("show_file_tray"), QStringLiteral("tray.full.fill")},
        {QStringLiteral("restart_local_timer"), QStringLiteral("arrow.clockwise")},
        {QStringLiteral("copy_clean"), QStringLiteral("doc.on.doc")},
        {QStringLiteral("copy_command"), QStringLiteral("doc.on.doc")},
        {QStringLiteral("save"), QStringLiteral("square.and.arrow.down")},
        {QStringLiteral("save_for_later"), QStringLiteral("square.and.arrow.down")},
        {QStringLiteral("save_image"), QStringLiteral("square.and.arrow.down")},
        {QStringLiteral("compose_email"), QStringLiteral("envelope")},
        {QStringLiteral("open_maps"), QStringLiteral("map")},
        {QStringLiteral("search"), QStringLiteral("magnifyingglass")},
        {QStringLiteral("search_address"), QStringLiteral("magnifyingglass")},
        {QStringLiteral("preview_color"), QStringLiteral("paintpalette")},
        {QStringLiteral("convert_color"), QStringLiteral("paintpalette")},
        {QStringLiteral("reveal_in_finder"), QStringLiteral("folder")},
        {QStringLiteral("open_terminal"), QStringLiteral("terminal")},
        {QStringLiteral("format_json"), QStringLiteral("curlybraces")},
        {QStringLiteral("validate_json"), QStringLiteral("curlybraces")},
    };
    // An id without an entry still gets a symbol, so a new action can be offered before it is
    // added to the table.
    return symbols.value(actionID, QStringLiteral("arrow.up.right"));
}

// Critical events get 10000, information 1 and the rest 11, so a suggestion with something to
// choose ranks apart from one that only informs.
int SmartCandidateNotchContent::priority() const
{
    if (event_.overrideClass == OverrideClass::critical) {
        return 10000;
    }
    return isInformationOnly(event_, actions_) ? 1 : 11;
}

// A critical event is outlined in its own red at 30 percent opacity, the others in white at 20
// percent.
QColor SmartCandidateNotchContent::strokeColor() const
{
    if (event_.overrideClass == OverrideClass::critical) {
        QColor red = tint(OverrideClass::critical);
        red.setAlphaF(0.3F);
        return red;
    }
    return QColor::fromRgbF(1, 1, 1, 0.2F);
}

bool SmartCandidateNotchContent::isExpandable() const
{
    // Only the presence of a detail counts here, not its text: for an empty one detailLine() still
    // finds something to show.
    return !actions_.isEmpty() || event_.detail.has_value();
}

bool SmartCandidateNotchContent::opensHomePagesOnHover() const
{
    return actions_.isEmpty() && event_.overrideClass != OverrideClass::critical;
}

QSizeF SmartCandidateNotchContent::size(double baseWidth, double baseHeight) const
{
    // Both sides get the width of the wider need, which keeps the content centred on the base. A
    // label 30 wide needs 30 + 10 + 24 = 64 a side, adding 128 in all; one 10 wide needs 44, is
    // raised to 47 and adds 94.
    const double labelWidth = collapsedLabelWidth(SmartCandidatePreview::collapsedLabel(event_));
    return {baseWidth + 2 * std::max(labelWidth + 10 + 24, 47.0), baseHeight};
}

QSizeF SmartCandidateNotchContent::expandedSize(double baseWidth, double baseHeight) const
{
    // The home button takes 32 more in width; the height grows by 60 either way.
    return {baseWidth + (showsHomeButton_ ? 322 : 290), baseHeight + 60};
}

NotchCornerRadii SmartCandidateNotchContent::cornerRadius(double baseRadius) const
{
    return {baseRadius - 4, baseRadius};
}

NotchCornerRadii SmartCandidateNotchContent::expandedCornerRadius(double) const
{
    return {20, 38};
}

QSizeF SmartCandidateNotchContent::dynamicIslandSize(double baseWidth, double baseHeight) const
{
    // Estimated from the number of characters, not measured. "Link copied" has 11, so it adds 4 *
    // 11 + 32 = 76; from 14 characters on the addition stays at 88.
    const int characters = PerceivedCharacters::count(SmartCandidatePreview::collapsedLabel(event_));
    return {baseWidth + std::min(4 * std::min(characters, 14) + 32, 88), baseHeight};
}

NotchViewDescription SmartCandidateNotchContent::makeView() const
{
    // The keys are the names under which the view receives the values, so renaming one here means
    // renaming it in the QML too.
    return {compactViewUrl, choices_.get(),
        {
            {QStringLiteral("label"), SmartCandidatePreview::collapsedLabel(event_)},
            {QStringLiteral("tint"), QVariant::fromValue(tint(event_.overrideClass))},
            {QStringLiteral("iconName"), iconName(event_.module)},
        }};
}

NotchViewDescription SmartCandidateNotchContent::makeExpandedView() const
{
    QVariantList actions;
    // One entry for each action, in the order of actions_. The view answers with a position and
    // choose() looks it up in its own copy of that list, so skipping or sorting entries here would
    // make a press run a different action.
    for (const CandidateAction& action : actions_) {
        actions.append(QVariantMap {
            {QStringLiteral("id"), action.id},
            {QStringLiteral("title"), action.title},
            {QStringLiteral("isDestructive"), action.isDestructive},
            {QStringLiteral("symbol"), symbolName(action.id)},
        });
    }
    return {expandedViewUrl, choices_.get(),
        {
            {QStringLiteral("eventID"), event_.canonicalID()},
            {QStringLiteral("title"), event_.title},
            {QStringLiteral("detailText"), detailLine(event_)},
            {QStringLiteral("actions"), actions},
            {QStringLiteral("tint"), QVariant::fromValue(tint(event_.overrideClass))},
            {QStringLiteral("iconName"), iconName(event_.module)},
            {QStringLiteral("showsHomeButton"), showsHomeButton_},
        }};
}

} // namespace larkspire
