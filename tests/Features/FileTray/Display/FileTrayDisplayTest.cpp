#include "App/AppContainer.h"
#include "App/Display/LaunchedNotchDelegate.h"
#include "App/OverlayPanelWindow.h"
#include "Core/Notch/NotchViewModel.h"
#include "Features/FileTray/FileTrayFeatureModule.h"
#include "Features/FileTray/FileTrayViewModel.h"
#include "Support/QuickItems.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestDisplay.h"
#include "Support/TestFiles.h"

#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

// Last: it brings Xlib and its macros.
#include "Support/XdndDropSource.h"

using namespace larkspire;
using namespace larkspire::testing;

namespace {

class FileTrayDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!TestDisplay::isAvailable()) {
            GTEST_SKIP() << TestDisplay::skipReason();
        }
        ASSERT_TRUE(launched.launch());
    }

    FileTrayViewModel& tray()
    {
        for (const auto& module : launched.delegate().container().features().modules()) {
            if (auto* fileTray = dynamic_cast<FileTrayFeatureModule*>(module.get())) {
                return *fileTray->viewModel();
            }
        }
        throw std::logic_error("the program has no file tray");
    }
    NotchViewModel& notch() { return launched.delegate().container().notchViewModel(); }
    QString liveActivityID()
    {
        const NotchContentPointer& content = notch().notchModel().liveActivityContent;
        return content ? content->id() : QString();
    }
    QQuickItem* find(const QString& name) { return findItem(launched.delegate().window()->contentItem(), name); }

    // A file manager's drop on the tray's half of the notch, offering a move.
    std::optional<QByteArray> dropOnTray(const QByteArrayList& uris)
    {
        XdndDropSource source(uris, {"XdndActionCopy", "XdndActionMove"});
        EXPECT_TRUE(source.isOpen());
        const std::optional<QRectF> rect = launched.delegate().activeNotchScreenRect();
        EXPECT_TRUE(rect.has_value());
        const auto target = static_cast<unsigned long>(launched.delegate().window()->winId());
        source.enter(target);
        source.moveTo(
            target, rect->center().toPoint() + QPoint(static_cast<int>(rect->width() / 4), 0), "XdndActionMove");
        if (!TestDisplay::waitUntil([&] { return source.status().has_value(); })) {
            return std::nullopt;
        }
        source.drop(target);
        if (!TestDisplay::waitUntil([&] { return source.finished().has_value(); }) || !source.finished()->accepted) {
            return std::nullopt;
        }
        return source.finished()->action;
    }

    bool clickCentre(QQuickItem* item)
    {
        if (item == nullptr) {
            return false;
        }
        const QPointF centre = item->mapToGlobal(QPointF(item->width() / 2, item->height() / 2));
        return TestDisplay::run(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(qRound(centre.x())), QString::number(qRound(centre.y())),
                QStringLiteral("click"), QStringLiteral("1")});
    }

    TemporaryFolder files;
    LaunchedNotchDelegate launched;
};

} // namespace

TEST_F(FileTrayDisplayTest, FilesDroppedOnTheNotchStayInTheTrayAndShowAsItsActivity)
{
    writeFile(files.file(QStringLiteral("report.pdf")), "pdf");
    writeFile(files.file(QStringLiteral("photo.png")), "png");
    const QByteArray report = QUrl::fromLocalFile(files.file(QStringLiteral("report.pdf"))).toEncoded();
    const QByteArray photo = QUrl::fromLocalFile(files.file(QStringLiteral("photo.png"))).toEncoded();

    EXPECT_EQ(dropOnTray({report, photo}), QByteArray("XdndActionCopy")) << "taken as a copy: the files stay";
    ASSERT_EQ(tray().count(), 2);
    EXPECT_TRUE(QFileInfo::exists(files.file(QStringLiteral("report.pdf"))));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return liveActivityID() == u"tray.active"; }));
    ASSERT_TRUE(TestDisplay::waitUntil([&] {
        QQuickItem* count = find(QStringLiteral("trayActiveCount"));
        return count && count->property("text").toString() == u"2";
    }));

    ASSERT_TRUE(launched.relaunch());
    ASSERT_EQ(tray().count(), 2) << "kept across launches";
    EXPECT_EQ(tray().items().first().url, QUrl::fromLocalFile(files.file(QStringLiteral("report.pdf"))));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return liveActivityID() == u"tray.active"; }));
}

TEST_F(FileTrayDisplayTest, TheFileShelfRequestOpensTheTrayWhereAClickSelectsAndTheTrashRemoves)
{
    writeFile(files.file(QStringLiteral("notes.txt")), "notes");
    writeFile(files.file(QStringLiteral("draft.txt")), "draft");
    tray().add({QUrl::fromLocalFile(files.file(QStringLiteral("draft.txt"))),
        QUrl::fromLocalFile(files.file(QStringLiteral("notes.txt")))});
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return liveActivityID() == u"tray.active"; }));

    launched.delegate().container().notifications().post(QStringLiteral("LarkspireOpenFileShelf"));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return notch().notchModel().isLiveActivityExpanded; }));
    EXPECT_EQ(liveActivityID(), u"tray.active");
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return find(QStringLiteral("trayItem_notes.txt")) != nullptr; }));
    QQuickItem* remove = find(QStringLiteral("trayRemove"));
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(find(QStringLiteral("trayRemoveAll"))->isVisible());

    // Once the window has grown to the expanded tray and the tiles rest there.
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return launched.delegate().window()->height() >= 158; }));
    QQuickItem* draft = find(QStringLiteral("trayItem_draft.txt"));
    QPointF resting;
    ASSERT_TRUE(TestDisplay::waitUntil([&] {
        const QPointF now = draft->mapToGlobal(QPointF());
        const bool rests = now == resting && now.y() > 0;
        resting = now;
        return rests;
    }));
    ASSERT_TRUE(clickCentre(find(QStringLiteral("trayItem_draft.txt"))));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return tray().selectedCount() == 1; }));
    QTest::qWait(1000); // the tile's tooltip is up, and the next press is not its
    EXPECT_FALSE(find(QStringLiteral("trayRemoveAll"))->isVisible()) << "the trash counts the selection";
    ASSERT_TRUE(clickCentre(remove));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return tray().count() == 1; }));
    EXPECT_EQ(tray().items().first().displayName, u"notes.txt");

    ASSERT_TRUE(clickCentre(find(QStringLiteral("trayRemove"))));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return tray().isEmpty(); }));
    EXPECT_TRUE(QFileInfo::exists(files.file(QStringLiteral("notes.txt")))) << "a reference's file stays";
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return liveActivityID() != u"tray.active"; }));
}
