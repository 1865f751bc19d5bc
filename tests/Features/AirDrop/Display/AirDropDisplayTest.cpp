/*
 * Launches the program on an X display and plays the part of another application that drags
 * something over the notch by the XDND protocol. Each move is checked from both sides: the answer
 * the drag source receives, and what the program's view model makes of it. Answers and animations
 * arrive later, so most checks poll. The display, the private system bus and the logind mock must
 * all be up before the program is launched.
 */
#include "App/AppContainer.h"
#include "App/Display/LaunchedNotchDelegate.h"
#include "Features/AirDrop/AirDropFeatureModule.h"
#include "Features/AirDrop/AirDropNotchViewModel.h"
#include "Platform/DragPasteboard.h"
#include "Platform/Linux/X11Connection.h"
#include "Support/LogindSessionMock.h"
#include "Support/PrivateSessionBus.h"
#include "Support/QuickItems.h"
#include "Support/TestDisplay.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

// Last: it brings Xlib and its macros.
#include "Support/XdndDropSource.h"

using namespace larkspire;
using namespace larkspire::testing;

namespace {

// The program on the test display, with logind on a bus of the test's own.
class AirDropDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
        ASSERT_TRUE(systemBus.isRunning());
        ASSERT_TRUE(logind.isRunning()) << "python3-dbusmock's logind template did not start";
        // The same session id as the mock's, and set before the launch so that the program finds
        // it in its environment.
        qputenv("XDG_SESSION_ID", "c5");
        // Done before the launch, so that the session is locked from the program's first look at
        // it.
        if (sessionStartsLocked) {
            ASSERT_TRUE(logind.setLockedHint(true));
        }
        ASSERT_TRUE(launched.launch());
    }
    // The environment is shared by the whole process, so the id is removed before another test
    // runs.
    void TearDown() override { qunsetenv("XDG_SESSION_ID"); }

    // Searches by type, because the launched program puts together its own list of modules and no
    // position can be counted on.
    AirDropNotchViewModel& airDrop()
    {
        for (const auto& module : launched.delegate().container().features().modules()) {
            if (auto* feature = dynamic_cast<AirDropFeatureModule*>(module.get())) {
                return *feature->viewModel();
            }
        }
        throw std::logic_error("the program has no AirDrop feature");
    }
    QQuickItem* find(const QString& name) { return findItem(launched.delegate().window()->contentItem(), name); }
    unsigned long target() { return static_cast<unsigned long>(launched.delegate().window()->winId()); }
    // Gives global coordinates, as a drag source needs them. dx shifts the point sideways from the
    // centre, so half the item's width gives the middle of its right edge.
    QPoint centreOf(QQuickItem* item, double dx = 0)
    {
        return item->mapToGlobal(QPointF(item->width() / 2 + dx, item->height() / 2)).toPoint();
    }
    // Asks the X server itself whether the window carries the mark of a drop target. The property
    // holds one 32-bit value, hence the four bytes; a missing property comes back with format 0
    // and counts as unmarked.
    bool isXdndAware()
    {
        xcb_connection_t* connection = X11Connection::qtConnection();
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection,
                xcb_get_property(connection, 0, static_cast<xcb_window_t>(target()), X11Connection::atom("XdndAware"),
                    XCB_ATOM_ATOM, 0, 1),
                nullptr),
            &std::free);
        return reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 4;
    }
    void forgetXdndAware()
    {
        xcb_connection_t* connection = X11Connection::qtConnection();
        xcb_delete_property(connection, static_cast<xcb_window_t>(target()), X11Connection::atom("XdndAware"));
        // xcb buffers its requests, so the deletion is sent off before the wait for it.
        xcb_flush(connection);
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return !isXdndAware(); }));
    }

    // The bus comes before the mock, which needs its address, and the program last, so that it is
    // destroyed while both are still there.
    PrivateSessionBus systemBus {PrivateSessionBus::Activation::desktop, {}, PrivateSessionBus::Address::systemBus};
    LogindSessionMock logind {systemBus.address(), QStringLiteral("c5")};
    LaunchedNotchDelegate launched;
    // Read in SetUp, so a derived fixture has to set it in its constructor.
    bool sessionStartsLocked = false;
};

// The program started in a locked session, so that it has no registration of its own to make until an unlock.
class AirDropDisplayTestInALockedSession : public AirDropDisplayTest {
protected:
    AirDropDisplayTestInALockedSession() { sessionStartsLocked = true; }
};

} // namespace

