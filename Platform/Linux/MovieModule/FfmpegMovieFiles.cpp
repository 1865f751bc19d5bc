#include "Platform/Linux/MovieModule/FfmpegMovieFiles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <memory>

namespace larkspire {

namespace {

struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScalerFreer {
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};
using FormatContext = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecContext = std::unique_ptr<AVCodecContext, CodecFreer>;
using Frame = std::unique_ptr<AVFrame, FrameFreer>;
using Packet = std::unique_ptr<AVPacket, PacketFreer>;

// A regular file opened as a movie of the QuickTime family; null otherwise.
// Its header names every stream; `probesStreams` reads on into the movie
// for what a header may leave out (the length's last word among them).
FormatContext openMovie(const QString& path, bool probesStreams)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        return {};
    }
    // The "file:" prefix keeps a name like "concat:…" or "http:…" a file name.
    const QByteArray url = "file:" + QFile::encodeName(info.absoluteFilePath());
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", "mov,mp4", 0);
    // References to other files inside a movie are never followed.
    av_dict_set(&options, "enable_drefs", "0", 0);
    AVFormatContext* opened = nullptr;
    const int status = avformat_open_input(&opened, url.constData(), nullptr, &options);
    av_dict_free(&options);
    if (status < 0) {
        return {};
    }
    FormatContext format(opened);
    if (probesStreams && avformat_find_stream_info(format.get(), nullptr) < 0) {
        return {};
    }
    return format;
}

QSize fittedSize(QSize size, QSize maxSize)
{
    if (size.width() <= maxSize.width() && size.height() <= maxSize.height()) {
        return size;
    }
    return size.scaled(maxSize, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QImage imageOf(const AVFrame& frame, QSize maxSize)
{
    if (frame.width <= 0 || frame.height <= 0
        || av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame.format)) == nullptr) {
        return {};
    }
    const QSize size = fittedSize(QSize(frame.width, frame.height), maxSize);
    const std::unique_ptr<SwsContext, ScalerFreer> scaler(
        sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), size.width(), size.height(),
            AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scaler) {
        return {};
    }
    QImage image(size, QImage::Format_RGB32);
    uint8_t* const planes[] = {image.bits()};
    const int strides[] = {static_cast<int>(image.bytesPerLine())};
    if (sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, planes, strides) <= 0) {
        return {};
    }
    return image;
}

} // namespace

FfmpegMovieFiles::FfmpegMovieFiles()
{
    av_log_set_level(AV_LOG_FATAL);
}

std::optional<double> FfmpegMovieFiles::duration(const QString& path) const
{
    const FormatContext format = openMovie(path, true);
    if (!format || format->duration == AV_NOPTS_VALUE || format->duration <= 0) {
        return std::nullopt;
    }
    return static_cast<double>(format->duration) / AV_TIME_BASE;
}

QImage FfmpegMovieFiles::frame(const QString& path, double seconds, QSize maxSize) const
{
    // The key frame is decoded anyway: probing the streams first would decode it twice.
    const FormatContext format = openMovie(path, false);
    if (!format || !maxSize.isValid() || maxSize.isEmpty()) {
        return {};
    }
    const AVCodec* decoder = nullptr;
    const int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (index < 0 || decoder == nullptr) {
        return {};
    }
    const AVStream& stream = *format->streams[index];
    const CodecContext codec(avcodec_alloc_context3(decoder));
    if (!codec || avcodec_parameters_to_context(codec.get(), stream.codecpar) < 0) {
        return {};
    }
    // Slices, not frames, in parallel: frame threads would hold the first picture back.
    codec->thread_count = 0;
    codec->thread_type = FF_THREAD_SLICE;
    // A still for a thumbnail: the deblocking filter's gain does not show at that size.
    codec->skip_loop_filter = AVDISCARD_ALL;
    codec->flags2 |= AV_CODEC_FLAG2_FAST;
    if (avcodec_open2(codec.get(), decoder, nullptr) < 0) {
        return {};
    }
    const int64_t start = stream.start_time != AV_NOPTS_VALUE ? stream.start_time : 0;
    const int64_t target = start
        + av_rescale_q(std::llround(std::max(seconds, 0.0) * AV_TIME_BASE), av_get_time_base_q(), stream.time_base);
    if (target > start) {
        // From the key frame before the target; where seeking fails, from the start.
        av_seek_frame(format.get(), index, target, AVSEEK_FLAG_BACKWARD);
    }
    const Packet packet(av_packet_alloc());
    const Frame decoded(av_frame_alloc());
    const Frame latest(av_frame_alloc());
    if (!packet || !decoded || !latest) {
        return {};
    }
    // Keeps each picture the decoder has ready as the latest; true once one at or after the target came.
    const auto receive = [&] {
        while (avcodec_receive_frame(codec.get(), decoded.get()) == 0) {
            av_frame_unref(latest.get());
            av_frame_move_ref(latest.get(), decoded.get());
            const int64_t shown = latest->best_effort_timestamp;
            if (shown == AV_NOPTS_VALUE || shown >= target) {
                return true;
            }
        }
        return false;
    };
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        const bool isVideo = packet->stream_index == index;
        const bool sent = isVideo && avcodec_send_packet(codec.get(), packet.get()) == 0;
        av_packet_unref(packet.get());
        if (sent && receive()) {
            return imageOf(*latest, maxSize);
        }
    }
    avcodec_send_packet(codec.get(), nullptr);
    receive();
    return latest->format != AV_PIX_FMT_NONE ? imageOf(*latest, maxSize) : QImage();
}

} // namespace larkspire
