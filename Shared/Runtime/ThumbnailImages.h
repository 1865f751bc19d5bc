#pragma once

// Small pictures of image and video files, made at the size they are shown
// at: an image is decoded already scaled to cover the size (its orientation
// applied), a video's frame is taken by ffmpegthumbnailer as a child process
// that is killed when it takes longer than `timeoutMs`. A file that cannot be
// read gives a null image. Safe on any thread.

#include <QImage>
#include <QSize>
#include <QString>

namespace larkspire::ThumbnailImages {

QImage image(const QString& path, const QSize& size);
QImage video(const QString& path, const QSize& size, int timeoutMs = 5000);

} // namespace larkspire::ThumbnailImages
