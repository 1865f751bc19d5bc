#include "App/AppDelegate.h"
#include "App/Display/LaunchedNotchDelegate.h"
#include "App/NotchWindowSize.h"
#include "Core/Data/ClipboardNormalization.h"
#include "Core/Data/LocalDataStore.h"
#include "Core/Notch/NotchEngine.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/DragAndDropZoneLayout.h"
#include "Core/Settings/HomePageSettingsStore.h"
#include "Core/Settings/HomePages.h"
#include "Features/FileTray/FileTrayFeatureModule.h"
#include "Features/FileTray/FileTrayViewModel.h"
#include "Features/HomePage/HomePageNotchContent.h"
#include "Features/HomePage/HomePagePager.h"
#include "Platform/Linux/X11RawPointerEventSource.h"
#include "Shared/NotchSurface/NotchContextMenuEntries.h"
#include "Shared/NotchSurface/NotchContextMenuPresenter.h"
#include "Shared/NotchSurface/NotchContextMenuWindow.h"

#include "Support/ColouredDesktop.h"
#include "Support/LogRecorder.h"
#include "Support/PressRecorder.h"
#include "Support/QuickItems.h"
#include "Support/RecordingDropTargets.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestDisplay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

// Last: they bring Xlib and its macros.
#include "Support/ScreenPixels.h"
#include "Support/ServerWindowShapes.h"
#include "Support/XdndDragSource.h"
#include "Support/XdndDropSource.h"

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;
using testing::PressRecorder;

// An expandable live activity, 400 × 200 when expanded.
class ExpandableContent final : public NotchContentProtocol {
public:
    QString id() const override { return QStringLiteral("test.expandable"); }
    bool isExpandable() const override { return true; }
    QSizeF size(double w, double h) const override { return {w + 60, h}; }
    QSizeF expandedSize(double, double) const override { return {400, 200}; }
    NotchViewDescription makeView() const override { return {}; }
};

bool xdotool(const QStringList& arguments)
{
    return TestDisplay::run(QStringLiteral("xdotool"), arguments);
}

// Under everything, so that what the notch window leaves uncovered can be told from what it covers;
// red, which the notch's shadow only darkens.
constexpr QRgb desktopColour = qRgb(200, 40, 40);

class NotchWindowDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
        ASSERT_TRUE(screen.isOpen());
        desktop.showUnderEverything();
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return screen.at({5, 500}) == desktopColour; }));
        ASSERT_TRUE(launched.launch());
        delegate = &launched.delegate();
    }

    NotchViewModel& viewModel() { return delegate->container().notchViewModel(); }

    // Runs the work already posted (such as the re-framing after an activation).
    void settle()
    {
        bool ran = false;
        delegate->container().scheduler().post([&ran] { ran = true; });
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return ran; }));
    }

    const NotchWindowPointerInput& pointerInput() { return delegate->pointerInteraction()->input(); }

    // Waits until the engine has worked through every command sent to it so far.
    bool engineIsIdle()
    {
        return TestDisplay::waitUntil([&] { return !viewModel().engine().isProcessingQueue(); });
    }

    void expandTestContent()
    {
        viewModel().send(NotchState::showLiveActivity(std::make_shared<ExpandableContent>()));
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return viewModel().notchModel().liveActivityContent != nullptr; }));
        ASSERT_TRUE(viewModel().engine().presentExpanded(QStringLiteral("test.expandable")));
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return viewModel().notchModel().isLiveActivityExpanded; }));
    }

    // The notch is on screen at `point`: a press there reaches it.
    bool isNotchDrawnAt(QPoint point) const
    {
        const std::optional<QRectF> notch = delegate->activeNotchScreenRect();
        return notch && notch->contains(point) && screen.at(point) == qRgb(0, 0, 0);
    }

    testing::ColouredDesktop desktop {desktopColour};
    testing::ScreenPixels screen;
    testing::LaunchedNotchDelegate launched;
    AppDelegate* delegate = nullptr;
};

TEST_F(NotchWindowDisplayTest, SitsAtTheTopCentreOfTheScreenOnePointAboveItsEdgeAsLargeAsTheNotchNeeds)
{
    const QRect screenArea = QGuiApplication::primaryScreen()->geometry();
    const auto isPlaced = [&] {
        const QRect frame = delegate->window()->geometry();
        return frame.size() == NotchWindowSize::needed(viewModel().interactiveNotchSize())
            && frame.x() == screenArea.center().x() + 1 - frame.width() / 2 && frame.y() == screenArea.top() - 1;
    };
    EXPECT_TRUE(TestDisplay::waitUntil(isPlaced));

    expandTestContent();
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return isPlaced() && delegate->window()->height() > 200; }))
        << delegate->window()->width() << " × " << delegate->window()->height();
    viewModel().engine().handleOutsideClick();
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return isPlaced() && delegate->window()->height() < 200; }))
        << delegate->window()->width() << " × " << delegate->window()->height();
}

TEST_F(NotchWindowDisplayTest, AClickBesideTheNotchReachesTheWindowBelow)
{
    const std::optional<QRectF> notch = delegate->activeNotchScreenRect();
    ASSERT_TRUE(notch.has_value());
    // Inside the notch window, below the notch.
    const QPoint beside(qRound(notch->center().x()), qCeil(notch->bottom()) + 10);
    ASSERT_TRUE(delegate->window()->geometry().contains(beside));
    PressRecorder below;
    below.setGeometry(QRect(beside - QPoint(300, 200), QSize(800, 600)));
    below.show();
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return below.isExposed(); }));
    ASSERT_TRUE(below.geometry().contains(beside)) << "the window manager moved the window";

    ASSERT_TRUE(TestDisplay::clickOn(below.winId(), beside));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return below.presses == 1; }));
}

TEST_F(NotchWindowDisplayTest, OutsideClicksCollapseTheExpandedNotchButClicksOnItDoNot)
{
    // No grace period, so every click counts from the expansion on.
    delegate->outsideClickDismissal().setGracePeriod(0);
    expandTestContent();
    const std::optional<QRectF> notch = delegate->activeNotchScreenRect();
    ASSERT_TRUE(notch.has_value());
    const testing::LogRecorder log("larkspire.app.shell");
    ASSERT_TRUE(TestDisplay::clickOn(delegate->window()->winId(), notch->center().toPoint()));
    ASSERT_TRUE(
        TestDisplay::waitUntil([&] { return log.contains(QStringLiteral("a click on the notch leaves it open")); }));
    ASSERT_TRUE(engineIsIdle());
    ASSERT_TRUE(viewModel().notchModel().isLiveActivityExpanded);

    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("300"), QStringLiteral("700"),
        QStringLiteral("click"), QStringLiteral("3")}));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return !viewModel().notchModel().isLiveActivityExpanded; }));
}
// A live activity whose open panel holds one round button, as the calendar's
// Dismiss is (45 wide, its radius half that), in a panel of a fractional width
// as the calendar's is.
class RoundButtonContent final : public NotchContentProtocol {
public:
    explicit RoundButtonContent(QUrl view) : view_(std::move(view)) { }
    QString id() const override { return QStringLiteral("test.roundButton"); }
    bool isExpandable() const override { return true; }
    QSizeF size(double w, double h) const override { return {w + 60, h}; }
    QSizeF expandedSize(double, double) const override { return {413.9, 105}; }
    NotchViewDescription makeView() const override { return {}; }
    NotchViewDescription makeExpandedView() const override { return {view_, nullptr, {}}; }

private:
    QUrl view_;
};

// The grey of the screen's columns along a row `depth` pixels into `item`, a
// few past each of its sides.
QList<int> screenRowAcross(const testing::ScreenPixels& screen, const QQuickItem& item, int depth)
{
    const QRectF area
        = item.mapRectToScene(QRectF(0, 0, item.width(), item.height())).translated(item.window()->position());
    const QImage row
        = screen.area(QRect(qFloor(area.left()) - 3, qFloor(area.top()) + depth, qCeil(area.width()) + 6, 1));
    QList<int> greys;
    for (int x = 0; x < row.width(); ++x) {
        greys.append(qGray(row.pixel(x, 0)));
    }
    return greys;
}

