/*
 * Finds out whether sounds can be played by looking up the needed elements in GStreamer's
 * registry. canPlaySounds() asks decodesThroughGStreamer() first and reaches missingElements()
 * only when that says yes, then keeps the answer. The static methods keep nothing, so
 * missingElements() looks afresh at each call.
 */
#include "Platform/Linux/SoundModule/GStreamerSoundPlaybackSupport.h"

#include "Foundation/Logging.h"

#include <QFileInfo>
#include <QLibraryInfo>

#include <gst/gst.h>

namespace larkspire {

LARKSPIRE_LOGGER(lcSoundPlayback, "larkspire.platform.audio")

QStringList GStreamerSoundPlaybackSupport::requiredElements()
{
    return {QStringLiteral("decodebin"), QStringLiteral("input-selector"), QStringLiteral("queue"),
        QStringLiteral("audioconvert"), QStringLiteral("audioresample"), QStringLiteral("volume"),
        QStringLiteral("autoaudiosink")};
}

QStringList GStreamerSoundPlaybackSupport::missingElements()
{
    GError* error = nullptr;
    // Unlike gst_init(), this reports a failed start instead of ending the process.
    if (gst_init_check(nullptr, nullptr, &error) == FALSE) {
        qCWarning(lcSoundPlayback).noquote()
            << "GStreamer cannot start:" << (error != nullptr ? QString::fromUtf8(error->message) : QString());
        // Frees the error if one was set and does nothing when it is still null.
        g_clear_error(&error);
        return requiredElements();
    }
    QStringList missing;
    for (const QString& name : requiredElements()) {
        GstElementFactory* factory = gst_element_factory_find(name.toLatin1().constData());
        if (factory == nullptr) {
            missing.append(name);
        } else {
            // The lookup hands back a reference of its own, which has to be given up here.
            gst_object_unref(factory);
        }
    }
    return missing;
}

bool GStreamerSoundPlaybackSupport::decodesThroughGStreamer()
{
    const QByteArray chosen = qgetenv("QT_MEDIA_BACKEND");
    // A backend named in the environment decides alone, whatever plugins are installed.
    if (!chosen.isEmpty()) {
        return chosen == "gstreamer";
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    return !QFileInfo::exists(
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/multimedia/libffmpegmediaplugin.so"));
#else
    return true;
#endif
}

bool GStreamerSoundPlaybackSupport::canPlaySounds() const
{
    if (!answer_) {
        // Another backend needs no elements, so the empty list makes the answer true.
        const QStringList missing = decodesThroughGStreamer() ? missingElements() : QStringList();
        if (!missing.isEmpty()) {
            qCWarning(lcSoundPlayback).noquote()
                << "sounds are not played: GStreamer lacks" << missing.join(QStringLiteral(", "))
                << "(install its base and good plugins)";
        }
        answer_ = missing.isEmpty();
    }
    return *answer_;
}

} // namespace larkspire
