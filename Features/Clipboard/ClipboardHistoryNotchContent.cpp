/*
 * Describes the history panel to the notch: its sizes, corners and outline, and which QML view to
 * load in each state. Sizes grow from the base size the notch passes in, with separate expanded
 * figures for the Dynamic Island form. The panel model is held weakly, as it can go away before
 * this content does.
 */
#include "ClipboardHistoryNotchContent.h"

#include "ClipboardHistoryPanelModel.h"

#include <algorithm>

namespace larkspire {

namespace {

QUrl view(const char* file)
{
    return QUrl(QStringLiteral("qrc:/Larkspire/Features/Clipboard/Views/") + QLatin1String(file));
}

} // namespace

ClipboardHistoryNotchContent::ClipboardHistoryNotchContent(ClipboardHistoryPanelModel* panel) : panel_(panel)
{
}

QColor ClipboardHistoryNotchContent::strokeColor() const
{
    return QColor::fromRgbF(1, 1, 1, 0.2f);
}

QSizeF ClipboardHistoryNotchContent::size(double baseWidth, double baseHeight) const
{
    return {baseWidth + 40, baseHeight};
}

QSizeF ClipboardHistoryNotchContent::expandedSize(double baseWidth, double baseHeight) const
{
    // The width never drops below 540: a base of 180 would give 520 and is raised, a base of 250
    // gives 590.
    return {std::max(baseWidth + 340, 540.0), baseHeight + 330};
}

NotchCornerRadii ClipboardHistoryNotchContent::expandedCornerRadius(double) const
{
    return {24, 34};
}

NotchViewDescription ClipboardHistoryNotchContent::makeView() const
{
    // The compact view gets no model.
    return {view("ClipboardHistoryCompactView.qml"), nullptr, {}};
}

NotchViewDescription ClipboardHistoryNotchContent::makeExpandedView() const
{
    // Null once the panel model is gone, because the QPointer clears itself.
    return {view("ClipboardHistoryView.qml"), panel_.data(), {}};
}

QSizeF ClipboardHistoryNotchContent::expandedDynamicIslandSize(double baseWidth, double baseHeight) const
{
    return {std::max(baseWidth + 360, 540.0), baseHeight + 330 - 24};
}

double ClipboardHistoryNotchContent::expandedDynamicIslandCornerRadius(double) const
{
    return 30;
}

} // namespace larkspire