// The open panel draws a round button whole: across each of its rows the
// grey rises at one edge, stays level and falls at the other, without a dark
// column between its halves (which its two halves, drawn a pixel apart, left).
TEST_F(NotchWindowDisplayTest, ARoundButtonInTheOpenPanelIsDrawnWithoutASeam)
{
    testing::TemporaryFolder folder;
    QFile view(folder.file(QStringLiteral("RoundButtonView.qml")));
    ASSERT_TRUE(view.open(QIODevice::WriteOnly));
    view.write(R"(import QtQuick
        import QtQuick.Controls
        Item {
            Button {
                objectName: "roundButton"
                x: 203
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 45
                implicitHeight: 45
                background: Rectangle { radius: 22.5; color: Qt.rgba(0.5, 0.5, 0.5, 0.3) }
            }
        })");
    view.close();
    viewModel().send(
        NotchState::showLiveActivity(std::make_shared<RoundButtonContent>(QUrl::fromLocalFile(view.fileName()))));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return viewModel().notchModel().liveActivityContent != nullptr; }));
    ASSERT_TRUE(viewModel().engine().presentExpanded(QStringLiteral("test.roundButton")));
    // Once the panel's entrance has run: the button at its own size.
    QQuickItem* button = nullptr;
    ASSERT_TRUE(TestDisplay::waitUntil([&] {
        button = testing::findItem(delegate->window()->contentItem(), QStringLiteral("roundButton"));
        const QQuickItem* slot = button != nullptr ? button->parentItem() : nullptr;
        while (slot != nullptr && slot->objectName() != u"notchContentSlot") {
            slot = slot->parentItem();
        }
        return slot != nullptr && slot->property("activeEnd").isNull()
            && button->mapRectToScene(QRectF(0, 0, 45, 45)).size() == QSizeF(45, 45);
    }));
    for (const int depth : {8, 22, 36}) {
        SCOPED_TRACE(depth);
        // Two readings in a row the same: what the panel shows at rest.
        QList<int> greys;
        QList<int> before;
        ASSERT_TRUE(TestDisplay::waitUntil([&] {
            before = greys;
            greys = screenRowAcross(screen, *button, depth);
            return !greys.isEmpty() && greys == before;
        }));
        ASSERT_GT(*std::max_element(greys.cbegin(), greys.cend()), 20) << "the button is drawn";
        // No column is darker than the brightest on each side of it.
        bool dips = false;
        for (qsizetype x = 0; x < greys.size(); ++x) {
            const int left = *std::max_element(greys.cbegin(), greys.cbegin() + x + 1);
            const int right = *std::max_element(greys.cbegin() + x, greys.cend());
            dips = dips || greys.at(x) < std::min(left, right) - 4;
        }
        QStringList shown;
        for (const int grey : greys) {
            shown.append(QString::number(grey));
        }
        EXPECT_FALSE(dips) << "a dark column inside the button: " << shown.join(u' ').toStdString();
    }
}

// A window of another program (xev), as a fullscreen application would be.
class ForeignWindow {
public:
    explicit ForeignWindow(const QString& name, QPoint position)
    {
        process_.start(QStringLiteral("xev"),
            {QStringLiteral("-name"), name, QStringLiteral("-geometry"),
                QStringLiteral("400x300+%1+%2").arg(position.x()).arg(position.y())});
        process_.setStandardOutputFile(QProcess::nullDevice());
        QProcess search;
        search.start(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                QStringLiteral("--name"), QStringLiteral("^%1$").arg(name)});
        if (search.waitForFinished(10000)) {
            id_ = search.readAllStandardOutput().trimmed().split('\n').value(0);
        }
    }

    ~ForeignWindow()
    {
        process_.kill();
        process_.waitForFinished();
    }

    bool exists() const { return !id_.isEmpty(); }
    quint64 id() const { return id_.toULongLong(); }
    bool activate() const
    {
        return TestDisplay::run(QStringLiteral("xdotool"),
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::fromLatin1(id_)});
    }
    bool setFullscreen(bool on) const
    {
        return TestDisplay::run(QStringLiteral("wmctrl"),
            {QStringLiteral("-i"), QStringLiteral("-r"), QString::fromLatin1(id_), QStringLiteral("-b"),
                on ? QStringLiteral("add,fullscreen") : QStringLiteral("remove,fullscreen")});
    }

private:
    QProcess process_;
    QByteArray id_;
};

TEST_F(NotchWindowDisplayTest, TheActiveWindowGoingFullscreenHidesTheLiveActivitiesAndLeavingItShowsThem)
{
    delegate->container().settingsViewModel().application().isNotchHiddenInFullscreenEnabled.set(true);
    const ForeignWindow first(QStringLiteral("larkspire-test-first"), {100, 100});
    const ForeignWindow second(QStringLiteral("larkspire-test-second"), {600, 100});
    ASSERT_TRUE(first.exists() && second.exists());
    // The state of whichever window is active counts, also after activation moved.
    QSignalSpy spaces(&delegate->container().workspaceContextMonitor(), &WorkspaceContextMonitor::activeSpaceChanged);
    for (const ForeignWindow* window : {&first, &second}) {
        ASSERT_TRUE(window->activate());
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return TestDisplay::activeWindow() == window->id(); }));
        // The activation is handled (and its re-framing run) before the state changes,
        // so only the state change itself can hide the activities.
        spaces.clear();
        ASSERT_TRUE(TestDisplay::touchCurrentDesktop());
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return !spaces.isEmpty(); }));
        settle();
        ASSERT_FALSE(viewModel().isActivityPresentationHidden());

        ASSERT_TRUE(window->setFullscreen(true));
        EXPECT_TRUE(TestDisplay::waitUntil([&] { return viewModel().isActivityPresentationHidden(); }));

        ASSERT_TRUE(window->setFullscreen(false));
        EXPECT_TRUE(TestDisplay::waitUntil([&] { return !viewModel().isActivityPresentationHidden(); }));
    }
}

bool moveTo(QPoint point)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())});
}

using testing::RecordingDropTargets;

TEST_F(NotchWindowDisplayTest, AFileDragOfAnotherClientNearTheNotchOpensTheDropTargetsUntilItEnds)
{
    RecordingDropTargets targets;
    delegate->container().featureServices().dropTargeting = &targets;
    const std::optional<QRectF> notch = delegate->activeNotchScreenRect();
    ASSERT_TRUE(notch.has_value());
    testing::XdndDragSource source;
    ASSERT_TRUE(source.isOpen());

    // The press reaches every listener at once; seeing it here means the notch has it too.
    X11RawPointerEventSource presses;
    QSignalSpy pressed(&presses, &GlobalPointerEventSource::buttonPressed);
    ASSERT_TRUE(presses.start(GlobalPointerEventSource::Kind::buttonPress));
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("300"), QStringLiteral("600"),
        QStringLiteral("mousedown"), QStringLiteral("1")}));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return pressed.count() == 1; }));
    QCoreApplication::processEvents();

    source.beginDrag({"text/plain", "text/uri-list"});
    // Moved as a device moves it (a warp of the pointer is no device motion).
    const QPoint nearNotch = notch->center().toPoint() + QPoint(0, static_cast<int>(notch->height()));
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove_relative"), QStringLiteral("--"),
        QString::number(nearNotch.x() - 300), QString::number(nearNotch.y() - 600)}));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return targets.begins == 1; }));
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove_relative"), QStringLiteral("3"), QStringLiteral("0"),
        QStringLiteral("mouseup"), QStringLiteral("1")}));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return targets.ends == 1; }));
    EXPECT_EQ(targets.begins, 1);
    delegate->container().featureServices().dropTargeting = nullptr;
}

// Content that lets hovering open the home pages over it.
class PlainContent final : public NotchContentProtocol {
public:
    QString id() const override { return QStringLiteral("test.plain"); }
    QSizeF size(double w, double h) const override { return {w + 60, h}; }
    NotchViewDescription makeView() const override { return {}; }
};

