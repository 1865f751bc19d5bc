#pragma once

// The live activity "nowPlaying": its sizes, corner radii, priority and
// behaviour, and the compact and expanded players over the presentation it is
// given. Its window link opens the playing application while the view model
// can open it.

#include "Core/Notch/FixedOutlineNotchContent.h"

#include <QPointer>

namespace larkspire {

class NowPlayingNotchPresentation;
class UserDefaults;

class NowPlayingNotchContent final : public FixedOutlineNotchContent {
public:
    static QString contentID() { return QStringLiteral("nowPlaying"); }

    NowPlayingNotchContent(NowPlayingNotchPresentation& presentation, const UserDefaults& defaults);

    QString id() const override { return contentID(); }
    int priority() const override;
    std::function<void()> windowLink() const override;
    NotchViewDescription makeView() const override;
    NotchViewDescription makeExpandedView() const override;

private:
    QPointer<NowPlayingNotchPresentation> presentation_;
    const UserDefaults& defaults_;
};

} // namespace larkspire
