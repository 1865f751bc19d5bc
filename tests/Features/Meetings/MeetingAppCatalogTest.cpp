/*
 * Checks how a recording program becomes a named meeting app and which of several apps stands for
 * the call. identifier() turns a Linux executable into the identifier used by the tables, app()
 * turns that into a name and kind or into nothing for programs that never count, and primary()
 * picks one app from a list.
 */
#include "Features/Meetings/MeetingAppCatalog.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using Kind = MeetingApp::Kind;

struct AppCase {
    const char* identifier;
    // Null stands for a process without a name; an unknown app then shows its identifier instead.
    const char* name;
    std::optional<MeetingApp> expected;
};

MeetingApp app(const char* identifier, const char* name, Kind kind)
{
    return {QString::fromUtf8(identifier), QString::fromUtf8(name), kind};
}

class MeetingAppCatalogAppTest : public ::testing::TestWithParam<AppCase> { };

TEST_P(MeetingAppCatalogAppTest, NamesTheProcess)
{
    const AppCase& c = GetParam();
    EXPECT_EQ(MeetingAppCatalog::app(QString::fromUtf8(c.identifier), c.name ? QString::fromUtf8(c.name) : QString()),
        c.expected);
}

// The table's name wins over the process's own, so "zoom" becomes "Zoom", while an unknown program
// such as Audacity keeps the name it came with. A browser's identifier matches as a prefix only up
// to a dot: com.google.Chrome.helper is Chrome, com.google.Chromeish is not.
INSTANTIATE_TEST_SUITE_P(Tables, MeetingAppCatalogAppTest,
    ::testing::Values(AppCase {"com.tamberlowen.Larkspire", nullptr, std::nullopt},
        AppCase {"com.apple.DictationIM", "Dictation", std::nullopt},
        AppCase {"com.apple.systempreferences", nullptr, std::nullopt},
        AppCase {"us.zoom.xos", "zoom", app("us.zoom.xos", "Zoom", Kind::call)},
        // Call applications match only exactly.
        AppCase {"us.zoom.xos.helper", nullptr, app("us.zoom.xos.helper", "us.zoom.xos.helper", Kind::other)},
        AppCase {"org.mozilla.firefox", nullptr, app("org.mozilla.firefox", "Firefox", Kind::browser)},
        // A helper of a browser is the browser; the longest identifier wins.
        AppCase {"com.google.Chrome.helper", nullptr, app("com.google.Chrome", "Google Chrome", Kind::browser)},
        AppCase {"com.google.Chrome.canary.helper", nullptr,
            app("com.google.Chrome.canary", "Chrome Canary", Kind::browser)},
        AppCase {"com.google.Chromeish", nullptr, app("com.google.Chromeish", "com.google.Chromeish", Kind::other)},
        AppCase {"audacity", "Audacity", app("audacity", "Audacity", Kind::other)}));

TEST(MeetingAppCatalogTest, ExecutablesMapToTheTablesIdentifiers)
{
    EXPECT_EQ(MeetingAppCatalog::identifier(QStringLiteral("firefox-esr")), QStringLiteral("org.mozilla.firefox"));
    EXPECT_EQ(
        MeetingAppCatalog::identifier(QStringLiteral("telegram-desktop")), QStringLiteral("com.tdesktop.Telegram"));
    // An executable without an entry passes through unchanged.
    EXPECT_EQ(MeetingAppCatalog::identifier(QStringLiteral("audacity")), QStringLiteral("audacity"));
    // The desktop's sound panels never count.
    for (const char* panel : {"pavucontrol", "gnome-control-center"}) {
        EXPECT_EQ(MeetingAppCatalog::app(MeetingAppCatalog::identifier(QString::fromUtf8(panel))), std::nullopt);
    }
    EXPECT_EQ(MeetingAppCatalog::desktopFileIds(app("org.mozilla.firefox", "Firefox", Kind::browser)).first(),
        QStringLiteral("firefox-esr"));
}

TEST(MeetingAppCatalogTest, ThePrimaryAppIsTheFirstOfTheHighestKind)
{
    const MeetingApp zoom = app("us.zoom.xos", "Zoom", Kind::call);
    const MeetingApp telegram = app("com.tdesktop.Telegram", "Telegram", Kind::call);
    const MeetingApp firefox = app("org.mozilla.firefox", "Firefox", Kind::browser);
    const MeetingApp audacity = app("audacity", "Audacity", Kind::other);
    const MeetingApp recorder = app("arecord", "arecord", Kind::other);
    EXPECT_EQ(MeetingAppCatalog::primary({}, true), std::nullopt);
    // Kind decides before position: the call application wins from either place in the list.
    EXPECT_EQ(MeetingAppCatalog::primary({firefox, zoom}, false), zoom);
    EXPECT_EQ(MeetingAppCatalog::primary({zoom, firefox}, false), zoom);
    // Within one kind the earlier entry wins, so the order of the list matters.
    EXPECT_EQ(MeetingAppCatalog::primary({telegram, zoom}, false), telegram);
    // The flag only admits apps of kind other. Even when they are admitted, a browser later in the
    // list still beats them.
    EXPECT_EQ(MeetingAppCatalog::primary({audacity, recorder}, false), std::nullopt);
    EXPECT_EQ(MeetingAppCatalog::primary({audacity, recorder}, true), audacity);
    EXPECT_EQ(MeetingAppCatalog::primary({audacity, firefox}, true), firefox);
}

} // namespace
} // namespace larkspire
