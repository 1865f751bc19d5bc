#pragma once

// Keeps the update live activity in step with the updater: shown while an
// update is offered, hidden otherwise. The first value counts too, so a
// launch with nothing offered sends a hide. Main thread only.

#include <QObject>

#include <functional>
#include <optional>

namespace larkspire {

class NotchViewModel;
class SoftwareUpdater;

class SoftwareUpdateActivity : public QObject {
    Q_OBJECT
public:
    SoftwareUpdateActivity(SoftwareUpdater& updater, NotchViewModel& notch, std::function<void()> openUpdatePage,
        QObject* parent = nullptr);

private:
    void follow();

    SoftwareUpdater& updater_;
    NotchViewModel& notch_;
    std::function<void()> openUpdatePage_;
    // Only a change of the offer is sent: the updater announces every change at once.
    std::optional<bool> shownOffer_;
};

} // namespace larkspire