// A file manager's drag resting on the notch, whose mode offers no zone
// (AirDrop's, with AirDrop off), leaves the content there: the pointer resting
// on it opens no home pages over it until the drag has gone.
TEST_F(NotchWindowDisplayTest, WhileAFileIsDraggedOverTheNotchRestingOnItOpensNoHomePages)
{
    MediaAndFilesSettingsStore& media = delegate->container().settingsViewModel().mediaAndFiles();
    media.dragAndDropActivityMode.set(DragAndDropActivityMode::airDrop);
    media.isAirDropLiveActivityEnabled.set(false);
    const QPoint away(300, 700);
    ASSERT_TRUE(moveTo(away));
    viewModel().send(NotchState::showLiveActivity(std::make_shared<PlainContent>()));
    const auto shownID = [&] {
        const NotchContentPointer& content = viewModel().notchModel().liveActivityContent;
        return content ? content->id() : QString();
    };
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return shownID() == u"test.plain"; }));
    const auto homePagesOpen
        = [&] { return viewModel().notchModel().isLiveActivityExpanded || shownID() == u"home.active"; };
    const QPoint notch = delegate->activeNotchScreenRect().value_or(QRectF()).center().toPoint();

    const QUrl report = QUrl::fromLocalFile(QDir::temp().filePath(QStringLiteral("report.pdf")));
    testing::XdndDropSource source({report.toEncoded()}, {"XdndActionCopy"});
    ASSERT_TRUE(source.isOpen());
    const auto target = static_cast<unsigned long>(delegate->window()->winId());
    source.enter(target);
    source.moveTo(target, notch, "XdndActionCopy");
    const Published<bool>* dragging = delegate->container().featureServices().isDraggingFile;
    ASSERT_NE(dragging, nullptr);
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return dragging->value(); }));
    ASSERT_TRUE(moveTo(notch));
    // What a rest on the notch leads to is judged as the hover begins.
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return pointerInput().isHovering(); }));
    EXPECT_FALSE(pointerInput().hasPendingPointerAction()) << "the rest is to open the home pages";
    EXPECT_FALSE(homePagesOpen()) << shownID().toStdString();
    EXPECT_EQ(shownID().toStdString(), "test.plain");

    // Dropped where no zone takes it, the drag is over; the next rest opens them.
    source.drop(target);
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return source.finished().has_value() && !dragging->value(); }));
    ASSERT_TRUE(moveTo(away));
    ASSERT_TRUE(moveTo(notch));
    EXPECT_TRUE(TestDisplay::waitUntil(
        [&] { return viewModel().notchModel().isLiveActivityExpanded && shownID() == u"home.active"; }));
}

// A file manager's drag that offers a move (deleting the original once the
// drop is taken) released over the tray's half of the notch.
struct DropCase {
    const char* name;
    bool registersTargets;
    bool targetsTakeFiles;
    bool acceptsDrag;
    bool takesDrop;
};

class NotchDropDisplayTest : public NotchWindowDisplayTest, public ::testing::WithParamInterface<DropCase> { };

TEST_P(NotchDropDisplayTest, AMoveIsNeverAnsweredUnlessTheFilesWereTaken)
{
    const DropCase& c = GetParam();
    RecordingDropTargets targets;
    targets.takesFiles = c.targetsTakeFiles;
    NotchDropTargeting* const programTargets = delegate->container().featureServices().dropTargeting;
    targets.showsZonesThrough = programTargets;
    // Without targets of the test, none at all: not even the file tray's own.
    delegate->container().featureServices().dropTargeting = c.registersTargets ? &targets : nullptr;
    const std::optional<QRectF> idle = delegate->activeNotchScreenRect();
    ASSERT_TRUE(idle.has_value());
    const QUrl report = QUrl::fromLocalFile(QDir::temp().filePath(QStringLiteral("report.pdf")));
    testing::XdndDropSource source({report.toEncoded()}, {"XdndActionCopy", "XdndActionMove"});
    ASSERT_TRUE(source.isOpen());
    const auto target = static_cast<unsigned long>(delegate->window()->winId());

    // With targets the drag opens the drop zones, then moves onto the tray's.
    source.enter(target);
    source.moveTo(target, idle->center().toPoint(), "XdndActionMove");
    if (c.registersTargets) {
        // Once the notch has grown to the zones and its drawn body, which the
        // zones are found in, has followed it there.
        std::optional<QRectF> opened;
        const QQuickItem* body = delegate->window()->contentItem()->findChild<QQuickItem*>(QStringLiteral("notchBody"));
        ASSERT_NE(body, nullptr);
        ASSERT_TRUE(TestDisplay::waitUntil([&] {
            opened = delegate->activeNotchScreenRect();
            return opened && opened->height() > idle->height() + 40 && qAbs(body->width() - opened->width()) < 0.5
                && qAbs(body->height() - opened->height()) < 0.5;
        }));
        const DragAndDropActivityMode mode
            = delegate->container().settingsViewModel().mediaAndFiles().dragAndDropActivityMode.value();
        const QRectF trayZone = DragAndDropZoneLayout::rect(DragAndDropTarget::tray, mode, opened->size());
        ASSERT_FALSE(trayZone.isNull());
        source.moveTo(target, (trayZone.center() + opened->topLeft()).toPoint(), "XdndActionMove");
        // The overlay answers the move once it has taken the zones' sizes.
        ASSERT_TRUE(TestDisplay::waitUntil([&] {
            if (source.status() && source.status()->accepted == c.acceptsDrag) {
                return true;
            }
            QTest::qWait(500);
            source.moveTo(target, (trayZone.center() + opened->topLeft()).toPoint(), "XdndActionMove");
            return false;
        }));
    }
    // Over the tray's zone the answer to the last move comes after the one to the first.
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return source.status() && source.status()->accepted == c.acceptsDrag; }));
    source.drop(target);
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return source.finished().has_value(); }));
    EXPECT_EQ(source.finished()->accepted, c.takesDrop);
    EXPECT_NE(source.finished()->action, QByteArray("XdndActionMove"));
    if (c.takesDrop) {
        EXPECT_EQ(source.finished()->action, QByteArray("XdndActionCopy"));
        ASSERT_EQ(targets.trayDrops.size(), 1);
        EXPECT_EQ(targets.trayDrops.front(), QList<QUrl> {report});
    } else if (!c.registersTargets) {
        EXPECT_TRUE(targets.trayDrops.isEmpty());
    }
    delegate->container().featureServices().dropTargeting = programTargets;
}

INSTANTIATE_TEST_SUITE_P(Drops, NotchDropDisplayTest,
    ::testing::Values(DropCase {"noDropTargetRefusesTheDrag", false, false, false, false},
        DropCase {"filesNotTakenAreRefused", true, false, true, false},
        DropCase {"takenFilesAreCopied", true, true, true, true}),
    [](const ::testing::TestParamInfo<DropCase>& param) { return std::string(param.param.name); });

// The pointer over the notch: hover, click and wheel, on the real display.
class NotchPointerDisplayTest : public NotchWindowDisplayTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(setUpWithThePointerAway());
        viewModel().send(NotchState::showLiveActivity(std::make_shared<ExpandableContent>()));
        // It takes the notch from the home pages' idle one.
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return showsTheTestContent(); }));
    }
    // The notch window up, the pointer away from the notch.
    void setUpWithThePointerAway()
    {
        NotchWindowDisplayTest::SetUp();
        if (!HasFatalFailure()) {
            ASSERT_TRUE(moveTo(away));
        }
    }

    bool showsTheTestContent()
    {
        const NotchContentPointer& content = viewModel().notchModel().liveActivityContent;
        return content != nullptr && content->id() == u"test.expandable";
    }
    QPoint notchCentre() const { return delegate->activeNotchScreenRect().value_or(QRectF()).center().toPoint(); }
    // A press reaches the notch only where the notch is drawn (the window shows
    // and takes the pointer nowhere else), so the click waits for it. The point
    // is in the notch's top band, black whether it is collapsed or an open
    // panel shows a page there, and found anew while the notch still moves.
    bool clickNotch(Qt::MouseButton button = Qt::LeftButton)
    {
        QPoint point;
        return TestDisplay::waitUntil([&] {
            const QRectF notch = delegate->activeNotchScreenRect().value_or(QRectF());
            point = QPointF(notch.center().x(), notch.top() + std::min(8.0, notch.height() / 2)).toPoint();
            return isNotchDrawnAt(point);
        }) && TestDisplay::clickOn(delegate->window()->winId(), point, button == Qt::LeftButton ? 1 : 3);
    }
    bool isExpanded() { return viewModel().notchModel().isLiveActivityExpanded; }
    // The expanded panel at its full size, inside the window grown for it.
    bool isPanelOnScreen()
    {
        const std::optional<QRectF> panel = delegate->activeNotchScreenRect();
        return panel && panel->height() >= 200 && QRectF(delegate->window()->geometry()).contains(*panel);
    }
    ApplicationSettingsStore& settings() { return delegate->container().settingsViewModel().application(); }

    const QPoint away {300, 700};
};

TEST_F(NotchPointerDisplayTest, RestingOnTheNotchExpandsItAndLeavingCollapsesIt)
{
    ASSERT_TRUE(moveTo(notchCentre()));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return isExpanded(); }));
    ASSERT_TRUE(moveTo(away));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return !isExpanded(); }));
}

