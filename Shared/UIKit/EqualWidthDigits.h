#pragma once

// A font whose digits all take the same width, so that a running time or a
// counter keeps its place as its digits change:
//
//   Text { font: EqualWidthDigits.of(Qt.font({pixelSize: 34, weight: Font.Light})) }
//
// From Qt 6.7 the font is asked for its tabular figures (the OpenType feature
// "tnum"); Qt 6.4 cannot ask for a feature, and the font's own figures stand,
// which are tabular in the desktop's sans fonts.

#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class EqualWidthDigits : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE static QFont of(QFont font);
};

} // namespace larkspire
