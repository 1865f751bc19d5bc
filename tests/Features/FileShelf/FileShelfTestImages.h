#pragma once

// Images for the shelf's tests, drawn with QPainter: black lines of text on
// white, large enough for the recogniser to read.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QStringList>

namespace larkspire::testing {

inline QImage fileShelfTextImage(const QStringList& lines, QSize size = {1200, 400})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(48);
    painter.setFont(font);
    painter.setPen(Qt::black);
    int y = 80;
    for (const QString& line : lines) {
        painter.drawText(QPoint(40, y), line);
        y += 90;
    }
    return image;
}

} // namespace larkspire::testing
