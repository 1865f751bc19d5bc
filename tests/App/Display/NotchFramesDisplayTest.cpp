#include "App/AppDelegate.h"
#include "App/Display/LaunchedNotchDelegate.h"
#include "App/Display/UnchangedFrameCounter.h"
#include "App/Display/WaitUntilStill.h"
#include "App/WindowFrameCounter.h"
#include "Core/Notch/NotchViewModel.h"
#include "Features/FileTray/FileTrayFeatureModule.h"
#include "Features/FileTray/FileTrayViewModel.h"
#include "Shared/UIKit/ShapeOverflowWatch.h"

#include "Support/MprisTestPlayer.h"
#include "Support/NotificationServer.h"
#include "Support/QuickItems.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestDisplay.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

// Last: it brings Xlib and its macros.
#include "Support/ScreenPixels.h"

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;
using namespace Qt::StringLiterals;

bool xdotool(const QStringList& arguments)
{
    return TestDisplay::run(u"xdotool"_s, arguments);
}

// The frames the real notch window draws, counted as it draws them.
class NotchFramesDisplayTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason(); }

    bool launch()
    {
        if (!launched.launch()) {
            return false;
        }
        delegate = &launched.delegate();
        counter = std::make_unique<WindowFrameCounter>(delegate->window());
        return true;
    }

    NotchViewModel& viewModel() { return delegate->container().notchViewModel(); }

    QString liveActivityID()
    {
        const NotchContentPointer& content = viewModel().notchModel().liveActivityContent;
        return content ? content->id() : QString();
    }

    FileTrayViewModel* tray()
    {
        for (const auto& module : delegate->container().features().modules()) {
            if (const auto* fileTray = dynamic_cast<const FileTrayFeatureModule*>(module.get())) {
                return fileTray->viewModel();
            }
        }
        return nullptr;
    }

    bool waitUntilStill(int stillMilliseconds, int withinMilliseconds)
    {
        return larkspire::waitUntilStill(*counter, stillMilliseconds, withinMilliseconds);
    }

    // What still moves in the notch: its outline until it has the size the notch asks for, each
    // property a Behavior eases (the outline's size and radii) until it has reached its target, and
    // each running animation in the window (a row's rise, the notch's fade in).
    QStringList stillMoving()
    {
        QStringList moving;
        const QQuickItem* body = testing::findItem(delegate->window()->contentItem(), QStringLiteral("notchBody"));
        if (body == nullptr || body->size() != viewModel().interactiveNotchSize()) {
            moving.append(QStringLiteral("the outline"));
        }
        for (const QObject* object : delegate->window()->contentItem()->findChildren<QObject*>()) {
            if (object->inherits("QQuickBehavior")) {
                const auto eased = object->property("targetProperty").value<QQmlProperty>();
                // A Behavior that never eased a change has no target.
                const QVariant target = object->property("targetValue");
                if (object->property("enabled").toBool() && eased.isValid() && target.isValid()
                    && eased.read() != target) {
                    moving.append(QStringLiteral("%1.%2: %3 towards %4")
                            .arg(QString::fromLatin1(eased.object()->metaObject()->className()), eased.name(),
                                eased.read().toString(), object->property("targetValue").toString()));
                }
            } else if (object->inherits("QQuickAbstractAnimation") && object->property("running").toBool()
                && !object->property("paused").toBool()) {
                moving.append(QString::fromLatin1(object->metaObject()->className()));
            }
        }
        return moving;
    }

    // The program, started with dunst as the desktop's notification server, catching its banners
    // from the start (as for a user who switched that on before).
    bool launchCatchingBanners(testing::NotificationServer& dunst)
    {
        if (!dunst.start()) {
            ADD_FAILURE() << "dunst did not come up";
            return false;
        }
        QFile defaults(launched.file(QStringLiteral("defaults.json")));
        if (!defaults.open(QIODevice::WriteOnly)) {
            return false;
        }
        defaults.write(
            R"({"version":1,"values":{"settings.notifications.system.enabled":{"type":"bool","value":true}}})");
        defaults.close();
        return launch();
    }

    bool bannerShown()
    {
        bool shown = false;
        testing::forEachShownItem(delegate->window()->contentItem(),
            [&](QQuickItem* item) { shown = shown || item->objectName() == u"systemNotificationRow"; });
        return shown;
    }

    // Sends a notification until the notch shows it as a banner.
    bool catchBanner(testing::NotificationServer& dunst)
    {
        return TestDisplay::waitUntil(
            [&] {
                // Until the program watches the server, a banner passes it by: sent again until one is caught.
                if (!bannerShown()) {
                    dunst.notifySend({QStringLiteral("-a"), QStringLiteral("Firefox"), QStringLiteral("A Title"),
                        QStringLiteral("The body of the notification")});
                }
                return TestDisplay::waitUntil([&] { return bannerShown(); }, 1000);
            },
            15000);
    }

    // The frames a second the window draws over the next `milliseconds`.
    double framesPerSecondOver(int milliseconds)
    {
        counter->reset();
        QElapsedTimer period;
        period.start();
        TestDisplay::waitUntil([&] { return period.elapsed() >= milliseconds; }, milliseconds + 1000);
        return 1000.0 * counter->frames() / double(period.elapsed());
    }

    testing::LaunchedNotchDelegate launched;
    AppDelegate* delegate = nullptr;
    std::unique_ptr<WindowFrameCounter> counter;
};