TEST_F(NotchPointerDisplayTest, AClickExpandsAndWithClickCollapseASecondClickCollapses)
{
    settings().notchExpandInteraction.set(NotchExpandInteraction::click);
    settings().notchCollapseInteraction.set(NotchCollapseInteraction::click);
    ASSERT_TRUE(moveTo(notchCentre()));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return pointerInput().isHovering(); }));
    ASSERT_FALSE(pointerInput().hasPendingPointerAction()); // hovering alone does nothing
    ASSERT_FALSE(isExpanded());
    ASSERT_TRUE(clickNotch());
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return isExpanded(); }));
    // The expanded notch takes its new size before the second click.
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return isPanelOnScreen(); }));
    ASSERT_TRUE(clickNotch());
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return !isExpanded(); }));
}

TEST_F(NotchPointerDisplayTest, ANotchedWheelOverTheNotchNeverDismissesIt)
{
    settings().notchExpandInteraction.set(NotchExpandInteraction::click);
    ASSERT_TRUE(moveTo(notchCentre()));
    ASSERT_TRUE(
        xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("6"), QStringLiteral("4")}));
    ASSERT_TRUE(
        xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("6"), QStringLiteral("5")}));
    // The wheel's clicks have been handled, what they posted has run, and the engine
    // has done all it was sent.
    ASSERT_TRUE(TestDisplay::pointerEventsReached(*delegate->window()));
    settle();
    ASSERT_TRUE(engineIsIdle());
    EXPECT_TRUE(showsTheTestContent());
}

TEST_F(NotchPointerDisplayTest, ADragUpOnTheOpenPanelClosesIt)
{
    settings().notchExpandInteraction.set(NotchExpandInteraction::click);
    ASSERT_TRUE(clickNotch());
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return isExpanded() && isPanelOnScreen(); }));
    const QRectF panel = *delegate->activeNotchScreenRect();
    const QString x = QString::number(qRound(panel.center().x()));
    const int bottom = qRound(panel.bottom()) - 20;
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return isNotchDrawnAt({qRound(panel.center().x()), bottom}); }));
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), x, QString::number(bottom), QStringLiteral("mousedown"),
        QStringLiteral("1"), QStringLiteral("mousemove"), x, QString::number(bottom - 40), QStringLiteral("mousemove"),
        x, QString::number(bottom - 90), QStringLiteral("mouseup"), QStringLiteral("1")}));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return !isExpanded(); }));
}

// The context menu opened by a real secondary click on the notch.
class NotchContextMenuDisplayTest : public NotchPointerDisplayTest {
protected:
    NotchContextMenuWindow* openMenu() const { return delegate->contextMenuPresenter()->menuWindow(); }

    bool openByASecondaryClick()
    {
        settings().notchExpandInteraction.set(NotchExpandInteraction::click);
        // Active once it holds the keyboard grab, which it takes with the pointer grab.
        return clickNotch(Qt::RightButton)
            && TestDisplay::waitUntil([&] { return openMenu() != nullptr && openMenu()->isActive(); });
    }

    // The centre of the entry `key` on the screen.
    QPoint entryCentre(const QString& key) const
    {
        const QQuickItem* entry = testing::findItem(openMenu()->view(), key);
        return entry == nullptr
            ? QPoint()
            : openMenu()->mapToGlobal(entry->mapToScene(QPointF(entry->width() / 2, entry->height() / 2)).toPoint());
    }
};

TEST_F(NotchContextMenuDisplayTest, ASecondaryClickOpensItAndAClickOnAnEntryChoosesIt)
{
    ASSERT_TRUE(openByASecondaryClick());
    QStringList labels;
    const NotchContextMenuEntries& entries = openMenu()->entries();
    for (int row = 0; row < entries.rowCount(); ++row) {
        labels << entries.item(row).text;
    }
    EXPECT_TRUE(labels.contains(QStringLiteral("Settings"))) << labels.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("Quit")));
    EXPECT_EQ(testing::shownLocalisationKeys(openMenu()->view()), QStringList());
    EXPECT_FALSE(isExpanded()); // the secondary click is not a click on the notch
    // A window of its own, not cut off by the notch window's input shape.
    EXPECT_NE(openMenu()->winId(), delegate->window()->winId());
    int requests = 0;
    const Subscription observation = delegate->container().notifications().observe(
        QStringLiteral("LarkspireClipboardHistory"), nullptr, [&requests](const Notification&) { ++requests; });
    const QPoint entry = entryCentre(QStringLiteral("menuBar.clipboardHistory"));
    ASSERT_FALSE(entry.isNull());
    ASSERT_TRUE(TestDisplay::clickOn(openMenu()->winId(), entry));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return requests == 1 && openMenu() == nullptr; }));
}

TEST_F(NotchContextMenuDisplayTest, ItOpensAboveTheNotchItCovers)
{
    const testing::LogRecorder stacking("larkspire.platform.x11");
    ASSERT_TRUE(openByASecondaryClick());
    // The menu opens at the pointer, on the pill: its corner there stays on top.
    const QPoint corner = openMenu()->geometry().topLeft() + QPoint(6, 6);
    ASSERT_TRUE(delegate->activeNotchScreenRect()->contains(corner));
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(corner.x()), QString::number(corner.y())}));
    const quint64 menu = openMenu()->winId();
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return TestDisplay::windowUnderPointer() == menu; }));
    // The stacking guard looks again after every map: the notch must not come back over it.
    ASSERT_TRUE(
        TestDisplay::waitUntil([&] { return stacking.contains(QStringLiteral("a menu of the program's is on top")); }));
    EXPECT_EQ(TestDisplay::windowUnderPointer(), menu);
}

TEST_F(NotchContextMenuDisplayTest, APressOutsideTheMenuClosesIt)
{
    ASSERT_TRUE(openByASecondaryClick());
    const quint64 menu = openMenu()->winId();
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(away.x()), QString::number(away.y())}));
    ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return openMenu() == nullptr; }));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return !TestDisplay::shownGeometry(menu).isValid(); }));
}

TEST_F(NotchContextMenuDisplayTest, TheKeyboardMovesThroughItAndEscapeClosesIt)
{
    ASSERT_TRUE(openByASecondaryClick());
    const QPointer<NotchContextMenuWindow> menu = openMenu();
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Down")}));
    EXPECT_TRUE(TestDisplay::waitUntil([&] {
        const NotchContextMenuWindow* shown = menu.data();
        return shown && shown->entries().currentIndex() == 0;
    }));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return openMenu() == nullptr; }));
}

// The idle notch of a screen without a camera housing, with nothing else to
// show: the home pages' empty pill takes the pointer.
class IdleNotchDisplayTest : public NotchContextMenuDisplayTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(setUpWithThePointerAway());
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return liveActivityID() == u"home.active"; }));
        ASSERT_TRUE(viewModel().isDynamicIsland());
    }
    QString liveActivityID()
    {
        const NotchContentPointer& content = viewModel().notchModel().liveActivityContent;
        return content ? content->id() : QString();
    }
    // As people do it: rests the pointer on the notch, which opens the home pages, and opens the
    // menu with a secondary click at the open panel's lower right edge, so that its entries lie
    // below and beside the panel.
    bool openMenuAtTheOpenPanelsCorner()
    {
        if (!moveTo(notchCentre())
            || !TestDisplay::waitUntil([&] { return isExpanded() && liveActivityID() == u"home.active"; })) {
            return false;
        }
        QPoint corner;
        return TestDisplay::waitUntil([&] {
            const QRectF panel = delegate->activeNotchScreenRect().value_or(QRectF());
            corner = QPointF(panel.right() - 30, panel.bottom() - 30).toPoint();
            return isNotchDrawnAt(corner);
        }) && TestDisplay::clickOn(delegate->window()->winId(), corner, 3)
            && TestDisplay::waitUntil([&] { return openMenu() != nullptr && openMenu()->isActive(); });
    }
    // Waits until all that may close the open notch after a menu's entry was chosen
    // has been judged and done: the press was the menu's (`log` records
    // "larkspire.app.shell"), the engine has done what it was sent, and no delayed
    // pointer action (a collapse after the pointer left) is left.
    bool hasLeftTheOpenNotchAlone(const testing::LogRecorder& log)
    {
        return TestDisplay::waitUntil([&] { return log.contains(QStringLiteral("the press is the menu's")); })
            && engineIsIdle() && TestDisplay::waitUntil([&] { return !pointerInput().hasPendingPointerAction(); })
            && engineIsIdle();
    }
};

