/*
 * Connects the shake monitor, the file tray and one window made at the first show. A reported
 * shake opens the window; a drop is reduced to local files, which go straight to the tray, or to
 * PNG bytes, which pass through a folder of their own first. Changes come back through the tray's
 * publisher, which refreshes the item list and hides the window once the tray is empty. The hover
 * flag and, after a drag, the count of unfinished image drops hold that automatic hiding back.
 * Shakes are reported only between start() and stop().
 */
#include "Features/FileShelf/Basket/BasketController.h"

#include "Core/Settings/MediaAndFilesSettingsStore.h"
#include "Features/FileShelf/Basket/BasketDropAcceptance.h"
#include "Features/FileShelf/Basket/BasketIncomingFolder.h"
#include "Features/FileShelf/Basket/BasketPlacement.h"
#include "Features/FileShelf/Basket/BasketWindow.h"
#include "Features/FileTray/FileTrayDragOut.h"
#include "Features/FileTray/FileTrayViewModel.h"
#include "Foundation/MainThread.h"
#include "Foundation/OwnerOnlyFiles.h"
#include "Platform/MotionPreferences.h"
#include "Platform/TaskbarExclusion.h"
#include "Shared/Runtime/ThemeIconImageProvider.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeDatabase>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>

namespace larkspire {

namespace {

// What a drop onto the basket holds, in the order it is preferred.
struct BasketDropContent {
    // Exactly one of the two is filled in a value returned by `of`.
    QList<QUrl> fileURLs;
    QByteArray png;

    static std::optional<BasketDropContent> of(const QMimeData& data)
    {
        // Asked first because it also turns away the tray's own drags, which carry ordinary file
        // addresses too.
        if (!BasketDropAcceptance::accepts(data)) {
            return std::nullopt;
        }
        // Addresses that are not local are skipped, so a web address offered together with a PNG
        // ends up as the image.
        QList<QUrl> files;
        for (const QUrl& url : data.urls()) {
            if (url.isLocalFile()) {
                files.append(url);
            }
        }
        if (!files.isEmpty()) {
            return BasketDropContent {files, {}};
        }
        const QByteArray png = data.data(QLatin1String(BasketDropAcceptance::pngType));
        if (!png.isEmpty()) {
            return BasketDropContent {{}, png};
        }
        // A TIFF is decoded and encoded again in memory, so that later steps handle PNG only. If
        // either half fails, the drop counts as not accepted.
        const QImage tiff = QImage::fromData(data.data(QLatin1String(BasketDropAcceptance::tiffType)), "TIFF");
        if (tiff.isNull()) {
            return std::nullopt;
        }
        QByteArray converted;
        QBuffer buffer(&converted);
        buffer.open(QIODevice::WriteOnly);
        if (!tiff.save(&buffer, "PNG")) {
            return std::nullopt;
        }
        return BasketDropContent {{}, converted};
    }
};

// The tile's icon: the icon theme's for the file's type (by its name, so that no
// file is opened); a folder's is the folder's. Empty where the theme has none.
QString basketIconSource(const FileTrayItem& item)
{
    static const QMimeDatabase types;
    // The directory flag has to decide first: matching by name alone would give a folder called
    // “photos.png” an image's icon.
    return ThemeIconImageProvider::fileTypeSource(item.isDirectory
            ? types.mimeTypeForName(QStringLiteral("inode/directory"))
            : types.mimeTypeForFile(item.path(), QMimeDatabase::MatchExtension));
}

} // namespace

// Fills in the defaults for absent dependencies. The tray, the settings and the scheduler are held
// by reference and must outlive the controller.
BasketController::BasketController(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies))
{
    if (dependencies_.incomingRoot.isEmpty()) {
        dependencies_.incomingRoot = BasketIncomingFolder::defaultRoot();
    }
    if (!dependencies_.dragOut) {
        dependencies_.dragOut = std::make_shared<FileTrayDragOut>();
    }
    if (dependencies_.makeQuickActions) {
        // The tray is read anew at each call, and files that have since vanished from disk are
        // left out.
        quickActions_ = dependencies_.makeQuickActions([&tray = dependencies_.tray] {
            QList<QUrl> files;
            for (const FileTrayItem& item : tray.items()) {
                if (QFileInfo::exists(item.url.toLocalFile())) {
                    files.append(item.url);
                }
            }
            return files;
        });
    }
    // Kept apart from subscriptions_, which stop() clears, so the item list and the quick actions
    // follow the tray even while the basket is stopped.
    itemsObservation_ = dependencies_.tray.itemsPublisher().subscribe(this,
        [this](const QList<FileTrayItem>&) {
            if (quickActions_) {
                quickActions_->filesChanged();
            }
            Q_EMIT itemsChanged();
        },
        {.dropFirst = true});
}

