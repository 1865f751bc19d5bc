#include "Platform/Linux/X11DragPasteboard.h"

#include "Support/TestDisplay.h"

#include <QByteArrayList>

#include <thread>

#include <gtest/gtest.h>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;

// Another client's drag as XDND sources publish it: a window that takes
// "XdndSelection" and lists its offered types in "XdndTypeList".
class DragSource {
public:
    DragSource() : display_(XOpenDisplay(nullptr))
    {
        if (display_ != nullptr) {
            window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
        }
    }
    ~DragSource()
    {
        if (display_ != nullptr) {
            XCloseDisplay(display_);
        }
    }
    DragSource(const DragSource&) = delete;
    DragSource& operator=(const DragSource&) = delete;

    bool isOpen() const { return display_ != nullptr; }

    void beginDrag(const QByteArrayList& types)
    {
        const std::vector<Atom> atoms = atomsOf(types);
        XChangeProperty(display_, window_, XInternAtom(display_, "XdndTypeList", False), XA_ATOM, 32, PropModeReplace,
            reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
        takeSelection();
    }
    // A source with few types publishes no list and only answers a request for its targets.
    void beginDragWithoutTypeList()
    {
        XDeleteProperty(display_, window_, XInternAtom(display_, "XdndTypeList", False));
        takeSelection();
    }
    // Answers the next request for the selection's targets, as the source's event loop would.
    std::thread answerTargets(const QByteArrayList& types)
    {
        return std::thread([this, atoms = atomsOf(types)] {
            XEvent event;
            do {
                XNextEvent(display_, &event);
            } while (event.type != SelectionRequest);
            const XSelectionRequestEvent& request = event.xselectionrequest;
            XChangeProperty(display_, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
            XEvent answer {};
            answer.xselection.type = SelectionNotify;
            answer.xselection.requestor = request.requestor;
            answer.xselection.selection = request.selection;
            answer.xselection.target = request.target;
            answer.xselection.property = request.property;
            answer.xselection.time = request.time;
            XSendEvent(display_, request.requestor, False, 0, &answer);
            XSync(display_, False);
        });
    }
    // A type list of the wrong kind, as a broken source might leave it.
    void publishMalformedTypeList()
    {
        const char text[] = "text/uri-list";
        XChangeProperty(display_, window_, XInternAtom(display_, "XdndTypeList", False), XA_STRING, 8, PropModeReplace,
            reinterpret_cast<const unsigned char*>(text), sizeof(text) - 1);
        XSync(display_, False);
    }
    void destroyWindow()
    {
        XDestroyWindow(display_, window_);
        XSync(display_, False);
    }

private:
    std::vector<Atom> atomsOf(const QByteArrayList& types) const
    {
        std::vector<Atom> atoms;
        for (const QByteArray& type : types) {
            atoms.push_back(XInternAtom(display_, type.constData(), False));
        }
        return atoms;
    }
    void takeSelection()
    {
        XSetSelectionOwner(display_, XInternAtom(display_, "XdndSelection", False), window_, CurrentTime);
        XSync(display_, False);
    }

    Display* display_;
    Window window_ = 0;
};

class X11DragPasteboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!TestDisplay::isAvailable()) {
            GTEST_SKIP() << TestDisplay::skipReason();
        }
        ASSERT_TRUE(source.isOpen());
    }

    DragSource source;
    X11DragPasteboard pasteboard;
};

TEST_F(X11DragPasteboardTest, EachNewDragCountsAndItsOfferedTypesAreRead)
{
    const qint64 before = pasteboard.changeCount();
    EXPECT_EQ(pasteboard.changeCount(), before);

    source.beginDrag({"text/plain", "UTF8_STRING", "x-special/gnome-copied-files", "text/uri-list"});
    EXPECT_EQ(pasteboard.changeCount(), before + 1);
    EXPECT_EQ(pasteboard.currentOffer(), (DragPasteboard::Offer {.hasFileURLs = true, .isFileTrayLocalDrag = false}));

    source.beginDrag({"text/plain", "text/html"});
    EXPECT_EQ(pasteboard.changeCount(), before + 2);
    EXPECT_EQ(pasteboard.currentOffer(), DragPasteboard::Offer {});

    source.beginDrag({"text/uri-list", DragPasteboard::fileTrayItemType});
    EXPECT_EQ(pasteboard.currentOffer(), (DragPasteboard::Offer {.hasFileURLs = true, .isFileTrayLocalDrag = true}));
}

TEST_F(X11DragPasteboardTest, ASourceWithoutATypeListIsAskedForItsTargets)
{
    const qint64 before = pasteboard.changeCount();
    source.beginDragWithoutTypeList();
    std::thread answering = source.answerTargets({"text/uri-list", "text/plain"});
    EXPECT_EQ(pasteboard.currentOffer(), (DragPasteboard::Offer {.hasFileURLs = true, .isFileTrayLocalDrag = false}));
    answering.join();
    EXPECT_EQ(pasteboard.changeCount(), before + 1);

    // A source that does not answer offers nothing, after a short wait.
    source.beginDragWithoutTypeList();
    EXPECT_EQ(pasteboard.currentOffer(), DragPasteboard::Offer {});
}

TEST_F(X11DragPasteboardTest, AMalformedListOrAVanishedSourceOffersNothing)
{
    source.beginDrag({"text/uri-list"});
    source.publishMalformedTypeList();
    EXPECT_EQ(pasteboard.currentOffer(), DragPasteboard::Offer {});
    source.destroyWindow();
    EXPECT_EQ(pasteboard.currentOffer(), DragPasteboard::Offer {});
}

} // namespace
} // namespace larkspire
