#pragma once

// Everything the notch's root view takes from outside besides its view model:
// the appearance settings, whether the empty notch hides over a fullscreen
// window, the context menu and the drop destination. The composition root
// keeps one up to date and hands it to the view when it creates it; the view
// binds its body to these properties. A view created without one uses a fresh
// instance, with the values below.
//
//   NotchRootViewInputs inputs;
//   inputs.setContextMenu(&presenter);
//   component.createWithInitialProperties({{"viewModel", …}, {"inputs", QVariant::fromValue(&inputs)}});
//   inputs.setHiddenInFullscreen(true);   // the view follows at once
//
// Registered as the type "NotchRootViewInputs" of "Larkspire.NotchSurface".
// Main thread only.

#include "Shared/NotchSurface/NotchContextMenuPresenter.h"
#include "Shared/NotchSurface/NotchDropDestination.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class NotchRootViewInputs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A raw value of NotchBackgroundStyle.
    Q_PROPERTY(QString backgroundStyle READ backgroundStyle WRITE setBackgroundStyle NOTIFY backgroundStyleChanged)
    Q_PROPERTY(double glassTint READ glassTint WRITE setGlassTint NOTIFY glassTintChanged)
    Q_PROPERTY(bool isShowNotchStrokeEnabled READ isShowNotchStrokeEnabled WRITE setShowNotchStrokeEnabled NOTIFY
            isShowNotchStrokeEnabledChanged)
    Q_PROPERTY(bool isDefaultActivityStrokeEnabled READ isDefaultActivityStrokeEnabled WRITE
            setDefaultActivityStrokeEnabled NOTIFY isDefaultActivityStrokeEnabledChanged)
    Q_PROPERTY(double strokeOpacity READ strokeOpacity WRITE setStrokeOpacity NOTIFY strokeOpacityChanged)
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY strokeWidthChanged)
    Q_PROPERTY(bool isHiddenInFullscreen READ isHiddenInFullscreen WRITE setHiddenInFullscreen NOTIFY
            isHiddenInFullscreenChanged)
    // Null while the notch has no context menu.
    Q_PROPERTY(larkspire::NotchContextMenuPresenter* contextMenu READ contextMenu WRITE setContextMenu NOTIFY
            contextMenuChanged)
    // Null refuses every drop.
    Q_PROPERTY(larkspire::NotchDropDestination* dropDestination READ dropDestination WRITE setDropDestination NOTIFY
            dropDestinationChanged)
    // The view beside the body and what it is created with (its "model"); an
    // empty component shows none. The view places itself from the top centre
    // of the window; a z above 0 draws it over the body, else behind it.
    Q_PROPERTY(QUrl accessoryComponent READ accessoryComponent NOTIFY accessoryChanged)
    Q_PROPERTY(QObject* accessoryModel READ accessoryModel NOTIFY accessoryChanged)
public:
    explicit NotchRootViewInputs(QObject* parent = nullptr);

    QString backgroundStyle() const { return backgroundStyle_; }
    void setBackgroundStyle(const QString& style);
    double glassTint() const { return glassTint_; }
    void setGlassTint(double tint);
    bool isShowNotchStrokeEnabled() const { return isShowNotchStrokeEnabled_; }
    void setShowNotchStrokeEnabled(bool enabled);
    bool isDefaultActivityStrokeEnabled() const { return isDefaultActivityStrokeEnabled_; }
    void setDefaultActivityStrokeEnabled(bool enabled);
    double strokeOpacity() const { return strokeOpacity_; }
    void setStrokeOpacity(double opacity);
    double strokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(double width);
    bool isHiddenInFullscreen() const { return isHiddenInFullscreen_; }
    void setHiddenInFullscreen(bool hidden);
    // Neither is owned; each reads as null once its object is gone.
    NotchContextMenuPresenter* contextMenu() const { return contextMenu_; }
    void setContextMenu(NotchContextMenuPresenter* menu);
    NotchDropDestination* dropDestination() const { return dropDestination_; }
    void setDropDestination(NotchDropDestination* destination);
    QUrl accessoryComponent() const { return accessoryComponent_; }
    QObject* accessoryModel() const { return accessoryModel_; }
    void setAccessory(const QUrl& component, QObject* model);

Q_SIGNALS:
    void backgroundStyleChanged();
    void glassTintChanged();
    void isShowNotchStrokeEnabledChanged();
    void isDefaultActivityStrokeEnabledChanged();
    void strokeOpacityChanged();
    void strokeWidthChanged();
    void isHiddenInFullscreenChanged();
    void contextMenuChanged();
    void dropDestinationChanged();
    void accessoryChanged();

private:
    QString backgroundStyle_ = QStringLiteral("black");
    double glassTint_ = 0.4;
    bool isShowNotchStrokeEnabled_ = false;
    bool isDefaultActivityStrokeEnabled_ = false;
    double strokeOpacity_ = 1;
    double strokeWidth_ = 1;
    bool isHiddenInFullscreen_ = false;
    QPointer<NotchContextMenuPresenter> contextMenu_;
    QPointer<NotchDropDestination> dropDestination_;
    QUrl accessoryComponent_;
    QPointer<QObject> accessoryModel_;
};

} // namespace larkspire
