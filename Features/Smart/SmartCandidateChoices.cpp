/*
 * Turns presses in the Smart views into calls of the two callbacks or a posted notification, and a
 * press whose callback or notification centre is absent does nothing.
 */
#include "SmartCandidateChoices.h"

#include "Foundation/NotificationCenter.h"

namespace larkspire {

SmartCandidateChoices::SmartCandidateChoices(QList<CandidateAction> actions,
    std::function<void(const CandidateAction&)> onAction, std::function<void()> onDismiss,
    NotificationCenter* notifications)
    : actions_(std::move(actions)),
      onAction_(std::move(onAction)),
      onDismiss_(std::move(onDismiss)),
      notifications_(notifications)
{
}

void SmartCandidateChoices::choose(int index)
{
    // With three actions 0, 1 and 2 pass, while -1 and 3 are dropped before at() could assert on
    // them.
    if (index >= 0 && index < actions_.size() && onAction_) {
        onAction_(actions_.at(index));
    }
}

void SmartCandidateChoices::dismiss()
{
    if (onDismiss_) {
        onDismiss_();
    }
}

void SmartCandidateChoices::openHome()
{
    if (notifications_) {
        notifications_->post(QStringLiteral("LarkspireOpenHome"));
    }
}

} // namespace larkspire
