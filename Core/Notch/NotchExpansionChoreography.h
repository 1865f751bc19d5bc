#pragma once

// Plays the steps of an expansion in time: a short settling wait before the
// engine expands the presented content, a wait for a live activity that was
// asked to expand before it arrived (checked every 25 ms, about 0.5 s at
// most), and the presentation boost that lets an activity open above the
// current content for a moment. A new request cancels the pending one; a tap
// runs the displayed content's own tap action when it has one instead.
//
//   NotchExpansionChoreography expansion(scheduler, engine, policy, [&] { return viewModel.presentation(); });
//   expansion.expandActiveLiveActivity(QStringLiteral("download.active"));
//
// Every wait holds the choreography weakly. Main thread only.

#include "Core/Notch/NotchInteractionPolicy.h"
#include "Foundation/Scheduler.h"

#include <QObject>
#include <QString>

namespace larkspire {

class NotchEngine;

class NotchExpansionChoreography : public QObject {
    Q_OBJECT
public:
    // `scheduler`, `engine` and `policy` must outlive the choreography.
    NotchExpansionChoreography(Scheduler& scheduler, NotchEngine& engine, const NotchInteractionPolicy& policy,
        NotchPresentationProvider presentation, QObject* parent = nullptr);

    // Expands the presented content after a short settling wait.
    void performActiveLiveActivityExpansion();
    // Expands the live activity with this id now, or as soon as it arrives.
    void expandActiveLiveActivity(const QString& id);
    void switchExpanded(const QString& id);
    void presentAboveCurrentContentWhileOpen(const QString& id);
    void handleActiveContentTap();

    // True from a request until its expansion has settled or the wait gave up.
    bool isExpansionPending() const { return expansionTask_.isPending(); }

private:
    void cancelExpansion();
    void waitForContent(const QString& id, int checksLeft);
    bool isLiveActivityInstalled(const QString& id) const;

    Scheduler& scheduler_;
    NotchEngine& engine_;
    const NotchInteractionPolicy& policy_;
    NotchPresentationProvider presentation_;
    DelayedTask expansionTask_;
};

} // namespace larkspire
