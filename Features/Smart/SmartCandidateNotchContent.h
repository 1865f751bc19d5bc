#pragma once

// The Smart live activity, "smart.candidate": one winning candidate with the
// actions offered for it. The collapsed form shows the module's symbol left
// of the camera housing and a short label right of it; the expanded form
// shows title, detail and up to three action buttons. Every value has the
// same id, so the next winner replaces the shown one in place.

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"
#include "Core/Smart/CandidateEvent.h"

#include <QColor>
#include <QList>

#include <functional>
#include <memory>

namespace larkspire {

class NotificationCenter;
class SmartCandidateChoices;

class SmartCandidateNotchContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    struct Callbacks {
        std::function<void(const CandidateAction&)> onAction;
        std::function<void()> onDismiss;
        // Where "LarkspireOpenHome" is posted; none: the home button does nothing.
        NotificationCenter* notifications = nullptr;
    };

    static QString contentID() { return QStringLiteral("smart.candidate"); }

    SmartCandidateNotchContent(
        CandidateEvent event, QList<CandidateAction> actions, Callbacks callbacks, bool showsHomeButton);
    ~SmartCandidateNotchContent() override;

    const CandidateEvent& event() const { return event_; }
    const QList<CandidateAction>& actions() const { return actions_; }
    bool showsHomeButton() const { return showsHomeButton_; }
    SmartCandidateChoices& choices() const { return *choices_; }

    static bool isInformationOnly(const CandidateEvent& event, const QList<CandidateAction>& actions);
    // The width of `label` in the collapsed label's font; the last label measured is remembered.
    static double collapsedLabelWidth(const QString& label);
    // How many labels were measured rather than remembered, for the tests of the memo.
    static int measuredLabelCount();
    static QColor tint(OverrideClass overrideClass);
    static QString iconName(const ModuleID& module);
    // The symbol of an action button, by the action's id.
    static QString symbolName(const QString& actionID);

    QString id() const override { return contentID(); }
    QString stackID() const override { return contentID(); }
    int priority() const override;
    QColor strokeColor() const override;
    bool isExpandable() const override;
    // Resting on a suggestion brings the home pages over it only while it
    // offers nothing to choose and is not urgent.
    bool opensHomePagesOnHover() const override;
    QSizeF size(double baseWidth, double baseHeight) const override;
    QSizeF expandedSize(double baseWidth, double baseHeight) const override;
    NotchCornerRadii cornerRadius(double baseRadius) const override;
    NotchCornerRadii expandedCornerRadius(double baseRadius) const override;
    NotchViewDescription makeView() const override;
    NotchViewDescription makeExpandedView() const override;

    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override;

private:
    CandidateEvent event_;
    QList<CandidateAction> actions_;
    bool showsHomeButton_;
    std::unique_ptr<SmartCandidateChoices> choices_;
};

} // namespace larkspire
