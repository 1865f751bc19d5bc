// A screen cast as the PipeWire graph shows one: a client offering a
// "Video/Source" stream without a device, for the number of seconds given as
// its one argument (until it is ended, without one).

#include <pipewire/pipewire.h>
#include <spa/param/video/format-utils.h>

#include <cstdio>
#include <cstdlib>

namespace {

void quit(void* data, uint64_t)
{
    pw_main_loop_quit(static_cast<pw_main_loop*>(data));
}

} // namespace

int main(int argc, char** argv)
{
    pw_init(&argc, &argv);
    pw_main_loop* loop = pw_main_loop_new(nullptr);
    pw_properties* props = pw_properties_new(PW_KEY_MEDIA_CLASS, "Video/Source", PW_KEY_MEDIA_TYPE, "Video",
        PW_KEY_MEDIA_CATEGORY, "Capture", PW_KEY_MEDIA_ROLE, "Screen", nullptr);
    // Nothing to hear from the stream, but the stream needs events all the same.
    pw_stream_events events {};
    events.version = PW_VERSION_STREAM_EVENTS;
    pw_stream* stream
        = pw_stream_new_simple(pw_main_loop_get_loop(loop), "larkspire-test-screen-cast", props, &events, nullptr);
    if (stream == nullptr) {
        std::fprintf(stderr, "no stream\n");
        return 1;
    }
    uint8_t buffer[1024];
    spa_pod_builder builder {};
    spa_pod_builder_init(&builder, buffer, sizeof(buffer));
    spa_video_info_raw info {};
    info.format = SPA_VIDEO_FORMAT_RGBx;
    info.size = spa_rectangle {320, 240};
    info.framerate = spa_fraction {25, 1};
    const spa_pod* params[] = {spa_format_video_raw_build(&builder, SPA_PARAM_EnumFormat, &info)};
    if (pw_stream_connect(stream, PW_DIRECTION_OUTPUT, PW_ID_ANY,
            static_cast<pw_stream_flags>(PW_STREAM_FLAG_DRIVER | PW_STREAM_FLAG_MAP_BUFFERS), params, 1)
        < 0) {
        std::fprintf(stderr, "no connection\n");
        return 1;
    }
    if (argc > 1) {
        const double seconds = std::atof(argv[1]);
        spa_source* timer = pw_loop_add_timer(pw_main_loop_get_loop(loop), &quit, loop);
        timespec after {};
        after.tv_sec = static_cast<time_t>(seconds);
        after.tv_nsec = static_cast<long>((seconds - static_cast<double>(after.tv_sec)) * 1e9);
        pw_loop_update_timer(pw_main_loop_get_loop(loop), timer, &after, nullptr, false);
    }
    pw_main_loop_run(loop);
    pw_stream_destroy(stream);
    pw_main_loop_destroy(loop);
    pw_deinit();
    return 0;
}
