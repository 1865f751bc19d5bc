#pragma once

// A greeting on the notch: a live activity of the feature's own kind, ranked
// by the feature's row of the priority table.

#include "Core/Notch/NotchContentPriority.h"
#include "Core/Notch/NotchContentProtocol.h"

namespace larkspire {

class GreetingViewModel;
class UserDefaults;

class GreetingNotchContent final : public NotchContentProtocol {
public:
    static const NotchContentPriority::Key priorityKey;
    static QString contentID() { return QStringLiteral("greeting.hello"); }
    static QUrl viewUrl() { return QUrl(QStringLiteral("qrc:/Larkspire/Tests/Greeting/Views/GreetingView.qml")); }

    GreetingNotchContent(GreetingViewModel& viewModel, const UserDefaults& defaults);

    QString id() const override { return contentID(); }
    int priority() const override;
    QSizeF size(double baseWidth, double baseHeight) const override { return {baseWidth + 80, baseHeight}; }
    NotchViewDescription makeView() const override;

private:
    GreetingViewModel& viewModel_;
    const UserDefaults& defaults_;
};

} // namespace larkspire
