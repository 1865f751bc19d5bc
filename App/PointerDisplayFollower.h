#pragma once

// Polls which display the pointer is on, every 0.5 s, so that the notch can
// follow the pointer from screen to screen. The callback answers whether it
// moved the notch; a refusal (while an expanded activity is shown) is asked
// again at the next poll.

#include "Foundation/Scheduler.h"

#include <QObject>

#include <functional>
#include <optional>

namespace larkspire {

class ScreenProvider;

class PointerDisplayFollower : public QObject {
    Q_OBJECT
public:
    static constexpr double pollInterval = 0.5;

    PointerDisplayFollower(ScreenProvider& screens, Scheduler& scheduler, QObject* parent = nullptr);

    void start(std::function<bool()> onDisplayChange);
    void stop();
    bool isRunning() const { return timer_.isPending(); }

private:
    std::optional<quint32> displayUnderPointer() const;
    void scheduleNextCheck();
    void check();

    ScreenProvider& screens_;
    Scheduler& scheduler_;
    DelayedTask timer_;
    std::optional<quint32> lastDisplayID_;
    std::function<bool()> onDisplayChange_;
};

} // namespace larkspire
