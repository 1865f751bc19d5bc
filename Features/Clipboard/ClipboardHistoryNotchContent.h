#pragma once

// The clipboard history panel on the notch, "clipboard.history": collapsed a
// small clipboard symbol at the right, expanded the history view at a fixed,
// large size. It stays open when the pointer leaves and is never restored
// once dismissed. Its views read the panel model, which the presenter owns.

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"

#include <QPointer>

namespace larkspire {

class ClipboardHistoryPanelModel;

class ClipboardHistoryNotchContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    static constexpr int panelPriority = 10000;

    static QString contentID() { return QStringLiteral("clipboard.history"); }

    explicit ClipboardHistoryNotchContent(ClipboardHistoryPanelModel* panel);

    QString id() const override { return contentID(); }
    int priority() const override { return panelPriority; }
    QColor strokeColor() const override;
    bool isExpandable() const override { return true; }
    bool isRestorable() const override { return false; }
    bool staysOpenWhenPointerLeaves() const override { return true; }
    QSizeF size(double baseWidth, double baseHeight) const override;
    QSizeF expandedSize(double baseWidth, double baseHeight) const override;
    NotchCornerRadii expandedCornerRadius(double baseRadius) const override;
    NotchViewDescription makeView() const override;
    NotchViewDescription makeExpandedView() const override;

    QSizeF expandedDynamicIslandSize(double baseWidth, double baseHeight) const override;
    double expandedDynamicIslandCornerRadius(double baseHeight) const override;

private:
    QPointer<ClipboardHistoryPanelModel> panel_;
};

} // namespace larkspire
