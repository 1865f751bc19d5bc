#pragma once

// What a drive notice draws of its event: the name, the subtitle (the free
// and the total size, the disk-image note or the safe-to-disconnect note, as
// text or as a localisation key; none when nothing is known), the icon, the
// row's identity (a change of event replaces the row) and whether the eject
// button shows. Main thread only.

#include "ExternalDriveModel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace larkspire {

class ExternalDriveNoticeModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the drive notice")
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(QString subtitleKey READ subtitleKey CONSTANT)
    Q_PROPERTY(QString iconName READ iconName CONSTANT)
    Q_PROPERTY(QString symbolName READ symbolName CONSTANT)
    Q_PROPERTY(QString identity READ identity CONSTANT)
    Q_PROPERTY(bool showsEjectButton READ showsEjectButton CONSTANT)
public:
    ExternalDriveNoticeModel(ExternalDriveModel drive, std::function<void()> onEject);

    QString name() const { return drive_.name; }
    // The capacities, when the size is known and the drive is connected.
    QString subtitle() const;
    // The note's key, when the subtitle is a note.
    QString subtitleKey() const;
    QString iconName() const { return drive_.iconName; }
    // Drawn when there is no icon.
    QString symbolName() const;
    QString identity() const;
    bool showsEjectButton() const;

    Q_INVOKABLE void eject();

private:
    ExternalDriveModel drive_;
    std::function<void()> onEject_;
};

} // namespace larkspire