TEST_F(IdleNotchDisplayTest, RestingOnItOpensTheHomePages)
{
    ASSERT_TRUE(moveTo(notchCentre()));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return isExpanded() && liveActivityID() == u"home.active"; }));
    ASSERT_TRUE(moveTo(away));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return !isExpanded(); }));
}

TEST_F(IdleNotchDisplayTest, ItsMenuOpensCustomiseMode)
{
    ASSERT_TRUE(openByASecondaryClick());
    const QPoint entry = entryCentre(QStringLiteral("menuBar.customizeHome"));
    ASSERT_FALSE(entry.isNull()) << "the menu offers Customize Home";
    ASSERT_TRUE(TestDisplay::clickOn(openMenu()->winId(), entry));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return isExpanded() && liveActivityID() == u"home.customize"; }));
    // Every tile's title shows whole once the grid is laid out ("Media Player", not "Media Play…").
    QList<QQuickItem*> titles;
    ASSERT_TRUE(TestDisplay::waitUntil([&] {
        titles.clear();
        testing::forEachShownItem(delegate->window()->contentItem(), [&](QQuickItem* shown) {
            if (shown->objectName().startsWith(u"customizeTitle:") && shown->width() > 0) {
                titles << shown;
            }
        });
        return titles.size() > 10;
    })) << "customise mode shows no tiles";
    for (QQuickItem* title : titles) {
        EXPECT_FALSE(title->property("truncated").toBool()) << title->property("text").toString().toStdString();
    }
}

// As people did it: the pointer rests on the notch, which opens its panel; the
// menu opens at the panel's lower right edge, so its entry lies below and beside
// the panel, and the pointer stays there once the entry is chosen. The press on
// the entry is the menu's, not a click outside the notch: customise mode shows
// and stays, and the notch answers the pointer again afterwards.
TEST_F(IdleNotchDisplayTest, ItsMenuOpensCustomiseModeWithThePointerLeftBesideTheOpenPanel)
{
    ASSERT_TRUE(openMenuAtTheOpenPanelsCorner());
    const QPoint entry = entryCentre(QStringLiteral("menuBar.customizeHome"));
    ASSERT_FALSE(entry.isNull());
    ASSERT_FALSE(delegate->activeNotchScreenRect().value_or(QRectF()).contains(entry))
        << "the entry is beside the panel";
    const testing::LogRecorder log("larkspire.app.shell");
    ASSERT_TRUE(TestDisplay::clickOn(openMenu()->winId(), entry));
    const auto customises = [&] { return isExpanded() && liveActivityID() == u"home.customize"; };
    ASSERT_TRUE(TestDisplay::waitUntil(customises)) << liveActivityID().toStdString() << " expanded " << isExpanded();
    ASSERT_TRUE(hasLeftTheOpenNotchAlone(log));
    EXPECT_TRUE(customises()) << "customise mode stays";

    // Cancelled, it gives the notch back, which opens again on the pointer.
    ASSERT_TRUE(moveTo(away));
    viewModel().send(NotchState::hideLiveActivity(QStringLiteral("home.customize")));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return !isExpanded() && liveActivityID() == u"home.active"; }));
    ASSERT_TRUE(moveTo(notchCentre()));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return isExpanded() && liveActivityID() == u"home.active"; }));
}

// With files in the tray, the menu's "File Shelf" opens the home pages on the
// File Shelf page, which shows the tray's files.
TEST_F(IdleNotchDisplayTest, ItsMenuOpensTheFileShelfPageOfAFullTray)
{
    FileTrayViewModel* tray = nullptr;
    for (const auto& module : delegate->container().features().modules()) {
        if (const auto* fileTray = dynamic_cast<const FileTrayFeatureModule*>(module.get())) {
            tray = fileTray->viewModel();
        }
    }
    ASSERT_NE(tray, nullptr);
    testing::TemporaryFolder files;
    const QString report = files.file(QStringLiteral("report.txt"));
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    tray->add({QUrl::fromLocalFile(report)});
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return liveActivityID() == u"tray.active"; }));

    ASSERT_TRUE(openByASecondaryClick());
    const QPoint entry = entryCentre(QStringLiteral("menuBar.fileShelf"));
    ASSERT_FALSE(entry.isNull()) << "the menu offers the File Shelf";
    ASSERT_TRUE(TestDisplay::clickOn(openMenu()->winId(), entry));
    ASSERT_TRUE(TestDisplay::waitUntil([&] {
        const auto* home
            = dynamic_cast<const HomePageNotchContent*>(viewModel().notchModel().liveActivityContent.get());
        return isExpanded() && home != nullptr && home->page() == HomePages::fileShelf;
    })) << liveActivityID().toStdString();
    EXPECT_TRUE(TestDisplay::waitUntil([&] {
        QQuickItem* tile = testing::findItem(delegate->window()->contentItem(), QStringLiteral("trayItem_report.txt"));
        return tile != nullptr && tile->isVisible();
    })) << "the page shows the tray's files";
    tray->removeAll();
}

// As a person does it: the pointer rests on the notch, which opens the home
// pages; the menu's entry is chosen with a click and the pointer stays there,
// over the open panel. The history takes the panel's place and stays.
TEST_F(IdleNotchDisplayTest, ItsMenuOpensTheClipboardHistoryOverTheOpenHomePages)
{
    LocalDataStore* store = delegate->container().localDataStore();
    ASSERT_NE(store, nullptr);
    const QString copied = QStringLiteral("copied a minute before");
    ASSERT_TRUE(store->record({ClipboardText {copied, false}, ClipboardNormalization::sha256Hex(copied), std::nullopt,
                                  QDateTime::currentDateTimeUtc().addSecs(-61)},
        std::nullopt));
    ASSERT_TRUE(moveTo(notchCentre()));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return isExpanded() && liveActivityID() == u"home.active"; }));
    ASSERT_TRUE(clickNotch(Qt::RightButton));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return openMenu() != nullptr && openMenu()->isActive(); }));
    const QPoint entry = entryCentre(QStringLiteral("menuBar.clipboardHistory"));
    ASSERT_FALSE(entry.isNull());
    const testing::LogRecorder log({"larkspire.app.shell", "larkspire.feature.clipboard"});
    ASSERT_TRUE(TestDisplay::clickOn(openMenu()->winId(), entry));
    const auto showsHistory = [&] { return isExpanded() && liveActivityID() == u"clipboard.history"; };
    ASSERT_TRUE(TestDisplay::waitUntil(showsHistory)) << liveActivityID().toStdString();
    // Past the time the panel has to reach the screen before it gives up.
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return log.contains(QStringLiteral("reached the screen in time")); }))
        << "the history gave up on the screen";
    ASSERT_TRUE(hasLeftTheOpenNotchAlone(log));
    EXPECT_TRUE(showsHistory()) << liveActivityID().toStdString();
    // Its row tells the copy's age in the language's own plural, whole.
    QStringList ages;
    EXPECT_TRUE(TestDisplay::waitUntil([&] {
        ages.clear();
        testing::forEachShownItem(delegate->window()->contentItem(), [&](QQuickItem* shown) {
            if (shown->inherits("QQuickText") && shown->property("text").toString().endsWith(u" ago")) {
                ages << shown->property("text").toString();
            }
        });
        return ages.contains(QStringLiteral("1 minute ago"));
    })) << ages.join(u'|').toStdString();
    const QStringList cut = testing::shownCutTexts(delegate->window()->contentItem());
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'|').toStdString();
}

// As people did it: the pointer rests on the notch, which opens the home pages,
// and the menu's Settings, chosen beside the panel, opens the settings window
// below it. The open notch folds, as the pointer is no longer over it (the
// default collapse on leaving); where only a click collapses it, a click in the
// window folds it; either way the window's page title is left uncovered.
TEST_F(IdleNotchDisplayTest, ItsMenuOpensTheSettingsWindowAndTheOpenNotchFoldsAwayFromIt)
{
    for (const bool byAClick : {false, true}) {
        settings().notchCollapseInteraction.set(
            byAClick ? NotchCollapseInteraction::click : NotchCollapseInteraction::hoverLeaves);
        ASSERT_TRUE(openMenuAtTheOpenPanelsCorner());
        const QPoint entry = entryCentre(QStringLiteral("menuBar.settings"));
        ASSERT_FALSE(entry.isNull()) << "the menu offers Settings";
        ASSERT_FALSE(delegate->activeNotchScreenRect().value_or(QRectF()).contains(entry));
        ASSERT_TRUE(TestDisplay::clickOn(openMenu()->winId(), entry));
        QQuickView* settings = nullptr;
        ASSERT_TRUE(TestDisplay::waitUntil([&] {
            settings = delegate->settingsWindowController().window();
            return settings != nullptr && settings->isExposed();
        }));
        const QRect frame = settings->frameGeometry();
        // Inside the window, below the open panel.
        const QPoint inside(frame.center().x(), std::max(frame.center().y(), frame.top() + 300));
        // The pointer stays where the entry was, beside the panel.
        if (byAClick) {
            ASSERT_TRUE(TestDisplay::pointerEventsReached(*settings));
            ASSERT_TRUE(isExpanded()) << "only a click collapses it";
            ASSERT_TRUE(TestDisplay::clickOn(settings->winId(), inside));
        }
        EXPECT_TRUE(TestDisplay::waitUntil([&] { return !isExpanded(); })) << (byAClick ? "by a click" : "by leaving");
        settings->close();
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return !settings->isVisible(); }));
        ASSERT_TRUE(moveTo(away));
    }
}

