#pragma once

// An application's icon by the name its desktop entry gives: a name of the
// desktop's icon theme, or an image file the entry names by absolute path.
// Empty (and not visible as anything) when the name finds no icon.

#include <QIcon>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class ThemeIconImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString iconName READ iconName WRITE setIconName NOTIFY iconNameChanged)
    Q_PROPERTY(bool hasIcon READ hasIcon NOTIFY iconNameChanged)
public:
    explicit ThemeIconImage(QQuickItem* parent = nullptr);

    QString iconName() const { return iconName_; }
    void setIconName(const QString& name);
    bool hasIcon() const { return !icon_.isNull(); }

    // The icon a desktop entry's Icon value names; a null icon for none.
    static QIcon iconFor(const QString& name);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void iconNameChanged();

private:
    QString iconName_;
    QIcon icon_;
};

} // namespace larkspire
