#pragma once

// One thumbnail decoded on the shared pool for a FileThumbnailResponse. It
// owns all it uses and tells its result through a signal, so a response the
// engine drops meanwhile (a cancelled request, the engine going at a quit)
// simply never hears of it.

#include <QImage>
#include <QObject>
#include <QRunnable>
#include <QSize>
#include <QString>

namespace larkspire {

class FileThumbnailRead final : public QObject, public QRunnable {
    Q_OBJECT
public:
    FileThumbnailRead(QString id, QSize size) : id_(std::move(id)), size_(size) { }

    void run() override;

Q_SIGNALS:
    void done(const QImage& image);

private:
    QString id_;
    QSize size_;
};

} // namespace larkspire
