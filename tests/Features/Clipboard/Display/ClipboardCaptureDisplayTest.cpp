/*
 * Runs clipboard capture end to end on a live X display: a separate process puts data on the
 * CLIPBOARD selection, the pasteboard reports a change, the monitor looks at it and the service
 * records a row in a SQLite file. The fixture counts the service's observations, and tests wait on
 * that counter or on the pasteboard's change count, because the copies come from other processes
 * at their own pace. The tests check which kind each copied type is stored as, which copies must
 * leave no row, and how a stored picture is shown, searched and pasted.
 */
#include "Features/Clipboard/ClipboardCaptureSettings.h"
#include "Features/Clipboard/ClipboardHistoryFilter.h"
#include "Features/Clipboard/ClipboardHistoryPresenter.h"
#include "Features/Clipboard/ClipboardHistoryRowsModel.h"
#include "Features/Clipboard/ClipboardImageStore.h"
#include "Features/Clipboard/ClipboardService.h"
#include "Features/Smart/SmartSettingsPageModel.h"
#include "Features/Smart/SmartSettingsStore.h"

#include "Core/Data/LocalDataStore.h"
#include "Core/Keychain/KeychainVault.h"
#include "Foundation/NotificationCenter.h"
#include "Platform/InactiveSecretStore.h"
#include "Platform/Linux/QtClipboardPasteboard.h"
#include "Platform/Linux/X11ActiveApplicationSource.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestDisplay.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

// After gtest, whose names Xlib's macros would replace.
#include "Support/XDisplayConnection.h"

#include <X11/Xutil.h>

namespace larkspire {
namespace {

using testing::TestDisplay::waitUntil;

// The clipboard service on the test session's real CLIPBOARD selection, over a
// real database file; other programs (xclip, a Qt copier) make the copies.
class ClipboardCaptureDisplayTest : public ::testing::Test {
protected:
    // Builds from the bottom up, since each object is handed the ones made before it, and starts
    // the monitor last. A failed ASSERT here leaves the method early; GoogleTest then skips the
    // test body but still runs TearDown.
    void SetUp() override
    {
        ASSERT_TRUE(testing::TestDisplay::isAvailable()) << testing::TestDisplay::missingReason();
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty()) << "xclip is missing";
        pasteboard = std::make_unique<QtClipboardPasteboard>();
        store = std::make_unique<LocalDataStore>(folder.file(QStringLiteral("ClipboardHistory.sqlite")), 50);
        // The folder is derived from the store, so the store has to exist first. The kept image
        // test later expects its file under this same folder.
        store->setOwnedFileFolder(ClipboardImageStore::folderFor(*store));
        actions = std::make_unique<ClipboardActionController>(*pasteboard, nullptr);
        // The service owns the monitor, but the pasteboard, the application source, the actions
        // and the vault stay with the fixture, which has to keep them alive as long as the
        // service.
        service = std::make_unique<ClipboardService>(
            std::make_unique<ClipboardMonitor>(*pasteboard, applications, 0.25, ClipboardAppExclusions::common()),
            [this] { return store.get(); }, actions.get(), ClipboardSecretFingerprinter(&vault));
        // Set before start(), so that no observation can go by uncounted.
        service->onObservation = [this](const ClipboardObservation&) { ++observations; };
        service->monitor().start();
    }
    // A copier ends by itself only when another program takes the selection, so the last one of a
    // test is normally still running here. It is killed and given up to five seconds to end before
    // its QProcess is deleted.
    void TearDown() override
    {
        for (QProcess* process : copiers) {
            process->kill();
            process->waitForFinished(5000);
            delete process;
        }
    }