// With a file in the tray and the player paused, once the notch has settled
// nothing in it changes, and it draws nothing: not a frame in 3 s.
TEST_F(NotchFramesDisplayTest, AStillNotchWithAFullTrayAndAPausedPlayerDrawsNothing)
{
    testing::MprisTestPlayer player(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"),
        {{QStringLiteral("First Song"), QStringLiteral("Some Artist"), QStringLiteral("An Album"), 600}});
    ASSERT_TRUE(player.waitUntilOnBus());
    ASSERT_TRUE(launch());
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return liveActivityID() == u"nowPlaying"; }, 10000))
        << liveActivityID().toStdString();
    FileTrayViewModel* fileTray = tray();
    ASSERT_NE(fileTray, nullptr);
    testing::TemporaryFolder files;
    const QString report = files.file(QStringLiteral("report.txt"));
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    fileTray->add({QUrl::fromLocalFile(report)});
    player.playerctl({QStringLiteral("pause")});
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return player.playerctl({QStringLiteral("status")}) == u"Paused"; }));

    // Settled: the paused player has made way for the tray, and what that brought has come and gone.
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return liveActivityID() == u"tray.active"; }, 15000))
        << liveActivityID().toStdString();
    ASSERT_TRUE(waitUntilStill(1500, 30000)) << "the notch keeps drawing, " << counter->frames() << " frames so far";
    counter->reset();
    const QDeadlineTimer threeSeconds(3000);
    TestDisplay::waitUntil([&] { return threeSeconds.hasExpired(); }, 4000);
    EXPECT_EQ(counter->frames(), 0) << "shown: " << liveActivityID().toStdString();
    fileTray->removeAll();
}

// A banner caught from the desktop's notification server rises into the notch
// and rests there: once its entrance is over nothing in it moves, and the notch
// draws nothing while it rests (the row's icon is cut through a layer of its
// own, inside the layer its fade goes through, inside the notch content's).
TEST_F(NotchFramesDisplayTest, ARestingBannerDrawsNothingAfterItsEntrance)
{
    testing::NotificationServer dunst(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));
    ASSERT_TRUE(launchCatchingBanners(dunst));
    ASSERT_TRUE(catchBanner(dunst));

    // Its entrance: the notch grows, the row rises in, blurred and faded, and comes into focus.
    QStringList moving;
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return (moving = stillMoving()).isEmpty(); }, 30000))
        << "the entrance never ended, " << counter->frames()
        << " frames so far, moving: " << moving.join(u", ").toStdString();
    // Then, under the software renderer, its layers draw their last change once more, a frame for each
    // level of nesting, and stop.
    ASSERT_TRUE(waitUntilStill(700, 10000))
        << "the notch keeps drawing after its entrance, " << counter->frames() << " frames so far";
    counter->reset();
    const QDeadlineTimer twoSeconds(2000);
    TestDisplay::waitUntil([&] { return twoSeconds.hasExpired(); }, 3000);
    ASSERT_TRUE(bannerShown()) << "the banner left before it had rested";
    // The frame of the entrance's last step may come after its end, and the row's time may turn to the
    // next minute meanwhile.
    EXPECT_LE(counter->frames(), 2) << "shown: " << liveActivityID().toStdString();
}

