#pragma once

// The model of the Smart candidate's views: what a press on one of them asks
// for. The views hand back the position of the chosen action in the list
// they were given; the choice, the dismissal and the way to the home pages
// leave through the callbacks of the content that made this object.

#include "Core/Smart/CandidateAction.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace larkspire {

class NotificationCenter;

class SmartCandidateChoices final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the Smart candidate content")
public:
    SmartCandidateChoices(QList<CandidateAction> actions, std::function<void(const CandidateAction&)> onAction,
        std::function<void()> onDismiss, NotificationCenter* notifications);

    // An index outside the actions does nothing.
    Q_INVOKABLE void choose(int index);
    Q_INVOKABLE void dismiss();
    // Posts "LarkspireOpenHome", as the home button and the sideways swipe do.
    Q_INVOKABLE void openHome();

private:
    QList<CandidateAction> actions_;
    std::function<void(const CandidateAction&)> onAction_;
    std::function<void()> onDismiss_;
    NotificationCenter* notifications_;
};

} // namespace larkspire