    // xclip forks a server for the selection and returns; the server ends when another program takes it.
    bool xclip(const QString& type, const QByteArray& data)
    {
        QProcess process;
        process.start(QStringLiteral("xclip"),
            {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"), type,
                QStringLiteral("-i")});
        process.write(data);
        // With -i xclip reads its input up to the end; without closing the channel it would go on
        // waiting and the call below would run into its ten second limit.
        process.closeWriteChannel();
        return process.waitForFinished(10000) && process.exitCode() == 0;
    }
    // A copy through the Qt copier, which can offer several types at once.
    bool copier(const QStringList& arguments)
    {
        // On the heap and kept in the list, because the process has to go on serving the selection
        // after this method returns; destroying a QProcess kills its program.
        auto* process = new QProcess;
        copiers.append(process);
        process->start(QStringLiteral(LARKSPIRE_CLIPBOARD_TEST_COPIER), arguments);
        // The copier prints "ready" after it has set the clipboard data, so true means that the
        // offer has been made. A failed start or ten seconds of silence gives false.
        return process->waitForReadyRead(10000) && process->readAll().contains("ready");
    }
    qsizetype rows() { return store->records().size(); }
    // The count runs from the start of the test, not from the last call, so callers pass a total.
    // More observations than asked for also satisfy it, which is why the tests check the number of
    // rows separately.
    bool waitForObservations(int count)
    {
        return waitUntil([&] { return observations >= count; });
    }

    // Members are destroyed in reverse order: the service goes first, then the actions, the store
    // and the pasteboard, and the folder with the database file goes last. A new member belongs
    // below everything it uses.
    testing::TemporaryFolder folder;
    InactiveSecretStore secrets;
    KeychainVault vault {secrets};
    X11ActiveApplicationSource applications;
    std::unique_ptr<QtClipboardPasteboard> pasteboard;
    std::unique_ptr<LocalDataStore> store;
    std::unique_ptr<ClipboardActionController> actions;
    std::unique_ptr<ClipboardService> service;
    QList<QProcess*> copiers;
    int observations = 0;
};

// The picture is one flat colour, so the size alone decides its content: two calls with the same
// size give the same picture, which the check for repeats relies on.
QByteArray pngOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Copies go one at a time: each is waited for and checked before the next one replaces it on the
// selection. The newest record is expected at the front of records().
TEST_F(ClipboardCaptureDisplayTest, EachKindOfCopyGivesOneRowAndARepeatGivesNone)
{
    const QString file = folder.file(QStringLiteral("notes.txt"));
    // Opening for writing creates the file, and the temporary QFile closes it at once, so the URL
    // copied below names an existing, empty file.
    QFile(file).open(QIODevice::WriteOnly);
    struct Copy {
        QString type;
        QByteArray data;
        ClipboardContentKind kind;
    };
    // The offered type alone doesn't settle the kind: UTF8_STRING is expected as text for plain
    // words but as a link for a web address, and HTML is stored as text.
    const QList<Copy> copies {
        {QStringLiteral("UTF8_STRING"), "Plain words", ClipboardContentKind::text},
        {QStringLiteral("UTF8_STRING"), "https://example.org/page", ClipboardContentKind::url},
        {QStringLiteral("text/uri-list"), QUrl::fromLocalFile(file).toEncoded() + "\r\n", ClipboardContentKind::file},
        {QStringLiteral("text/html"), "<p>Some <b>bold</b> words</p>", ClipboardContentKind::text},
        {QStringLiteral("image/png"), pngOf(320, 200), ClipboardContentKind::image},
    };
    int expected = 0;
    for (const Copy& copy : copies) {
        ASSERT_TRUE(xclip(copy.type, copy.data));
        // The total is raised before the wait: the first copy waits for one observation, the fifth
        // for five, and the row count has to keep step.
        ASSERT_TRUE(waitForObservations(++expected)) << copy.type.toStdString();
        ASSERT_EQ(rows(), expected);
        EXPECT_EQ(store->records().front().kind, copy.kind) << copy.type.toStdString();
    }
    // The picture was the last of the five copies, so it is the record at the front.
    EXPECT_EQ(store->records().front().keptImageURL->toLocalFile().endsWith(QStringLiteral(".png")), true);
    EXPECT_TRUE(store->records().front().isReplayable());

    // The same picture again: consumed, nothing new.
    ASSERT_TRUE(xclip(QStringLiteral("image/png"), pngOf(320, 200)));
    // The repeated picture is expected to bring no observation, so there is nothing to wait for;
    // this text gives the test something. Five copies made five rows, so the target is now six.
    ASSERT_TRUE(xclip(QStringLiteral("UTF8_STRING"), "After the repeat"));
    ASSERT_TRUE(waitForObservations(expected + 1));
    EXPECT_EQ(rows(), expected + 1);
}

// The copier splits its second argument at the first "=", so this copy offers the text together
// with a type x-kde-passwordManagerHint holding "secret". A refused copy gives no signal, so an
// ordinary copy follows, and the wait for one observation ends with that.
TEST_F(ClipboardCaptureDisplayTest, APasswordManagersMarkedCopyLeavesNoRow)
{
    ASSERT_TRUE(copier({QStringLiteral("hunter2-hunter2"), QStringLiteral("x-kde-passwordManagerHint=secret")}));
    ASSERT_TRUE(copier({QStringLiteral("an ordinary text")}));
    ASSERT_TRUE(waitForObservations(1));
    const auto records = store->records();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.front().text, QStringLiteral("an ordinary text"));
}

