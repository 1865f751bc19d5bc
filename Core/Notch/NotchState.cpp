/*
 * Builds the engine's commands through named factories, the constructor being private. Show
 * commands carry an item and leave the stored id empty, hide and dismiss commands carry only an
 * id, and a collapse carries neither. id() evens out the difference for concerns().
 */
#include "Core/Notch/NotchState.h"

#include <utility>

namespace larkspire {

NotchState::NotchState(Kind kind, NotchContentPointer content, QString id, double duration)
    : kind_(kind), content_(std::move(content)), id_(std::move(id)), duration_(duration)
{
}

NotchState NotchState::showLiveActivity(NotchContentPointer item)
{
    return {Kind::showLiveActivity, std::move(item), {}, 0};
}

NotchState NotchState::hideLiveActivity(QString id)
{
    return {Kind::hideLiveActivity, nullptr, std::move(id), 0};
}

NotchState NotchState::dismissLiveActivity(QString id)
{
    return {Kind::dismissLiveActivity, nullptr, std::move(id), 0};
}

NotchState NotchState::showTemporaryNotification(NotchContentPointer item, double duration)
{
    return {Kind::showTemporaryNotification, std::move(item), {}, duration};
}

NotchState NotchState::hideTemporaryNotification(QString id)
{
    return {Kind::hideTemporaryNotification, nullptr, std::move(id), 0};
}

NotchState NotchState::collapseExpanded()
{
    return {Kind::collapseExpanded, nullptr, {}, 0};
}

// A show command asks its item at each call, so the two cannot disagree; one built with a null
// item reports an empty id.
QString NotchState::id() const
{
    return content_ ? content_->id() : id_;
}

bool NotchState::concerns(Kind kind, const QString& id) const
{
    // The parameter hides the method of the same name, hence the explicit this.
    return kind_ == kind && this->id() == id;
}

} // namespace larkspire
