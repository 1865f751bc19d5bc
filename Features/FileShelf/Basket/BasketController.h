#pragma once

// The drop basket: a small floating window that opens under the pointer when
// a file drag is shaken anywhere on the desktop. Dropped files join the file
// tray by reference; a dropped PNG or TIFF image is written as a PNG file to
// a private incoming folder and moved into the tray's storage. The window
// fades in and out, says briefly when a drop was already in the tray or
// failed, and goes away 0.35 s after the shaken drag ends when nothing was
// dropped, nothing hovers and the tray is empty. One per process. Main thread
// only.

#include "Features/FileShelf/Basket/BasketShakeMonitor.h"
#include "Features/FileTray/FileTrayItem.h"
#include "Features/QuickActions/QuickActionsBarModel.h"
#include "Foundation/Scheduler.h"
#include "Foundation/Subscription.h"

#include <QMimeData>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class QPropertyAnimation;

namespace larkspire {

class BasketWindow;
class FileTrayDragOut;
class FileTrayViewModel;
class MediaAndFilesSettingsStore;
class MotionPreferences;
class TaskbarExclusion;

class BasketController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the basket's one controller is handed to its view")
    Q_PROPERTY(bool isTargeted READ isTargeted NOTIFY isTargetedChanged)
    // "", "alreadyHere" or "failed".
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    // The tray's items in tray order, each {id, displayName, exists, iconSource}
    // (the icon theme's image of the file's type; empty where the theme has none).
    Q_PROPERTY(QVariantList items READ items NOTIFY itemsChanged)
    // The quick actions on the basket's files that are still there; none without a performer.
    Q_PROPERTY(larkspire::QuickActionsBarModel* quickActions READ quickActions CONSTANT)
public:
    static constexpr QSizeF panelSize {388, 284};
    static constexpr double noticeDuration = 2.4;
    static constexpr double dragEndDelay = 0.35;

    enum class Notice { alreadyHere, failed };

    struct Dependencies {
        FileTrayViewModel& tray;
        MediaAndFilesSettingsStore& settings;
        // An extra condition for showing: the screen is not locked.
        std::function<bool()> canShow;
        std::unique_ptr<BasketShakeMonitor> monitor;
        Scheduler& scheduler;
        MotionPreferences* motion = nullptr;
        // Keeps the window out of the taskbar and pager; null: nothing is done.
        TaskbarExclusion* taskbarExclusion = nullptr;
        // Puts the basket's view into its window, once, when the window is made.
        std::function<void(BasketWindow&, BasketController&)> buildView;
        // Where each image drop is written first; empty: BasketIncomingFolder's default.
        QString incomingRoot;
        // Drags files out of the basket; absent: the tray's own drag.
        std::shared_ptr<FileTrayDragOut> dragOut;
        // Makes the quick actions over the files it is given; none: no quick actions.
        QuickActionsBarModel::Factory makeQuickActions;
    };

    explicit BasketController(Dependencies dependencies, QObject* parent = nullptr);
    ~BasketController() override;

    void start();
    void stop();

    // Shows the basket under `point` (desktop coordinates); a visible basket stays where it is.
    void show(QPointF point);
    Q_INVOKABLE void hide();
    Q_INVOKABLE void minimize();
    // True when the drop was taken.
    bool handleDrop(const QMimeData& data);
    void setTargeted(bool targeted);

    // The view's controls.
    Q_INVOKABLE void clear();
    Q_INVOKABLE void remove(const QString& itemID);
    Q_INVOKABLE void dragOut(const QStringList& itemIDs);
    // Every item of the tray as it is when the drag starts.
    Q_INVOKABLE void dragOutAll();
    Q_INVOKABLE void resize(const QRectF& startFrame, double dx, double dy);

    bool isTargeted() const { return isTargeted_; }
    QString notice() const;
    QVariantList items() const;
    BasketWindow* window() const { return window_.get(); }
    QuickActionsBarModel* quickActions() const { return quickActions_.get(); }
    int pendingDrops() const { return pendingDrops_; }
    BasketShakeMonitor& monitor() { return *dependencies_.monitor; }

    // A dropped image's file name: "Image 2026-12-16 at 22.30.05.png".
    static QString imageFileName(const QDateTime& now);

Q_SIGNALS:
    void isTargetedChanged();
    void noticeChanged();
    void itemsChanged();

private:
    bool isEnabled() const;
    bool reducesMotion() const;
    BasketWindow& ensureWindow();
    void fadeTo(double opacity, double seconds);
    void dragEnded();
    void show(Notice notice);
    void keepImage(const QByteArray& png);
    void drag(const QList<FileTrayItem>& items);

    Dependencies dependencies_;
    bool isTargeted_ = false;
    std::optional<Notice> notice_;
    QUuid noticeID_ = QUuid::createUuid();
    std::unique_ptr<BasketWindow> window_;
    std::unique_ptr<QuickActionsBarModel> quickActions_;
    QPointer<QPropertyAnimation> fade_;
    SubscriptionBag subscriptions_;
    Subscription itemsObservation_;
    DelayedTask noticeClearing_;
    DelayedTask dragEndCheck_;
    int pendingDrops_ = 0;
};

} // namespace larkspire
