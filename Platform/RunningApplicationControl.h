#pragma once

// Which running application is in front and which are hidden, by id, and hiding
// and activating one, as the desktop's workspace does it. Where the desktop does
// not say (InactiveRunningApplicationControl) none is in front and nothing
// changes.

#include <QString>

#include <optional>

namespace larkspire {

class RunningApplicationControl {
public:
    virtual ~RunningApplicationControl() = default;
    virtual std::optional<QString> frontmostApplication() = 0;
    virtual bool isHidden(const QString& applicationId) = 0;
    virtual void hide(const QString& applicationId) = 0;
    virtual void activate(const QString& applicationId) = 0;

protected:
    RunningApplicationControl() = default;
    RunningApplicationControl(const RunningApplicationControl&) = default;
    RunningApplicationControl& operator=(const RunningApplicationControl&) = default;
};

class InactiveRunningApplicationControl final : public RunningApplicationControl {
public:
    std::optional<QString> frontmostApplication() override { return std::nullopt; }
    bool isHidden(const QString&) override { return false; }
    void hide(const QString&) override { }
    void activate(const QString&) override { }
};

} // namespace larkspire