// While music plays in the compact notch, its equaliser's bars step 24 times a
// second and the notch draws each step in one frame: between 20 and 26 frames a
// second. Nothing of the player reaches outside the notch's outline, so the
// content is drawn straight into the window, not masked through a layer of its
// own (which would be drawn whole at every step, and under a renderer other
// than the software one in a frame more after each).
TEST_F(NotchFramesDisplayTest, WhileMusicPlaysCompactTheNotchDrawsAFrameForEachStepOfTheBars)
{
    testing::MprisTestPlayer player(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"),
        {{QStringLiteral("First Song"), QStringLiteral("Some Artist"), QStringLiteral("An Album"), 600}});
    ASSERT_TRUE(player.waitUntilOnBus());
    ASSERT_TRUE(launch());
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return liveActivityID() == u"nowPlaying"; }, 10000))
        << liveActivityID().toStdString();
    ASSERT_FALSE(viewModel().isDisplayingExpandedLiveActivity());
    // The shown equaliser's bars move.
    ASSERT_TRUE(TestDisplay::waitUntil(
        [&] {
            bool moving = false;
            testing::forEachShownItem(delegate->window()->contentItem(), [&](QQuickItem* item) {
                const auto* bars
                    = item->findChild<QObject*>(QStringLiteral("equalizerTimer"), Qt::FindDirectChildrenOnly);
                moving = moving || (bars != nullptr && bars->property("running").toBool());
            });
            return moving;
        },
        10000));

    // Settled: the player's entrance has come and gone (its blur, masked to the outline, too), and only the
    // bars move.
    auto* overflow = qobject_cast<ShapeOverflowWatch*>(
        testing::findItem(delegate->window()->contentItem(), QStringLiteral("notchContentOverflow")));
    ASSERT_NE(overflow, nullptr);
    double settled = 0;
    EXPECT_TRUE(TestDisplay::waitUntil(
        [&] {
            settled = framesPerSecondOver(1000);
            return settled <= 26 && !overflow->overflows();
        },
        20000))
        << settled << " frames a second, the content " << (overflow->overflows() ? "masked" : "not masked");
    int overflowChanges = 0;
    const QMetaObject::Connection counting
        = QObject::connect(overflow, &ShapeOverflowWatch::overflowsChanged, overflow, [&] { ++overflowChanges; });
    const double perSecond = framesPerSecondOver(3000);
    EXPECT_GE(perSecond, 20);
    EXPECT_LE(perSecond, 26);
    EXPECT_EQ(overflowChanges, 0) << "the content was masked while the bars moved";
    QObject::disconnect(counting);
    EXPECT_EQ(liveActivityID(), u"nowPlaying");
    EXPECT_FALSE(viewModel().isDisplayingExpandedLiveActivity());
}