// The home pages as a user meets them: opened by resting the pointer on the
// idle notch and turned with the wheel, the pointer staying on the open panel.
class HomePagesDisplayTest : public IdleNotchDisplayTest {
protected:
    std::optional<HomePages> shownPage()
    {
        const auto* home
            = dynamic_cast<const HomePageNotchContent*>(viewModel().notchModel().liveActivityContent.get());
        return home != nullptr ? std::optional(home->page()) : std::nullopt;
    }
    bool openByResting()
    {
        return moveTo(notchCentre())
            && TestDisplay::waitUntil([&] { return isExpanded() && liveActivityID() == u"home.active"; });
    }
    // One wheel step on: the pager takes it at once, unless the step came within
    // the wheel's pause after the last one, when it is given again. Done once
    // the notch shows the page stepped to.
    bool turnThePage()
    {
        QQuickItem* pager = testing::findItem(delegate->window()->contentItem(), QStringLiteral("homePagePager"));
        if (pager == nullptr) {
            return false;
        }
        const QString before = pager->property("currentPage").toString();
        const auto stepped = [&] { return pager->property("currentPage").toString() != before; };
        for (int tries = 0; tries < 5 && !stepped(); ++tries) {
            if (!xdotool({QStringLiteral("click"), QStringLiteral("5")})) {
                return false;
            }
            TestDisplay::waitUntil(stepped, 1000);
        }
        return stepped() && TestDisplay::waitUntil([&] {
            return shownPage() == fromRawValue<HomePages>(pager->property("currentPage").toString());
        });
    }
};

// At the default settings, page after page in their order, each shows its texts
// whole and none of them as a localisation key.
TEST_F(HomePagesDisplayTest, EveryPageTurnedToWithTheWheelShowsItsTextsWhole)
{
    ASSERT_TRUE(openByResting());
    QQuickItem* const root = delegate->window()->contentItem();
    QQuickItem* pager = nullptr;
    ASSERT_TRUE(
        TestDisplay::waitUntil([&] { return (pager = testing::findItem(root, QStringLiteral("homePagePager"))); }));
    const QList<HomePages> pages = homePagesFromRawValues(pager->property("pages").toStringList());
    const HomePageSettingsStore& settings = delegate->container().settingsViewModel().homePage();
    ASSERT_EQ(pages, settings.activePages(false, true)) << "the default order, with the shelf of an empty tray";
    for (qsizetype index = 0; index < pages.size(); ++index) {
        const QString name = rawValue(pages[index]);
        QQuickItem* page = nullptr;
        ASSERT_TRUE(TestDisplay::waitUntil([&] {
            page = shownPage() == pages[index] ? testing::findItem(root, QStringLiteral("homePage:") + name) : nullptr;
            return page != nullptr;
        })) << name.toStdString()
            << " is not shown";
        ASSERT_TRUE(testing::waitUntilAtRest(page)) << name.toStdString();
        QStringList cut;
        EXPECT_TRUE(TestDisplay::waitUntil(
            [&] {
                cut = testing::shownCutTexts(page);
                return cut.isEmpty();
            },
            3000))
            << name.toStdString() << " cuts " << cut.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(testing::shownLocalisationKeys(page), QStringList()) << name.toStdString();
        if (index + 1 < pages.size()) {
            ASSERT_TRUE(turnThePage()) << "the wheel turns on from " << name.toStdString();
        }
    }
}

// A file chosen from the converter's page as a user does it: the page's tile
// opens the open dialog, where the path is typed. The converter's panel then
// opens its format menu on a click of the format card: the menu lies wholly
// inside the notch's rounded outline, where the window is drawn.
// The page indicator beside the open pages of a vertical pager is a black
// capsule. Where nothing composites the window shows only its shape, so the
// shape follows the capsule's rounded ends: the desktop shows at the corners of
// its frame, not a black rectangle; and pressed, the capsule grows, its shape with it.
TEST_F(HomePagesDisplayTest, TheVerticalPageIndicatorShowsAsACapsuleWhereNothingComposites)
{
    ASSERT_FALSE(screen.isCompositing()) << "the test session runs no compositing manager of its own";
    testing::ServerWindowShapes shapes;
    ASSERT_TRUE(shapes.isOpen());
    HomePageSettingsStore& settings = delegate->container().settingsViewModel().homePage();
    settings.homePageScrollAxis.set(HomePageScrollAxis::vertical);
    settings.isHomePagePageIndicatorEnabled.set(true);
    ASSERT_TRUE(openByResting());
    QQuickItem* const root = delegate->window()->contentItem();
    QQuickItem* indicator = testing::findItem(root, QStringLiteral("homePageIndicator"));
    ASSERT_NE(indicator, nullptr);
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return indicator->opacity() == 1.0; }));
    ASSERT_TRUE(testing::waitUntilAtRest(indicator));

    const quint64 window = delegate->window()->winId();
    const auto capsuleShows = [&](qreal scale) {
        const QRect frame = indicator->mapRectToScene(QRectF(0, 0, indicator->width(), indicator->height())).toRect();
        const QPoint origin = TestDisplay::shownGeometry(window).topLeft();
        // Its lower end: the upper one may lie above the screen's edge.
        const QPoint corner(frame.left() + 1, frame.bottom() - 1);
        const QPoint end(frame.center().x(), frame.bottom() - qRound(2 * scale));
        const QRegion shape = shapes.bounding(window);
        return indicator->scale() == scale && !shape.contains(corner) && shape.contains(end)
            && screen.at(origin + corner) == desktopColour && screen.at(origin + end) == qRgb(0, 0, 0);
    };
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return capsuleShows(1.0); })) << "the capsule shows with its rounded ends";

    QQuickItem* press = testing::findItem(root, QStringLiteral("homePageIndicatorPress"));
    ASSERT_NE(press, nullptr);
    const QPoint dot = press->mapToGlobal(QPointF(press->width() / 2, press->height() - 8)).toPoint();
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(dot.x()), QString::number(dot.y()),
        QStringLiteral("mousedown"), QStringLiteral("1")}));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return capsuleShows(1.1); })) << "pressed, the capsule grows whole";
    ASSERT_TRUE(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return capsuleShows(1.0); }));
}