TEST_F(AirDropDisplayTest, AFileDragFindsEachZoneAndNoneInTheGap)
{
    XdndDropSource source({"file:///tmp/report.pdf"}, {"XdndActionCopy"});
    ASSERT_TRUE(source.isOpen());
    const std::optional<QRectF> notch = launched.delegate().activeNotchScreenRect();
    ASSERT_TRUE(notch.has_value());
    // XDND announces the source with an enter message before any position is sent.
    source.enter(target());
    source.moveTo(target(), notch->center().toPoint(), "XdndActionCopy");
    QQuickItem* airDropZone = nullptr;
    QQuickItem* trayZone = nullptr;
    ASSERT_TRUE(TestDisplay::waitUntil([&] {
        // Looked up anew on each poll, since the zones come into being as the notch opens. The
        // height limit leaves out an AirDrop zone that has barely begun to grow.
        airDropZone = find(QStringLiteral("airDropDropZone"));
        trayZone = find(QStringLiteral("trayDropZone"));
        return airDropZone != nullptr && trayZone != nullptr && airDropZone->height() > 80 && trayZone->isVisible();
    })) << "the combined zones open";
    EXPECT_TRUE(airDrop().isDraggingFile());
    // The corners and centres below are read from the items' geometry, so nothing may still be
    // moving.
    ASSERT_TRUE(waitUntilAtRest(airDropZone) && waitUntilAtRest(trayZone));
    QQuickItem* surface = find(QStringLiteral("notchSurface"));
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(waitUntilAtRest(surface));
    for (QQuickItem* zone : {airDropZone, trayZone}) {
        // Each rounded corner of the zone, a little inside its arc.
        const double in = 8;
        for (const QPointF corner : {QPointF(in, in), QPointF(zone->width() - in, in), QPointF(in, zone->height() - in),
                 QPointF(zone->width() - in, zone->height() - in)}) {
            EXPECT_TRUE(surface->contains(surface->mapFromItem(zone, corner)))
                << zone->objectName().toStdString() << " reaches past the notch's outline at " << corner.x() << ","
                << corner.y() << " of " << zone->width() << "x" << zone->height() << " in a notch of "
                << surface->width() << "x" << surface->height();
        }
    }

    source.moveTo(target(), centreOf(airDropZone), "XdndActionCopy");
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return airDrop().targetedDropTargetName() == u"airDrop"; }));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return source.status() && source.status()->accepted; }));

    // Halfway between the middle of the AirDrop zone's right edge and that of the tray zone's left
    // edge: with edges at x 200 and 212 the point is at 206.
    const QPoint gap
        = (centreOf(airDropZone, airDropZone->width() / 2) + centreOf(trayZone, -trayZone->width() / 2)) / 2;
    source.moveTo(target(), gap, "XdndActionCopy");
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return airDrop().targetedDropTargetName().isEmpty(); }));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return source.status() && !source.status()->accepted; }))
        << "no drop is offered in the gap";
    EXPECT_TRUE(airDrop().isDraggingFile()) << "though the drag is still over the notch";

    source.moveTo(target(), centreOf(trayZone), "XdndActionCopy");
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return airDrop().targetedDropTargetName() == u"tray"; }));
    EXPECT_TRUE(TestDisplay::waitUntil([&] {
        return find(QStringLiteral("trayDropZone"))->property("isTargeted").toBool();
    })) << "the tray's zone lights up";
}

TEST_F(AirDropDisplayTest, DragsOutOfTheTrayAndWebLinksAreRefused)
{
    const std::optional<QRectF> notch = launched.delegate().activeNotchScreenRect();
    ASSERT_TRUE(notch.has_value());
    {
        // The file is the same as in the accepted drag; what differs is the move action and the
        // tray's own item type. The block ends this source before the next one starts.
        XdndDropSource trayDrag({"file:///tmp/report.pdf"}, {"XdndActionMove"}, {DragPasteboard::fileTrayItemType});
        trayDrag.enter(target());
        trayDrag.moveTo(target(), notch->center().toPoint(), "XdndActionMove");
        // Waits for an answer of either kind first, so that a silent program is not taken for one
        // that refuses.
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return trayDrag.status().has_value(); }));
        EXPECT_FALSE(trayDrag.status()->accepted);
        EXPECT_FALSE(airDrop().isDraggingFile());
    }
    // Offers a copy, as the accepted drag does, but its URL is no local file.
    XdndDropSource webLink({"https://example.org/a.png"}, {"XdndActionCopy"});
    webLink.enter(target());
    webLink.moveTo(target(), notch->center().toPoint(), "XdndActionCopy");
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return webLink.status().has_value(); }));
    EXPECT_FALSE(webLink.status()->accepted);
    EXPECT_FALSE(airDrop().isDraggingFile());
}

TEST_F(AirDropDisplayTestInALockedSession, LogindsUnlockMarksTheNotchADropTargetAgain)
{
    ASSERT_TRUE(isXdndAware());
    // The window carries the mark even in a locked session, so it is taken away first; otherwise
    // the last check would pass without the unlock having done anything.
    forgetXdndAware();
    ASSERT_TRUE(logind.unlock());
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return isXdndAware(); }));
}