// The home pages as a user turns them: opened by resting the pointer on the
// idle notch, then turned with the wheel page after page, to the last and back.
// On the black notch the pager's rounded corners are covered in black rather
// than masked, so the pages are never drawn through a layer of the pager's
// own (which would be drawn whole at every step of their motion), no frame
// brings nothing new, and at rest on every page the corners show the notch's
// black, cut round as before.
TEST_F(NotchFramesDisplayTest, TurningTheHomePagesWithTheWheelDrawsThemWithoutALayerOfThePagersOwn)
{
    testing::ScreenPixels screen;
    ASSERT_TRUE(screen.isOpen());
    ASSERT_TRUE(launch());
    const QPoint notch = delegate->activeNotchScreenRect().value_or(QRectF()).center().toPoint();
    ASSERT_TRUE(xdotool({u"mousemove"_s, QString::number(notch.x()), QString::number(notch.y())}));
    ASSERT_TRUE(TestDisplay::waitUntil(
        [&] { return viewModel().isDisplayingExpandedLiveActivity() && liveActivityID() == u"home.active"; }, 15000))
        << liveActivityID().toStdString();
    QQuickItem* const root = delegate->window()->contentItem();
    QQuickItem* pager = nullptr;
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return (pager = testing::findItem(root, u"homePagePager"_s)); }));
    QQuickItem* frame = testing::findItem(pager, u"homePageFrame"_s);
    ASSERT_NE(frame, nullptr);
    QQuickItem* pagerLayer = testing::findItem(frame, u"scrollFadeSoftwareLayer"_s);
    ASSERT_NE(pagerLayer, nullptr);
    EXPECT_FALSE(testing::findItems(frame, u"homePageCornerCover"_s).isEmpty());
    // The pointer stays on the open pages, where the wheel turns them.
    const QPoint onPages = frame->mapToGlobal(QPointF(frame->width() / 2, frame->height() / 2)).toPoint();
    ASSERT_TRUE(xdotool({u"mousemove"_s, QString::number(onPages.x()), QString::number(onPages.y())}));
    ASSERT_TRUE(waitUntilStill(1000, 30000)) << "the open pages keep drawing, " << counter->frames() << " frames";

    QStringList layered;
    const auto noteLayer = [&] {
        if (pagerLayer->isVisible()) {
            layered.append(pager->property("currentPage").toString());
        }
    };
    noteLayer();
    const QMetaObject::Connection watching
        = QObject::connect(delegate->window(), &QQuickWindow::afterAnimating, pagerLayer, noteLayer);
    // 2 points inside each corner of the frame, where the rounding cuts the pages.
    const auto cornerColours = [&] {
        const QPointF inset(2, 2);
        QList<std::optional<QRgb>> colours;
        for (const QPointF corner : {QPointF(0, 0) + inset, QPointF(frame->width(), 0) + QPointF(-inset.x(), inset.y()),
                 QPointF(0, frame->height()) + QPointF(inset.x(), -inset.y()),
                 QPointF(frame->width(), frame->height()) - inset}) {
            colours.append(screen.at(frame->mapToGlobal(corner).toPoint()));
        }
        return colours;
    };
    const QList<std::optional<QRgb>> black(4, qRgb(0, 0, 0));
    const UnchangedFrameCounter unchanged(delegate->window());
    const QStringList pages = pager->property("pages").toStringList();
    ASSERT_GE(pages.size(), 3);
    QStringList uncut;
    int frames = 0;
    for (const bool forward : {true, false}) {
        for (qsizetype step = 1; step < pages.size(); ++step) {
            const QString before = pager->property("currentPage").toString();
            const auto stepped = [&] { return pager->property("currentPage").toString() != before; };
            // A click within the wheel's pause after the last step is let pass: given again.
            for (int tries = 0; tries < 5 && !stepped(); ++tries) {
                ASSERT_TRUE(xdotool({u"click"_s, forward ? u"5"_s : u"4"_s}));
                TestDisplay::waitUntil(stepped, 1000);
            }
            ASSERT_TRUE(stepped()) << "the wheel turns on from " << before.toStdString();
            counter->reset();
            ASSERT_TRUE(waitUntilStill(700, 15000)) << "the page change never came to rest";
            frames += counter->frames();
            if (cornerColours() != black) {
                uncut.append(pager->property("currentPage").toString());
            }
        }
    }
    QObject::disconnect(watching);
    EXPECT_TRUE(layered.isEmpty()) << "drawn through the pager's layer on " << layered.join(u", "_s).toStdString();
    EXPECT_TRUE(uncut.isEmpty()) << "corners not cut on " << uncut.join(u", "_s).toStdString();
    // Each page change is drawn as a motion of some dozen frames, never as frames that bring nothing new.
    EXPECT_GE(frames, 5 * (pages.size() - 1));
    EXPECT_LE(unchanged.unchanged() * 8, frames) << unchanged.unchanged() << " of " << frames << " frames";
}

// The second drawing of a step comes from the software render loop alone.
class NotchFramesSoftwareOnlyDisplayTest : public NotchFramesDisplayTest { };

// A banner's entrance grows the notch and brings its row in: the notch draws
// each step of that motion once, never a second frame in which nothing changed.
TEST_F(NotchFramesSoftwareOnlyDisplayTest, ABannerComesInWithOneFrameForEachStepOfItsMotion)
{
    testing::NotificationServer dunst(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));
    ASSERT_TRUE(launchCatchingBanners(dunst));
    ASSERT_TRUE(waitUntilStill(1000, 15000)) << "the notch keeps drawing before any banner";
    const UnchangedFrameCounter unchanged(delegate->window());
    const int before = counter->frames();
    ASSERT_TRUE(catchBanner(dunst));
    EXPECT_TRUE(waitUntilStill(700, 15000))
        << "the notch keeps drawing, " << counter->frames() - before << " frames so far";
    const int frames = counter->frames() - before;
    // The entrance is a few dozen steps.
    EXPECT_GE(frames, 10);
    // A change that comes as a frame is made (the row's time, the server's answer) may bring one more.
    EXPECT_LE(unchanged.unchanged() * 8, frames)
        << unchanged.unchanged() << " of " << frames << " frames brought nothing new";
}

} // namespace
} // namespace larkspire
