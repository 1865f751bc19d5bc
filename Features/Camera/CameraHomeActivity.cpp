/*
 * Wraps a callback so that QML can invoke it; an empty one is skipped.
 */
#include "CameraHomeActivity.h"

namespace larkspire {

CameraHomeActivity::CameraHomeActivity(std::function<void()> present, QObject* parent)
    : QObject(parent), present_(std::move(present))
{
}

void CameraHomeActivity::present() const
{
    if (present_) {
        present_();
    }
}

} // namespace larkspire
