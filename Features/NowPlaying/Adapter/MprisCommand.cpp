/*
 * Turns three command words into a checked command and carries it out as blocking D-Bus calls to
 * one MPRIS media player. Parsing settles the action, the range of its number and the form of the
 * player's name, and running relies on that without testing again. Each call goes through one
 * helper that reports errors, and its reply or lack of one becomes the result code. Seeking is the
 * exception with two calls, as it must first ask for the current track.
 */
#include "MprisCommand.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <string_view>

namespace larkspire::adapter {

namespace {

constexpr const char* mprisCommandPath = "/org/mpris/MediaPlayer2";
constexpr const char* mprisCommandPlayerInterface = "org.mpris.MediaPlayer2.Player";
constexpr const char* mprisCommandPropertiesInterface = "org.freedesktop.DBus.Properties";
constexpr std::string_view mprisCommandNamePrefix = "org.mpris.MediaPlayer2.";
constexpr std::string_view mprisCommandPlayerOption = "--player=";

struct VariantUnref {
    // unique_ptr skips the deleter for null, so a failed call needs no special care here.
    void operator()(GVariant* value) const { g_variant_unref(value); }
};
using MprisCommandVariant = std::unique_ptr<GVariant, VariantUnref>;

std::optional<long long> mprisCommandNumber(const std::string& word)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be a number: "12x" stops early and is refused, as are an empty word and
    // a value too large for long long. A minus sign is accepted here and left to the range tests
    // in parse().
    if (error != std::errc() || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}

bool isMprisPlayerName(const std::string& name)
{
    // The size test demands something after the prefix, so "org.mpris.MediaPlayer2." alone is
    // refused.
    return name.size() > mprisCommandNamePrefix.size() && name.starts_with(mprisCommandNamePrefix)
        && g_dbus_is_name(name.c_str()) && !g_dbus_is_unique_name(name.c_str());
}

// Calls the player without starting anything that is not running; null on
// an error, which is written to standard error.
MprisCommandVariant callPlayer(GDBusConnection* bus, const std::string& player, const char* interface,
    const char* method, GVariant* parameters, const GVariantType* replyType)
{
    GError* error = nullptr;
    // Blocks until the reply, an error or the time-out. Floating parameters are consumed by the
    // call, so callers build them inline and never release them. With a reply type given, a reply
    // of another type counts as an error; null accepts any.
    GVariant* reply = g_dbus_connection_call_sync(bus, player.c_str(), mprisCommandPath, interface, method, parameters,
        replyType, G_DBUS_CALL_FLAGS_NO_AUTO_START, MprisCommand::callTimeoutMs, nullptr, &error);
    if (!reply) {
        std::fprintf(stderr, "%s %s: %s\n", player.c_str(), method, error->message);
        g_error_free(error);
    }
    return MprisCommandVariant(reply);
}

int outcome(const MprisCommandVariant& reply)
{
    // Even a method that returns nothing answers with an empty tuple, so null means failure and
    // not an empty result.
    return reply ? MprisCommand::done : MprisCommand::failed;
}

int setPlayerProperty(GDBusConnection* bus, const std::string& player, const char* property, GVariant* value)
{
    // The "v" in the format boxes the value and takes over its floating reference.
    return outcome(callPlayer(bus, player, mprisCommandPropertiesInterface, "Set",
        g_variant_new("(ssv)", mprisCommandPlayerInterface, property, value), nullptr));
}

// The current track's id from the player's metadata; empty when it has none.
std::string currentTrackId(GDBusConnection* bus, const std::string& player)
{
    const MprisCommandVariant reply = callPlayer(bus, player, mprisCommandPropertiesInterface, "Get",
        g_variant_new("(ss)", mprisCommandPlayerInterface, "Metadata"), G_VARIANT_TYPE("(v)"));
    if (!reply) {
        return {};
    }
    GVariant* boxed = nullptr;
    g_variant_get(reply.get(), "(v)", &boxed);
    // g_variant_get() hands out a new reference for "v", which has to be released separately from
    // the reply.
    const MprisCommandVariant metadata(boxed);
    // Looking up a key is only valid on a dictionary, and the player decides what it puts in the
    // box.
    if (!g_variant_is_of_type(metadata.get(), G_VARIANT_TYPE_VARDICT)) {
        return {};
    }
    const MprisCommandVariant track(g_variant_lookup_value(metadata.get(), "mpris:trackid", nullptr));
    // MPRIS defines the id as an object path, but a plain string is accepted too;
    // g_variant_get_string() reads both.
    if (!track
        || !(g_variant_is_of_type(track.get(), G_VARIANT_TYPE_OBJECT_PATH)
            || g_variant_is_of_type(track.get(), G_VARIANT_TYPE_STRING))) {
        return {};
    }
    const char* path = g_variant_get_string(track.get(), nullptr);
    // A string may not be a valid path, and the "o" format used for SetPosition requires one. The
    // text belongs to the track variant, so it is copied before that is released.
    return g_variant_is_object_path(path) ? std::string(path) : std::string();
}

} // namespace

std::optional<MprisCommand> MprisCommand::parse(const std::vector<std::string>& words)
{
    if (words.size() != 3 || !words[2].starts_with(mprisCommandPlayerOption)) {
        return std::nullopt;
    }
    const std::optional<long long> value = mprisCommandNumber(words[1]);
    MprisCommand command;
    command.player = words[2].substr(mprisCommandPlayerOption.size());
    // Both tests come before the number is dereferenced and before the name can reach a D-Bus
    // call, which needs a valid bus name.
    if (!value || !isMprisPlayerName(command.player)) {
        return std::nullopt;
    }
    const std::string& verb = words[0];
    command.value = *value;
    if (verb == "send") {
        // The number is the index: "send 4" gives next. Index 3 is a gap and is refused like a
        // number out of range.
        static constexpr std::optional<Action> actions[] {
            Action::play, Action::pause, Action::playPause, std::nullopt, Action::next, Action::previous};
        // The range tests must come first, as they guard the array access; std::ssize keeps the
        // comparison signed.
        if (*value < 0 || *value >= std::ssize(actions) || !actions[*value]) {
            return std::nullopt;
        }
        command.action = *actions[*value];
    } else if (verb == "seek" && *value >= 0) {
        command.action = Action::seek;
    } else if (verb == "shuffle" && (*value == 1 || *value == 3)) {
        command.action = Action::shuffle;
    } else if (verb == "repeat" && *value >= 1 && *value <= 3) {
        command.action = Action::repeat;
    } else {
        return std::nullopt;
    }
    return command;
}

int MprisCommand::run(GDBusConnection* bus) const
{
    const auto callMethod = [&](const char* method) {
        return outcome(callPlayer(bus, player, mprisCommandPlayerInterface, method, nullptr, nullptr));
    };
    switch (action) {
    case Action::play:
        return callMethod("Play");
    case Action::pause:
        return callMethod("Pause");
    case Action::playPause:
        return callMethod("PlayPause");
    case Action::next:
        return callMethod("Next");
    case Action::previous:
        return callMethod("Previous");
    case Action::seek: {
        // SetPosition names the track, so a seek meant for one never moves the next.
        const std::string track = currentTrackId(bus, player);
        // A failed request, missing metadata and an unusable id all arrive here as an empty
        // string, and no position is sent.
        if (track.empty()) {
            return failed;
        }
        // g_variant_new() reads its arguments as varargs, so the value must be exactly 64 bits
        // wide for "x". MPRIS counts positions in microseconds, and the number is passed on
        // unscaled.
        return outcome(callPlayer(bus, player, mprisCommandPlayerInterface, "SetPosition",
            g_variant_new("(ox)", track.c_str(), gint64(value)), nullptr));
    }
    case Action::shuffle:
        // parse() lets through only 1 and 3, so 3 turns shuffle on and 1 turns it off.
        return setPlayerProperty(bus, player, "Shuffle", g_variant_new_boolean(value == 3));
    case Action::repeat: {
        static constexpr const char* loops[] {"None", "Track", "Playlist"};
        // parse() keeps the value within 1 to 3, so the index stays within 0 to 2: "repeat 2" sets
        // "Track".
        return setPlayerProperty(bus, player, "LoopStatus", g_variant_new_string(loops[value - 1]));
    }
    }
    return failed;
}

} // namespace larkspire::adapter