TEST_F(HomePagesDisplayTest, TheConvertersFormatMenuLiesInsideTheNotchsOutline)
{
    testing::TemporaryFolder files;
    const QString photo = files.file(QStringLiteral("photo.png"));
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(photo));
    ASSERT_TRUE(openByResting());
    QQuickItem* const root = delegate->window()->contentItem();
    while (shownPage() != HomePages::fileConverter) {
        ASSERT_TRUE(turnThePage()) << "the wheel turns to the converter's page";
    }
    const auto centreOf = [&](const QString& name) {
        QQuickItem* item = testing::findItem(root, name);
        return item != nullptr && item->isVisible() && testing::waitUntilAtRest(item)
            ? item->mapToGlobal(QPointF(item->width() / 2, item->height() / 2)).toPoint()
            : QPoint();
    };
    const QPoint tile = centreOf(QStringLiteral("emptyStateDropRow"));
    ASSERT_FALSE(tile.isNull());
    ASSERT_TRUE(TestDisplay::clickOn(delegate->window()->winId(), tile));
    ASSERT_TRUE(TestDisplay::waitUntil([] {
        const QWindowList windows = QGuiApplication::topLevelWindows();
        return std::any_of(windows.begin(), windows.end(), [](const QWindow* window) {
            return window->title() == u"Choose a file to convert" && window->isExposed() && window->isActive();
        });
    })) << "the open dialog comes up with the keyboard";
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+l")}));
    ASSERT_TRUE(xdotool({QStringLiteral("type"), photo}));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return liveActivityID() == u"fileConverter.active"; }));
    // Opened by resting the pointer on it.
    ASSERT_TRUE(moveTo(away));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return !isExpanded(); }));
    ASSERT_TRUE(moveTo(notchCentre()));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return isExpanded() && liveActivityID() == u"fileConverter.active"; }));
    QQuickItem* surface = testing::findItem(root, QStringLiteral("notchSurface"));
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(testing::waitUntilAtRest(surface));
    const QPoint card = centreOf(QStringLiteral("menuFormatRow"));
    ASSERT_FALSE(card.isNull());
    ASSERT_TRUE(TestDisplay::clickOn(delegate->window()->winId(), card));
    QQuickItem* menu = nullptr;
    ASSERT_TRUE(TestDisplay::waitUntil([&] {
        menu = testing::findItem(root, QStringLiteral("panelMenuBackground"));
        return menu != nullptr && menu->isVisible() && menu->height() > 20;
    })) << "the format menu opens";
    ASSERT_TRUE(testing::waitUntilAtRest(menu));
    EXPECT_TRUE(isExpanded());
    // Each of the menu's corners, a little inside its rounding.
    const double in = 4;
    for (const QPointF corner : {QPointF(in, in), QPointF(menu->width() - in, in), QPointF(in, menu->height() - in),
             QPointF(menu->width() - in, menu->height() - in)}) {
        const QPointF there = surface->mapFromItem(menu, corner);
        EXPECT_TRUE(surface->contains(there))
            << "the menu reaches past the notch's outline at " << there.x() << "," << there.y() << " in a notch of "
            << surface->width() << "x" << surface->height();
    }
}

// A home folder holding one log of each coding agent, with usage from two days ago: none
// today, so no suggestion about today's tokens takes the notch.
class AgentLogsHome {
public:
    AgentLogsHome() : saved_(qgetenv("HOME"))
    {
        const QByteArray stamp = QDateTime::currentDateTimeUtc().addDays(-2).toString(Qt::ISODate).toUtf8();
        write(QStringLiteral(".codex/sessions/2026/rollout.jsonl"),
            R"({"timestamp":")" + stamp
                + R"(","type":"event_msg","payload":{"type":"token_count","info":{"total_token_usage":)"
                  R"({"input_tokens":1200,"output_tokens":300,"cached_input_tokens":0}}}})");
        write(QStringLiteral(".claude/projects/notes/session.jsonl"),
            R"({"type":"assistant","timestamp":")" + stamp
                + R"(","message":{"usage":{"input_tokens":40,"output_tokens":2}}})");
        qputenv("HOME", folder_.path().toLocal8Bit());
    }
    ~AgentLogsHome() { qputenv("HOME", saved_); }
    AgentLogsHome(const AgentLogsHome&) = delete;
    AgentLogsHome& operator=(const AgentLogsHome&) = delete;

private:
    void write(const QString& name, const QByteArray& line)
    {
        const QString path = folder_.file(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(line + '\n');
        }
    }

    testing::TemporaryFolder folder_;
    QByteArray saved_;
};

// The AI usage home page alone, opened and closed by clicks, over one log of each agent.
class NotchUsagePageDisplayTest : public IdleNotchDisplayTest {
protected:
    void SetUp() override
    {
        IdleNotchDisplayTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        settings().notchExpandInteraction.set(NotchExpandInteraction::click);
        settings().notchCollapseInteraction.set(NotchCollapseInteraction::click);
        QList<HomePages> others = allHomePages();
        others.removeOne(HomePages::aiUsage);
        delegate->container().settingsViewModel().homePage().homePageDisabled.set(others);
        ASSERT_TRUE(clickNotch());
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return isExpanded(); }));
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return !itemCentre(QStringLiteral("aiUsageToolMenu")).isNull(); }));
        ASSERT_TRUE(
            TestDisplay::waitUntil([&] { return isNotchDrawnAt(itemCentre(QStringLiteral("aiUsageToolMenu"))); }));
    }

    // The centre of the shown item `name` on the screen; none when it is not shown.
    QPoint itemCentre(const QString& name) const
    {
        QQuickItem* item = testing::findItem(delegate->window()->contentItem(), name);
        return item != nullptr && item->isVisible()
            ? delegate->window()
                  ->mapToGlobal(item->mapToScene(QPointF(item->width() / 2, item->height() / 2)))
                  .toPoint()
            : QPoint();
    }
    QString shownText(const QString& name) const
    {
        QQuickItem* item = testing::findItem(delegate->window()->contentItem(), name);
        return item != nullptr && item->isVisible() ? item->property("text").toString() : QString();
    }

    // Opens the agent menu with a click on its label and chooses `tool` from it.
    void choose(const char* tool)
    {
        const QString entryName = QStringLiteral("aiUsageTool:") + QLatin1StringView(tool);
        ASSERT_TRUE(TestDisplay::waitUntil([&] {
            QQuickItem* menu = testing::findItem(delegate->window()->contentItem(), QStringLiteral("aiUsageToolMenu"));
            return menu != nullptr && menu->isEnabled();
        }));
        // A press on a label that still moves misses it.
        restingPanel();
        ASSERT_TRUE(TestDisplay::clickOn(delegate->window()->winId(), itemCentre(QStringLiteral("aiUsageToolMenu"))));
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return !itemCentre(entryName).isNull(); }))
            << "the agent menu opens for " << tool;
        EXPECT_TRUE(isExpanded());
        chosenAt = itemCentre(entryName);
        ASSERT_TRUE(TestDisplay::clickOn(delegate->window()->winId(), chosenAt));
        EXPECT_TRUE(TestDisplay::waitUntil([&] { return itemCentre(entryName).isNull(); })) << "the menu closes";
    }

    // What the screen shows of the notch once it has stayed the same for a quarter of a second.
    QImage restingPanel()
    {
        const auto shown
            = [&] { return screen.area(delegate->activeNotchScreenRect().value_or(QRectF()).toAlignedRect()); };
        QImage earlier = shown();
        QElapsedTimer since;
        since.start();
        TestDisplay::waitUntil([&] {
            if (const QImage now = shown(); now != earlier) {
                earlier = now;
                since.restart();
            }
            return since.elapsed() >= 250;
        });
        return earlier;
    }

    // Closes the panel with a click on the page beside its controls.
    bool closeByAClickOnThePage()
    {
        const QRectF panel = delegate->activeNotchScreenRect().value_or(QRectF());
        if (!TestDisplay::clickOn(
                delegate->window()->winId(), QPoint(qRound(panel.center().x()), qRound(panel.bottom()) - 60))
            || !TestDisplay::waitUntil([&] { return !isExpanded(); })) {
            return false;
        }
        // A click on the notch while it still shrinks misses it: the collapse is
        // over once the engine has no transition left, and then the drawing rests.
        if (!engineIsIdle()) {
            return false;
        }
        restingPanel();
        return true;
    }

    // Where the last choice was clicked; the pointer stays there.
    QPoint chosenAt;

private:
    // Set before the page first reads the logs.
    const AgentLogsHome home_;
};

