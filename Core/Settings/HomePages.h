#pragma once

// The catalogue of the home pages the expanded notch pages through, in
// declaration order, each stored and exchanged by its raw value (the case
// name): its title and subtitle (text keys; eight pages use their English
// text as the key), its symbol and its tint (a named colour). What a page
// shows belongs to its feature. Also the pager's two appearance choices.

#include "Core/Notch/RawValueEnum.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace larkspire {

enum class HomePages {
    mediaPlayer,
    fileShelf,
    camera,
    localTimer,
    vpn,
    systemStats,
    fileConverter,
    developerTools,
    reminders,
    weather,
    revenue,
    traffic,
    aiUsage,
    inbox,
};

template <> struct RawValueCases<HomePages> {
    static constexpr std::array cases {
        RawValueCase {HomePages::mediaPlayer, u"mediaPlayer"},
        RawValueCase {HomePages::fileShelf, u"fileShelf"},
        RawValueCase {HomePages::camera, u"camera"},
        RawValueCase {HomePages::localTimer, u"localTimer"},
        RawValueCase {HomePages::vpn, u"vpn"},
        RawValueCase {HomePages::systemStats, u"systemStats"},
        RawValueCase {HomePages::fileConverter, u"fileConverter"},
        RawValueCase {HomePages::developerTools, u"developerTools"},
        RawValueCase {HomePages::reminders, u"reminders"},
        RawValueCase {HomePages::weather, u"weather"},
        RawValueCase {HomePages::revenue, u"revenue"},
        RawValueCase {HomePages::traffic, u"traffic"},
        RawValueCase {HomePages::aiUsage, u"aiUsage"},
        RawValueCase {HomePages::inbox, u"inbox"},
    };
};

struct HomePageLook {
    QString title;
    QString subtitle;
    QString icon;
    QString tint;
};

// Every page in declaration order.
QList<HomePages> allHomePages();
HomePageLook homePageLook(HomePages page);

// Raw values in the list's order, and back: names of no page are skipped, and
// a page named again keeps its first place.
QStringList homePageRawValues(const QList<HomePages>& pages);
QList<HomePages> homePagesFromRawValues(const QStringList& names);

enum class HomePageIndicatorSize { small, medium, large };
template <> struct RawValueCases<HomePageIndicatorSize> {
    static constexpr std::array cases {
        RawValueCase {HomePageIndicatorSize::small, u"small"},
        RawValueCase {HomePageIndicatorSize::medium, u"medium"},
        RawValueCase {HomePageIndicatorSize::large, u"large"},
    };
};

enum class HomePageScrollAxis { horizontal, vertical };
template <> struct RawValueCases<HomePageScrollAxis> {
    static constexpr std::array cases {
        RawValueCase {HomePageScrollAxis::horizontal, u"horizontal"},
        RawValueCase {HomePageScrollAxis::vertical, u"vertical"},
    };
};

} // namespace larkspire
