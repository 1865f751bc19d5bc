/*
 * Wires the parts of the pointer handling together; the work itself is done in the members. The
 * input is built last because it is given the host and the swipe listener, and it is destroyed
 * first for the same reason.
 */
#include "App/NotchPointerInteraction.h"

#include "Platform/MotionPreferences.h"

#include <QCursor>

namespace larkspire {

// One closure captures this, so the object must stay at its address once built. The motion
// preferences are held by reference and must outlive it. Without judgesPointerByCrossings the host
// gets an empty function in place of the query.
NotchPointerInteraction::NotchPointerInteraction(Dependencies dependencies)
    : presence_(dependencies.window),
      host_({.viewModel = dependencies.viewModel,
          .settings = dependencies.settings,
          .notifications = dependencies.notifications,
          .reducesMotion = [&motion = dependencies.motion] { return motion.reduceMotion(); },
          .activeNotchScreenRect = dependencies.activeNotchScreenRect,
          .pointerLocation = [] { return QPointF(QCursor::pos()); },
          .isMenuOpen = dependencies.isMenuOpen,
          .mayPointerBeOverWindow = dependencies.judgesPointerByCrossings
              ? std::function<bool()>([this] { return presence_.mayBeOverWindow(); })
              : std::function<bool()>()}),
      swipeListener_(dependencies.viewModel),
      input_({.window = dependencies.window,
          .viewModel = dependencies.viewModel,
          .scheduler = dependencies.scheduler,
          .host = host_,
          .swipeListener = swipeListener_,
          .isOverAccessory = dependencies.isOverAccessory})
{
}

} // namespace larkspire
