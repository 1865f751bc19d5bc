#pragma once

// What the Focus views show of the live state: the mode that is on now (its
// symbol, tint and title) while Focus is on, so that the views follow a mode
// change before the next event. Main thread only.

#include "FocusModeLook.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>

namespace larkspire {

class DoNotDisturbManager;

class FocusModePresenter final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the Focus feature")
    Q_PROPERTY(bool isActive READ isActive NOTIFY changed)
    Q_PROPERTY(QString activeIcon READ activeIcon NOTIFY changed)
    Q_PROPERTY(QString activeTint READ activeTintName NOTIFY changed)
    Q_PROPERTY(QString activeTitle READ activeTitle NOTIFY changed)
public:
    FocusModePresenter(const DoNotDisturbManager& manager, FocusModeLook look, QObject* parent = nullptr);

    bool isActive() const;
    QString activeIcon() const;
    QColor activeTint() const;
    // The tint as QML reads a colour ("#ffrrggbb").
    QString activeTintName() const { return activeTint().name(QColor::HexArgb); }
    // The manager's mode name when there is one, else the active kind's name.
    QString activeTitle() const;

    const FocusModeLook& look() const { return look_; }

Q_SIGNALS:
    void changed();

private:
    FocusModeType activeMode() const;

    const DoNotDisturbManager& manager_;
    FocusModeLook look_;
};

} // namespace larkspire
