#pragma once

// The lock activity "lockScreen": a lock glyph at the leading edge of the
// widened notch and, in the enlarged style, the word at the trailing edge,
// both following the lock-screen manager's flags. Its priority is fixed above
// every reorderable one.

#include "LockScreenStyles.h"

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"

#include <QPointer>

namespace larkspire {

class LockScreenManager;

class LockScreenNotchContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    static QString contentID() { return QStringLiteral("lockScreen"); }
    static constexpr int fixedPriority = 10003;

    LockScreenNotchContent(QString id, LockScreenManager& manager, LockScreenStyle style);

    QString id() const override { return id_; }
    LockScreenStyle style() const { return style_; }
    int priority() const override { return fixedPriority; }
    QSizeF size(double baseWidth, double baseHeight) const override;
    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override;
    NotchViewDescription makeView() const override;
    // The one live activity a locked screen lets expand.
    bool expandsWhileLocked() const override { return true; }

private:
    QString id_;
    QPointer<LockScreenManager> manager_;
    LockScreenStyle style_;
};

} // namespace larkspire