// Opens two windows under different application names, copies while the first is in front, then
// moves to the second and copies again. Only the second copy may be recorded.
TEST_F(ClipboardCaptureDisplayTest, ACopyWhileAnExcludedApplicationIsActiveLeavesNoRow)
{
    // Its windows go with it, also where the test stops early.
    testing::XDisplayConnection connection;
    ASSERT_TRUE(connection.isOpen());
    Display* display = connection.display();
    const auto openWindow = [display](const char* instance, const char* name) {
        const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 10, 10, 120, 80, 0, 0, 0);
        // The second field is the class name, the one activate() later compares with the active
        // application's name. Xlib declares both fields as non-const, hence the casts.
        XClassHint hint {const_cast<char*>(instance), const_cast<char*>(name)};
        // Set before the window is mapped, so that the window manager finds the class when it
        // first handles the window.
        XSetClassHint(display, window, &hint);
        XMapWindow(display, window);
        // Xlib buffers requests; without the flush the window might not appear while the test
        // waits for it.
        XFlush(display);
        return window;
    };
    // The request is repeated in every round, as the window manager may not know the new window
    // yet. The result of xdotool is ignored: only the application source's answer counts, because
    // the monitor is given the same source.
    const auto activate = [this](Window window, const QString& name) {
        return waitUntil([&] {
            testing::TestDisplay::run(
                QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QString::number(window)});
            const auto active = applications.activeApplication();
            return active && active->name == name;
        });
    };
    const Window manager = openWindow("keepassxc", "KeePassXC");
    const Window editor = openWindow("editor", "Editor");
    ASSERT_TRUE(activate(manager, QStringLiteral("KeePassXC")));
    // Lets the monitor look once with the password manager in front, before anything is copied.
    service->monitor().pollNow();
    // An excluded copy brings no observation to wait for, so its arrival is seen from the change
    // count, read before the copy is made.
    const qint64 before = pasteboard->changeCount();
    ASSERT_TRUE(xclip(QStringLiteral("UTF8_STRING"), "copied in the password manager"));
    ASSERT_TRUE(waitUntil([&] { return pasteboard->changeCount() > before; }));
    // This look has to come before the editor is activated, so that the copy is judged with the
    // excluded application still in front.
    service->monitor().pollNow();
    ASSERT_TRUE(activate(editor, QStringLiteral("Editor")));
    XDestroyWindow(display, manager);
    XDestroyWindow(display, editor);
    connection.close();
    // Two looks later neither this look's nor the last look's application is the excluded one.
    service->monitor().pollNow();
    service->monitor().pollNow();
    ASSERT_TRUE(xclip(QStringLiteral("UTF8_STRING"), "copied elsewhere"));
    ASSERT_TRUE(waitForObservations(1));
    const auto records = store->records();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.front().text, QStringLiteral("copied elsewhere"));
}

