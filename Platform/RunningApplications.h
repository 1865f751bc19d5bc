#pragma once

// The running applications as the desktop's workspace sees them, by id: which
// is in front, which are hidden, and hiding and activating one. Where the
// desktop does not say (InactiveRunningApplications) none is in front and
// nothing changes.

#include <QString>

#include <optional>

namespace larkspire {

class RunningApplications {
public:
    virtual ~RunningApplications() = default;
    virtual std::optional<QString> frontmostApplication() = 0;
    virtual bool isHidden(const QString& applicationId) = 0;
    virtual void hide(const QString& applicationId) = 0;
    virtual void activate(const QString& applicationId) = 0;

protected:
    RunningApplications() = default;
    RunningApplications(const RunningApplications&) = default;
    RunningApplications& operator=(const RunningApplications&) = default;
};

class InactiveRunningApplications final : public RunningApplications {
public:
    std::optional<QString> frontmostApplication() override { return std::nullopt; }
    bool isHidden(const QString&) override { return false; }
    void hide(const QString&) override { }
    void activate(const QString&) override { }
};

} // namespace larkspire