BasketController::~BasketController() = default;

bool BasketController::isEnabled() const
{
    return dependencies_.settings.isBasketEnabled.value() && (!dependencies_.canShow || dependencies_.canShow());
}

bool BasketController::reducesMotion() const
{
    return dependencies_.motion != nullptr && dependencies_.motion->reduceMotion();
}

void BasketController::start()
{
    // isEnabled() is passed as a question and not as a value, so a change of the setting or of
    // canShow takes effect without a restart.
    dependencies_.monitor->start([guard = QPointer(this)] { return guard && guard->isEnabled(); },
        weakly(this, [this](QPointF at) { show(at); }), weakly(this, [this] { dragEnded(); }));
    subscriptions_.add(dependencies_.tray.itemsPublisher().subscribe(this,
        [this](const QList<FileTrayItem>& items) {
            // While a drag hovers, the emptied basket stays open to receive it.
            if (items.isEmpty() && !isTargeted_) {
                hide();
            }
        },
        {.dropFirst = true}));
    subscriptions_.add(dependencies_.settings.isBasketEnabled.subscribe(this, [this](const bool& enabled) {
        if (!enabled) {
            hide();
        }
    }));
}

void BasketController::stop()
{
    // The monitor and subscriptions go first, so neither can open or change the window after the
    // final hide.
    dependencies_.monitor->stop();
    subscriptions_.clear();
    hide();
}

// Only show() makes the window. The other methods test window_ and do nothing before the first
// show.
BasketWindow& BasketController::ensureWindow()
{
    if (!window_) {
        window_ = std::make_unique<BasketWindow>(BasketWindow::DropHandling {
            .setTargeted = [this](bool targeted) { setTargeted(targeted); },
            .handleDrop = [this](const QMimeData& data) { return handleDrop(data); },
        });
        window_->setTitle(QStringLiteral("Basket"));
        window_->resize(panelSize.toSize());
        window_->setMinimumSize(BasketPlacement::minimumSize.toSize());
        if (dependencies_.buildView) {
            dependencies_.buildView(*window_, *this);
        }
    }
    return *window_;
}

