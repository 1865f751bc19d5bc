/*
 * Plays the source of X drags and checks what the pasteboard makes of them: a change count that
 * goes up by one for each new drag, and an offer worked out from the types of the current one. The
 * types come from a list the source publishes or, without one, from asking the source for its
 * targets. Further tests cover huge, malformed and missing answers, and changes that pile up while
 * nobody asks.
 */
#include "Platform/Linux/X11DragPasteboard.h"

#include "Support/TestDisplay.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

#include <sys/ioctl.h>

// Last: it brings Xlib and its macros.
#include "Support/XdndDragSource.h"

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;

class X11DragPasteboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
        ASSERT_TRUE(source.isOpen());
    }

    testing::XdndDragSource source;
    X11DragPasteboard pasteboard;
};

TEST_F(X11DragPasteboardTest, EachNewDragCountsAndItsOfferedTypesAreRead)
{
    const qint64 before = pasteboard.changeCount();
    // Looking twice with no drag between gives the same number: reading the count does not change
    // it.
    EXPECT_EQ(pasteboard.changeCount(), before);

    // The URI list comes last of four types, so it is found only if reading goes on past the
    // others.
    source.beginDrag({"text/plain", "UTF8_STRING", "x-special/gnome-copied-files", "text/uri-list"});
    EXPECT_EQ(pasteboard.changeCount(), before + 1);
    EXPECT_EQ(pasteboard.currentOffer(), (DragPasteboard::Offer {.hasFileURLs = true, .isFileTrayLocalDrag = false}));

    source.beginDrag({"text/plain", "text/html"});
    EXPECT_EQ(pasteboard.changeCount(), before + 2);
    EXPECT_EQ(pasteboard.currentOffer(), DragPasteboard::Offer {});

    // The tray's own type adds its flag and leaves hasFileURLs set.
    source.beginDrag({"text/uri-list", DragPasteboard::fileTrayItemType});
    EXPECT_EQ(pasteboard.currentOffer(), (DragPasteboard::Offer {.hasFileURLs = true, .isFileTrayLocalDrag = true}));

    source.beginDrag({"image/png", "text/plain"});
    EXPECT_EQ(pasteboard.currentOffer(), (DragPasteboard::Offer {.hasPNGImage = true}));
    source.beginDrag({"image/tiff"});
    EXPECT_EQ(pasteboard.currentOffer(), (DragPasteboard::Offer {.hasTIFFImage = true}));
}

TEST_F(X11DragPasteboardTest, ASourceWithoutATypeListIsAskedForItsTargets)
{
    const qint64 before = pasteboard.changeCount();
    source.beginDragWithoutTypeList();
    // The answer comes from a thread of its own, because currentOffer() keeps this one waiting for
    // it.
    std::thread answering = source.answerTargets({"text/uri-list", "text/plain"});
    EXPECT_EQ(pasteboard.currentOffer(), (DragPasteboard::Offer {.hasFileURLs = true, .isFileTrayLocalDrag = false}));
    answering.join();
    EXPECT_EQ(pasteboard.changeCount(), before + 1);

    // A source that does not answer offers nothing, after a short wait.
    source.beginDragWithoutTypeList();
    // The drag before this one offered files, so an empty offer also shows that its types were not
    // kept.
    EXPECT_EQ(pasteboard.currentOffer(), DragPasteboard::Offer {});
}

TEST_F(X11DragPasteboardTest, AnOversizedListOfTargetsIsReadInPartAndDeletedWhole)
{
    source.beginDragWithoutTypeList();
    // A hundred times the types that are read.
    std::thread answering = source.answerTargets({"text/plain", "text/uri-list"}, 100'000);
    EXPECT_EQ(pasteboard.currentOffer(), (DragPasteboard::Offer {.hasFileURLs = true, .isFileTrayLocalDrag = false}));
    answering.join();
    // The X server deletes a property on reading only when the read reaches its end, so a list
    // read in part has to be deleted separately.
    EXPECT_FALSE(source.answerIsStillThere());
}

// The sockets of this process, to find the one the pasteboard opens.
QSet<QString> openSockets()
{
    QSet<QString> sockets;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& name : descriptors.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(descriptors.filePath(name)).symLinkTarget().contains(QLatin1String("socket:"))) {
            sockets.insert(name);
        }
    }
    return sockets;
}

TEST_F(X11DragPasteboardTest, OtherClientsChangesAreReadAsTheyComeNotOnlyAtTheNextLook)
{
    // Taken before the pasteboard is first used: its connection opens during the first
    // changeCount(), and the difference of the two sets is that one socket. An earlier call to the
    // pasteboard would leave the difference empty.
    const QSet<QString> before = openSockets();
    const qint64 start = pasteboard.changeCount();
    const QSet<QString> opened = openSockets() - before;
    ASSERT_EQ(opened.size(), 1);
    const int connection = opened.begin()->toInt();

    source.takeSelectionRepeatedly(20000);
    // FIONREAD gives the bytes that wait unread on the socket. The wait makes no call to the
    // pasteboard, so reaching zero means the events are read without one.
    EXPECT_TRUE(TestDisplay::waitUntil([&] {
        int unread = 0;
        return ::ioctl(connection, FIONREAD, &unread) == 0 && unread == 0;
    }));
    // Events read in between still count, each of the 20000 once.
    EXPECT_EQ(pasteboard.changeCount(), start + 20000);
}

TEST_F(X11DragPasteboardTest, AMalformedListOrAVanishedSourceOffersNothing)
{
    source.beginDrag({"text/uri-list"});
    source.publishMalformedTypeList();
    // The drag began with a URI list, so an offer made from that earlier list would have
    // hasFileURLs set.
    EXPECT_EQ(pasteboard.currentOffer(), DragPasteboard::Offer {});
    source.destroyWindow();
    EXPECT_EQ(pasteboard.currentOffer(), DragPasteboard::Offer {});
}

} // namespace
} // namespace larkspire