int differingPixels(const QImage& one, const QImage& other)
{
    if (one.size() != other.size()) {
        return std::max(one.width() * one.height(), other.width() * other.height());
    }
    int count = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            count += one.pixel(x, y) != other.pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

// The areas of 8 by 8 pixels whose mean grey differs by more than a tenth:
// a figure or word that differs, not the shade of a glyph's edge. Under the
// software renderer a text laid out during the panel's entrance may have the
// edges of its glyphs a shade apart from one laid out at rest (a glyph's edge
// a row higher), which no one sees; its mean over such an area stays within
// a few greys, where another figure or a stale word moves it by a hundred.
int differingAreas(const QImage& one, const QImage& other)
{
    if (one.size() != other.size()) {
        return std::max(one.width() * one.height(), other.width() * other.height());
    }
    constexpr int side = 8;
    constexpr int tolerance = 24;
    int count = 0;
    for (int top = 0; top + side <= one.height(); top += side) {
        for (int left = 0; left + side <= one.width(); left += side) {
            int difference = 0;
            for (int y = top; y < top + side; ++y) {
                for (int x = left; x < left + side; ++x) {
                    difference += qGray(one.pixel(x, y)) - qGray(other.pixel(x, y));
                }
            }
            count += std::abs(difference) > tolerance * side * side ? 1 : 0;
        }
    }
    return count;
}

// A click on a page's control is the control's and leaves the panel open.
TEST_F(NotchUsagePageDisplayTest, WithClickCollapseItsAgentMenuOpensAndLeavesThePanelOpen)
{
    const struct {
        const char* tool;
        const char16_t* name;
        const char16_t* total;
    } choices[]
        = {{"claudeCode", u"Claude Code", u"42"}, {"codex", u"Codex", u"1.5K"}, {"claudeCode", u"Claude Code", u"42"}};
    for (const auto& choice : choices) {
        choose(choice.tool);
        EXPECT_TRUE(TestDisplay::waitUntil([&] {
            return shownText(QStringLiteral("aiUsageToolTitle")) == QStringView(choice.name)
                && shownText(QStringLiteral("aiUsageTotal")) == QStringView(choice.total);
        })) << "the chosen agent and its figures are shown: "
            << shownText(QStringLiteral("aiUsageToolTitle")).toStdString() << ", "
            << shownText(QStringLiteral("aiUsageTotal")).toStdString();
        EXPECT_EQ(delegate->container().defaults().value(QStringLiteral("aiUsage.tool")).toString(),
            QLatin1StringView(choice.tool));
    }
    // The last choice's click has been handled: the menu closed on it.
    ASSERT_TRUE(engineIsIdle());
    EXPECT_TRUE(isExpanded()) << "choosing collapses nothing";
    // A click on the page beside its controls still closes it.
    EXPECT_TRUE(closeByAClickOnThePage());
}

// After each switch of agent the screen shows what a panel opened afresh on
// that agent shows, not the page as it was before the switch.
TEST_F(NotchUsagePageDisplayTest, AfterASwitchOfAgentItShowsWhatAFreshPanelShows)
{
    for (const char* tool : {"claudeCode", "codex", "claudeCode"}) {
        SCOPED_TRACE(tool);
        choose(tool);
        ASSERT_TRUE(TestDisplay::waitUntil([&] {
            return delegate->container().defaults().value(QStringLiteral("aiUsage.tool")).toString()
                == QLatin1StringView(tool)
                && !shownText(QStringLiteral("aiUsageTotal")).isEmpty();
        }));
        const QPoint pointer = chosenAt;
        const QImage switched = restingPanel();

        // A fresh panel on the same agent, with the pointer where it was.
        ASSERT_TRUE(closeByAClickOnThePage());
        ASSERT_TRUE(clickNotch());
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return isExpanded(); }));
        ASSERT_TRUE(moveTo(pointer));
        QImage fresh;
        EXPECT_TRUE(TestDisplay::waitUntil(
            [&] {
                fresh = restingPanel();
                return differingAreas(switched, fresh) == 0;
            },
            5000))
            << "the panel after the switch differs from a fresh one in " << differingAreas(switched, fresh)
            << " areas of 8 by 8 pixels (" << differingPixels(switched, fresh) << " pixels)";
    }
}

// The notch window's pixels on screen, read back from the X server.
class NotchWindowPixelsDisplayTest : public NotchWindowDisplayTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NotchWindowDisplayTest::SetUp());
        ASSERT_FALSE(screen.isCompositing()) << "the test session runs no compositing manager of its own";
        // Where an earlier test left the pointer, hovering could expand the notch.
        ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("300"), QStringLiteral("700")}));
        viewModel().send(NotchState::showLiveActivity(std::make_shared<ExpandableContent>()));
    }

    void TearDown() override
    {
        if (compositor.state() != QProcess::NotRunning) {
            compositor.terminate();
            compositor.waitForFinished();
        }
    }

    void startCompositingManager()
    {
        compositor.start(QStringLiteral("xcompmgr"), {});
        ASSERT_TRUE(compositor.waitForStarted()) << "xcompmgr is part of the test session";
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return screen.isCompositing(); }));
    }

    void stopCompositingManager()
    {
        compositor.terminate();
        ASSERT_TRUE(compositor.waitForFinished());
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return !screen.isCompositing(); }));
    }

    // The notch shows black in its middle, and the desktop shows beside it, below
    // it and in the window's lower corners, inside the window's own area. Where a
    // shadow may fall (`shadowed`), the desktop shows darkened.
    std::optional<QRect> notchAlone(bool shadowed)
    {
        const std::optional<QRectF> notch = delegate->activeNotchScreenRect();
        if (!notch || !viewModel().notchModel().liveActivityContent) {
            return std::nullopt;
        }
        const QRect window = delegate->window()->geometry();
        const QRect body = notch->toAlignedRect();
        const auto desktopShows = [&](QPoint point, bool mayBeShadowed) {
            const QRgb pixel = screen.at(point).value_or(0);
            return mayBeShadowed ? qRed(pixel) > 0x40 && qRed(pixel) > 2 * qGreen(pixel) : pixel == desktopColour;
        };
        const QPoint beside[] = {{body.left() - 6, body.center().y()}, {body.right() + 6, body.center().y()}};
        const QPoint below(body.center().x(), body.bottom() + 6);
        const QPoint corners[] = {{window.left() + 1, window.bottom() - 1}, {window.right() - 1, window.bottom() - 1}};
        const bool alone = screen.at(body.center()) == qRgb(0, 0, 0) && desktopShows(beside[0], shadowed)
            && desktopShows(beside[1], shadowed) && desktopShows(below, shadowed) && desktopShows(corners[0], false)
            && desktopShows(corners[1], false) && window.contains(beside[0]) && window.contains(below);
        return alone ? std::optional(body) : std::nullopt;
    }

    void expectTheNotchAloneCollapsedAndExpanded(bool compositing)
    {
        EXPECT_TRUE(TestDisplay::waitUntil([&] { return notchAlone(false).has_value(); }))
            << "collapsed, with compositing " << compositing;
        ASSERT_TRUE(viewModel().engine().presentExpanded(QStringLiteral("test.expandable")));
        // Expanded, the notch casts a shadow where the desktop can show one.
        EXPECT_TRUE(TestDisplay::waitUntil([&] {
            const std::optional<QRect> body = notchAlone(compositing);
            return body && body->height() >= 200;
        })) << "expanded, with compositing "
            << compositing;
        viewModel().engine().handleOutsideClick();
        // Collapsed in the model too, so that the next expansion is not refused.
        EXPECT_TRUE(TestDisplay::waitUntil([&] {
            const std::optional<QRect> body = notchAlone(false);
            return body && body->height() < 200 && !viewModel().notchModel().isLiveActivityExpanded;
        })) << "collapsed again, with compositing "
            << compositing;
    }

    QProcess compositor;
};

TEST_F(NotchWindowPixelsDisplayTest, WithoutACompositingManagerOnlyTheNotchCoversTheDesktop)
{
    expectTheNotchAloneCollapsedAndExpanded(false);
}

TEST_F(NotchWindowPixelsDisplayTest, AsACompositingManagerStartsAndStopsOnlyTheNotchCoversTheDesktop)
{
    startCompositingManager();
    expectTheNotchAloneCollapsedAndExpanded(true);
    stopCompositingManager();
    expectTheNotchAloneCollapsedAndExpanded(false);
}

// The visible top-level windows of a process, as the X server lists them.
int visibleWindowsOf(qint64 pid)
{
    QProcess search;
    search.start(QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(pid)});
    if (!search.waitForFinished(10000)) {
        return -1;
    }
    const QByteArray windows = search.readAllStandardOutput().trimmed();
    return windows.isEmpty() ? 0 : static_cast<int>(windows.count('\n')) + 1;
}

TEST(SingleInstanceDisplayTest, ASecondStartShowsTheRunningInstancesSettingsWindow)
{
    ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
    testing::TemporaryFolder folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LARKSPIRE_UNIT_TESTS"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.file(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.file(QStringLiteral("data")));
    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(QStringLiteral(LARKSPIRE_EXECUTABLE), {});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return QFile::exists(folder.file(QStringLiteral("larkspire.lock"))); }));

    // The notch window is up before the second start.
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return visibleWindowsOf(first.processId()) == 1; }));

    // A start under the sanitizers on a busy machine takes many seconds.
    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(LARKSPIRE_EXECUTABLE), {});
    const bool secondEnded = second.waitForFinished(60000);
    const QByteArray secondSaid = second.readAllStandardError();
    ASSERT_TRUE(secondEnded) << "the second start printed: " << secondSaid.toStdString();
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(secondSaid.contains("already running"));
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return visibleWindowsOf(first.processId()) == 2; }));

    first.terminate();
    ASSERT_TRUE(first.waitForFinished(60000));
}

} // namespace
} // namespace larkspire