// Replaces a running fade with one that starts at the current opacity: a show at 0.4 during a
// fade-out climbs from 0.4 to 1 without a jump. The window must exist.
void BasketController::fadeTo(double opacity, double seconds)
{
    // fade_ is a QPointer, so it is already null if the last animation finished and deleted
    // itself.
    if (fade_) {
        fade_->stop();
        delete fade_;
    }
    auto* fade = new QPropertyAnimation(window_.get(), "opacity", this);
    fade->setDuration(int(seconds * 1000));
    fade->setStartValue(window_->opacity());
    fade->setEndValue(opacity);
    if (opacity == 0) {
        connect(fade, &QPropertyAnimation::finished, this, [this] {
            // A show during the fade wins.
            if (window_ && window_->opacity() == 0) {
                window_->hide();
            }
        });
    }
    fade_ = fade;
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

// A minimised window is restored where it was, and a visible one, even halfway through fading out,
// keeps its place. Only a hidden one is positioned anew.
void BasketController::show(QPointF point)
{
    if (!isEnabled()) {
        return;
    }
    BasketWindow& window = ensureWindow();
    if (window.windowStates().testFlag(Qt::WindowMinimized)) {
        window.showNormal();
    } else if (!window.isVisible()) {
        QList<BasketPlacement::Display> displays;
        for (const QScreen* screen : QGuiApplication::screens()) {
            displays.append({screen->geometry(), screen->availableGeometry()});
        }
        const std::optional<QRectF> visible = BasketPlacement::visibleFrame(point, displays);
        // Uses the window's present size, so a size set with the grip is kept the next time the
        // basket opens.
        const QRectF frame = BasketPlacement::frame(
            point, window.size().toSizeF(), visible ? QList<QRectF> {*visible} : QList<QRectF> {});
        window.setGeometry(frame.toRect());
        // fadeTo starts from the current opacity, so a window about to appear has to be set to 0
        // first.
        window.setOpacity(0);
        if (dependencies_.taskbarExclusion != nullptr) {
            dependencies_.taskbarExclusion->exclude(window);
        }
    }
    window.show();
    window.raise();
    fadeTo(1, reducesMotion() ? 0.12 : 0.18);
}

void BasketController::hide()
{
    if (!window_) {
        return;
    }
    if (window_->windowStates().testFlag(Qt::WindowMinimized)) {
        // A hover flag left set on a hidden basket would stop the automatic hiding the next time
        // it is shown.
        setTargeted(false);
        // Hidden before the state is cleared, so that clearing it does not bring the window back
        // on screen. Without the minimised state the next show() places it under the pointer
        // again.
        window_->hide();
        window_->setWindowStates(Qt::WindowNoState);
    } else if (window_->isVisible()) {
        setTargeted(false);
        // The window stays visible until the fade ends; the finished handler in fadeTo is what
        // really hides it.
        fadeTo(0, 0.16);
    }
}

void BasketController::minimize()
{
    if (!window_ || !window_->isVisible()) {
        return;
    }
    setTargeted(false);
    window_->showMinimized();
}

void BasketController::setTargeted(bool targeted)
{
    // The signal is sent for real changes only, so callers may clear the flag without checking it.
    if (targeted == isTargeted_) {
        return;
    }
    isTargeted_ = targeted;
    Q_EMIT isTargetedChanged();
}

QString BasketController::notice() const
{
    if (!notice_) {
        return {};
    }
    return *notice_ == Notice::alreadyHere ? QStringLiteral("alreadyHere") : QStringLiteral("failed");
}

void BasketController::show(Notice notice)
{
    // Each notice gets a new id, and a timer clears only the notice it was set for. With notices
    // at 0 s and 1 s, a timer firing at 2.4 s finds another id and leaves the second one up until
    // 3.4 s.
    noticeID_ = QUuid::createUuid();
    notice_ = notice;
    Q_EMIT noticeChanged();
    noticeClearing_ = dependencies_.scheduler.schedule(noticeDuration, weakly(this, [this, id = noticeID_] {
        if (noticeID_ == id) {
            notice_.reset();
            Q_EMIT noticeChanged();
        }
    }));
}

// False means that nothing usable was found. An image that cannot be stored still returns true,
// and the failure is told by the notice.
bool BasketController::handleDrop(const QMimeData& data)
{
    setTargeted(false);
    const std::optional<BasketDropContent> content = BasketDropContent::of(data);
    if (!content) {
        return false;
    }
    if (!content->fileURLs.isEmpty()) {
        // The notice needs every dropped file to be in the tray. One new file among several sends
        // the whole list to add().
        if (dependencies_.tray.containsAll(content->fileURLs)) {
            show(Notice::alreadyHere);
        } else {
            dependencies_.tray.add(content->fileURLs);
        }
    } else {
        keepImage(content->png);
    }
    return true;
}

QString BasketController::imageFileName(const QDateTime& now)
{
    return QStringLiteral("Image ") + now.toString(QStringLiteral("yyyy-MM-dd 'at' HH.mm.ss")) + QStringLiteral(".png");
}

// Writes the image to its own folder, hands it to the tray and removes the folder when the tray
// reports back, whether it succeeded or not.
void BasketController::keepImage(const QByteArray& png)
{
    const std::optional<QString> folder = BasketIncomingFolder::make(dependencies_.incomingRoot);
    if (!folder) {
        show(Notice::failed);
        return;
    }
    // The name is exact only to the second, but two images dropped within one second do not
    // collide because each has its own folder.
    const QString path = *folder + QLatin1Char('/') + imageFileName(dependencies_.scheduler.wallNow().toLocalTime());
    if (!OwnerOnlyFiles::writeAtomically(path, png)) {
        BasketIncomingFolder::remove(*folder);
        show(Notice::failed);
        return;
    }
    // Raised before the tray is asked, so the drag-end check sees the image while the tray is
    // still empty. Each increase is matched by one decrease in finish.
    ++pendingDrops_;
    auto finish = weakly(this, [this](bool failed) {
        --pendingDrops_;
        if (failed) {
            show(Notice::failed);
        }
    });
    // The folder's path is captured by value and removed outside finish, so the clean-up does not
    // depend on the controller.
    dependencies_.tray.addReceivedFiles(
        {QUrl::fromLocalFile(path)}, [finish, folder = *folder](const std::optional<FileTrayStorageError>& failure) {
            BasketIncomingFolder::remove(folder);
            finish(failure.has_value());
        });
}

// The delay gives a drop delivered just after the button's release time to reach handleDrop before
// the basket is judged unused.
void BasketController::dragEnded()
{
    dragEndCheck_ = dependencies_.scheduler.schedule(dragEndDelay, weakly(this, [this] {
        if (!isTargeted_ && pendingDrops_ == 0 && dependencies_.tray.isEmpty()) {
            hide();
        }
    }));
}

// Built afresh at each read, so “exists” tells whether the file was there at that moment; a file
// deleted later shows only after another read.
QVariantList BasketController::items() const
{
    QVariantList shown;
    for (const FileTrayItem& item : dependencies_.tray.items()) {
        const QString path = item.url.toLocalFile();
        shown.append(QVariantMap {
            {QStringLiteral("id"), item.id.toString(QUuid::WithoutBraces)},
            {QStringLiteral("displayName"), item.displayName},
            {QStringLiteral("exists"), QFileInfo::exists(path)},
            {QStringLiteral("iconSource"), basketIconSource(item)},
        });
    }
    return shown;
}

void BasketController::clear()
{
    dependencies_.tray.removeAll();
}

void BasketController::remove(const QString& itemID)
{
    // An id that matches no item, such as one removed since the view was drawn, is ignored.
    if (const std::optional<FileTrayItem> item = dependencies_.tray.item(QUuid::fromString(itemID))) {
        dependencies_.tray.remove(*item);
    }
}

void BasketController::dragOut(const QStringList& itemIDs)
{
    // Items are dragged in the order of the given ids, and ids without an item are skipped.
    QList<FileTrayItem> dragged;
    for (const QString& id : itemIDs) {
        if (const std::optional<FileTrayItem> item = dependencies_.tray.item(QUuid::fromString(id))) {
            dragged.append(*item);
        }
    }
    drag(dragged);
}

void BasketController::dragOutAll()
{
    drag(dependencies_.tray.items());
}

void BasketController::drag(const QList<FileTrayItem>& items)
{
    const QList<FileTrayItem> dragged = FileTrayDragOut::existingItems(items);
    if (dragged.isEmpty() || !window_) {
        return;
    }
    // The drag runs first, since its result is the argument: the tray forgets items only after the
    // drag has returned.
    dependencies_.tray.forgetMovedOutItems(dependencies_.dragOut->drag(dragged, window_.get()));
}

// The offsets count from startFrame, not from the last call, so steps do not add up: from a width
// of 388, dx of 10 and then 25 gives 413, if the screen has room.
void BasketController::resize(const QRectF& startFrame, double dx, double dy)
{
    if (!window_ || window_->screen() == nullptr) {
        return;
    }
    window_->setGeometry(BasketPlacement::resized(startFrame, dx, dy, window_->screen()->availableGeometry()).toRect());
}

} // namespace larkspire