// A copied picture is kept as a file of the program's own; the entry shows,
// searches and copies as an image, never as that file's private path.
TEST_F(ClipboardCaptureDisplayTest, AKeptImageIsAnImageEntryWhosePrivateFileStaysInside)
{
    ASSERT_TRUE(xclip(QStringLiteral("image/png"), pngOf(64, 48)));
    ASSERT_TRUE(waitForObservations(1));
    const QList<ClipboardHistoryRecord> records = store->records();
    ASSERT_EQ(records.size(), 1);
    const ClipboardHistoryRecord& image = records.front();
    ASSERT_EQ(image.kind, ClipboardContentKind::image);
    EXPECT_FALSE(image.fileURL);
    // Fatal, unlike the check above, because the optional is dereferenced from here on.
    ASSERT_TRUE(image.keptImageURL);
    const QString keptName = image.keptImageURL->fileName();
    // The slash keeps a sibling folder whose name merely begins the same way from passing.
    EXPECT_TRUE(image.keptImageURL->toLocalFile().startsWith(ClipboardImageStore::folderFor(*store) + u'/'));
    EXPECT_TRUE(image.isReplayable());

    // The history panel's row: titled by its kind, not by its file.
    ClipboardHistoryRowsModel rows;
    rows.setRecords(records);
    const QModelIndex row = rows.index(0);
    // The row carries no title text, only a key that names the kind, so the file's name can't
    // reach the screen this way.
    EXPECT_EQ(rows.data(row, ClipboardHistoryRowsModel::TitleRole).toString(), QString());
    EXPECT_EQ(rows.data(row, ClipboardHistoryRowsModel::TitleKeyRole).toString(), u"clipboardHistory.image");
    // None of these may find the entry: the file's name, the start of its fingerprint or its
    // extension. The filter is `all`, so an empty result comes from the query and not from the
    // kind.
    for (const QString& query : {keptName, image.fingerprint.left(12), QStringLiteral("png")}) {
        EXPECT_TRUE(ClipboardHistoryFilters::filtered(records, query, ClipboardHistoryFilter::all).isEmpty())
            << query.toStdString();
    }

    // The Smart page's history: an item without a title of its own and nothing to copy as a path.
    testing::InMemoryUserDefaults defaults;
    SmartSettingsStore smartSettings(defaults);
    ClipboardCaptureSettings clipboardSettings(defaults);
    NotificationCenter notifications;
    SmartSettingsPageModel page({.settings = smartSettings,
        .clipboard = clipboardSettings,
        .historyStore = store.get(),
        .pasteboard = *pasteboard,
        .notifications = notifications});
    page.loadHistory();
    ASSERT_EQ(page.history().size(), 1);
    const QVariantMap item = page.history().constFirst().toMap();
    EXPECT_EQ(item.value(QStringLiteral("title")).toString(), u"Clipboard item");
    EXPECT_FALSE(item.value(QStringLiteral("canCopy")).toBool());
    // Read before the copy, so that the unchanged count below shows that nothing was written; the
    // message has to stay empty too.
    const qint64 before = pasteboard->changeCount();
    page.copy(0);
    // A copy writes within the call, and the clipboard reports our own writes as they are made;
    // the events already come in are handled here too.
    QCoreApplication::processEvents();
    EXPECT_EQ(pasteboard->changeCount(), before);
    EXPECT_EQ(page.historyMessage(), QString());

    // Return in the history panel pastes the picture itself.
    ASSERT_TRUE(ClipboardHistoryPresenter::write(image, *pasteboard));
    // contents() can be null until the new data is in place, so it is tested before it is used.
    ASSERT_TRUE(waitUntil(
        [&] { return pasteboard->contents() && pasteboard->contents()->hasFormat(QStringLiteral("image/png")); }));
    EXPECT_FALSE(pasteboard->contents()->hasUrls());
    EXPECT_FALSE(pasteboard->contents()->text().contains(keptName));
}

} // namespace
} // namespace larkspire
