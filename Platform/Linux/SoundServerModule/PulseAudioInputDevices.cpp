/*
 * Mirrors the server's microphones and recording streams by reading both lists whole and swapping
 * them in together. A ready connection or a server event calls refresh(), which sends two list
 * requests; their callbacks fill the reading… lists, and finishReadingPart() publishes them once
 * both have ended, calling changed_ only if something differs. pendingParts_ ties this together:
 * above zero a reading is on its way, and a further refresh() is only noted for later. Writes go
 * to the server by index and change the mirror at once, without waiting for the answer.
 */
#include "Platform/Linux/SoundServerModule/PulseAudioInputDevices.h"

#include "Foundation/Logging.h"
#include "Platform/Linux/SoundServerModule/PulseAudioBlockingSourceWrite.h"

#include <QFileInfo>

#include <pulse/proplist.h>

#include <algorithm>
#include <cmath>

namespace larkspire {

LARKSPIRE_LOGGER(lcPulseInput, "larkspire.platform.audio")

namespace {

PulseAudioInputDevices* inputDevicesOf(void* self)
{
    return static_cast<PulseAudioInputDevices*>(self);
}

// The shift by one keeps 0 free to mean no device: server index 0 becomes id 1, and an invalid
// index becomes 0. Writes undo it with `device - 1`.
quint32 pulseInputDeviceID(uint32_t index)
{
    return index == PA_INVALID_INDEX ? 0 : index + 1;
}

double pulseAverageLevel(const pa_cvolume& volume)
{
    // PA_VOLUME_NORM is 100%, and the server allows more: a source amplified to 150% is reported
    // as 1.0.
    return std::clamp(double(pa_cvolume_avg(&volume)) / double(PA_VOLUME_NORM), 0.0, 1.0);
}

} // namespace

PulseAudioInputDevices::PulseAudioInputDevices(RetryBackoff reconnects, QString procRoot, std::function<void()> changed)
    : procRoot_(std::move(procRoot)),
      changed_(std::move(changed)),
      connection_(reconnects,
          pa_subscription_mask_t(
              PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SOURCE_OUTPUT | PA_SUBSCRIPTION_MASK_SERVER),
          QStringLiteral("the microphones"),
          {.ready = [this] { refresh(); },
              .lost =
                  [this] {
                      forgetReading();
                      clearMirror();
                  },
              .event = [this](pa_subscription_event_type, uint32_t) { refresh(); }})
{
    answerTimer_.setSingleShot(true);
    answerTimer_.setInterval(answerTimeoutMs);
    // Only the reading is given up here; the connection stays open, so the next event from the
    // server starts a new one.
    QObject::connect(&answerTimer_, &QTimer::timeout, &answerTimer_, [this] {
        qCWarning(lcPulseInput) << "the sound server did not answer in time; no microphones";
        forgetReading();
        clearMirror();
    });
}

PulseAudioInputDevices::~PulseAudioInputDevices()
{
    // The operations are cancelled while the connection, a member, still exists; their callbacks
    // hold a pointer to this object.
    forgetReading();
}

void PulseAudioInputDevices::start()
{
    if (isStarted_) {
        return;
    }
    isStarted_ = true;
    connection_.open();
}

void PulseAudioInputDevices::stop()
{
    // Unlike clearMirror(), stopping empties the lists without calling changed_. Closing the
    // connection does not call the lost handler either, so the owner hears nothing of a stop it
    // asked for.
    isStarted_ = false;
    answerTimer_.stop();
    forgetReading();
    connection_.close();
    devices_.clear();
    recorders_.clear();
    channels_.clear();
}

void PulseAudioInputDevices::forgetReading()
{
    // Goes over the addresses of the two members, so that each is set back to null and cannot be
    // released a second time.
    for (pa_operation** part : {&sourcesReading_, &streamsReading_}) {
        if (*part != nullptr) {
            pa_operation_cancel(*part);
            pa_operation_unref(*part);
            *part = nullptr;
        }
    }
    pendingParts_ = 0;
    isRefreshWanted_ = false;
}

void PulseAudioInputDevices::clearMirror()
{
    answerTimer_.stop();
    // Taken before the lists are emptied, so that repeated losses while the server stays away do
    // not report a change each time.
    const bool hadAny = !devices_.isEmpty() || !recorders_.isEmpty();
    devices_.clear();
    recorders_.clear();
    channels_.clear();
    if (hadAny) {
        changed_();
    }
}

void PulseAudioInputDevices::refresh()
{
    if (!connection_.isReady()) {
        return;
    }
    // A burst of events during one reading leads to a single further reading, however many there
    // were.
    if (pendingParts_ > 0) {
        isRefreshWanted_ = true;
        return;
    }
    // Both parts are counted before either request is sent, so the first list to end cannot pass
    // for the whole reading.
    pendingParts_ = 2;
    readingDevices_.clear();
    readingRecorders_.clear();
    readingChannels_.clear();
    answerTimer_.start();
    sourcesReading_ = pa_context_get_source_info_list(connection_.context(), &sourceReceived, this);
    streamsReading_ = pa_context_get_source_output_info_list(connection_.context(), &sourceOutputReceived, this);
}

void PulseAudioInputDevices::sourceReceived(pa_context*, const pa_source_info* info, int eol, void* self)
{
    PulseAudioInputDevices& devices = *inputDevicesOf(self);
    if (devices.pendingParts_ == 0) {
        return;
    }
    // A non-zero `eol` marks the end of the list or a failure, and carries no entry; either way
    // this part is over.
    if (eol != 0) {
        devices.finishReadingPart(devices.sourcesReading_);
        return;
    }
    // A source that monitors a sink carries what the computer plays, not a microphone, so it is
    // left out.
    if (info == nullptr || info->monitor_of_sink != PA_INVALID_INDEX) {
        return;
    }
    const quint32 id = pulseInputDeviceID(info->index);
    devices.readingDevices_.append({.id = id,
        .name = QString::fromUtf8(info->name),
        .isRunning = info->state == PA_SOURCE_RUNNING,
        .isMuted = info->mute != 0,
        .canSetMute = true,
        .canSetLevel = true,
        .level = pulseAverageLevel(info->volume)});
    // The channel volumes are kept beside the averaged level, because setLevel() needs them to
    // keep the balance between channels.
    devices.readingChannels_.insert(id, info->volume);
}

void PulseAudioInputDevices::sourceOutputReceived(pa_context*, const pa_source_output_info* info, int eol, void* self)
{
    PulseAudioInputDevices& devices = *inputDevicesOf(self);
    if (devices.pendingParts_ == 0) {
        return;
    }
    if (eol != 0) {
        devices.finishReadingPart(devices.streamsReading_);
        return;
    }
    // A corked stream is paused and records nothing at the moment, so it does not count as a
    // recorder.
    if (info == nullptr || info->corked != 0) {
        return;
    }
    const char* pid = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID);
    const char* name = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_NAME);
    const qint64 processId = pid != nullptr ? QByteArray(pid).toLongLong() : 0;
    devices.readingRecorders_.append({.processId = processId,
        .executable
        = devices.executableOf(processId, pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_BINARY)),
        .applicationName = name != nullptr ? QString::fromUtf8(name) : QString(),
        .device = pulseInputDeviceID(info->source)});
}

// Takes the member by reference in order to null it, which keeps forgetReading() from cancelling a
// finished operation. The count goes from 2 to 1 after one list, where this returns, and to 0
// after the other, where the mirror is replaced.
void PulseAudioInputDevices::finishReadingPart(pa_operation*& part)
{
    if (part != nullptr) {
        pa_operation_unref(part);
        part = nullptr;
    }
    if (--pendingParts_ > 0) {
        return;
    }
    answerTimer_.stop();
    // Compared before the moves below, which leave the reading lists without their contents.
    const bool isSame = readingDevices_ == devices_ && readingRecorders_ == recorders_;
    devices_ = std::move(readingDevices_);
    recorders_ = std::move(readingRecorders_);
    channels_ = std::move(readingChannels_);
    // The next reading starts before changed_ is called, so a listener may find isReading() true
    // while devices() holds the lists just completed.
    if (isRefreshWanted_) {
        isRefreshWanted_ = false;
        refresh();
    }
    if (!isSame) {
        changed_();
    }
}

QString PulseAudioInputDevices::executableOf(qint64 processId, const char* binary) const
{
    if (processId > 0) {
        QString target
            = QFileInfo(procRoot_ + u'/' + QString::number(processId) + QStringLiteral("/exe")).symLinkTarget();
        // Linux adds this suffix to the link target when the program's file was removed or
        // replaced while it runs, as in an update: "/usr/bin/app (deleted)" still gives "app".
        target.remove(QStringLiteral(" (deleted)"));
        if (!target.isEmpty()) {
            return QFileInfo(target).fileName();
        }
    }
    // Reached without a process id or with an unreadable link; the name is then the one the client
    // itself reported.
    return binary != nullptr ? QString::fromUtf8(binary) : QString();
}

AudioInputDevice* PulseAudioInputDevices::mirrored(quint32 device)
{
    const auto found = std::find_if(
        devices_.begin(), devices_.end(), [device](const AudioInputDevice& entry) { return entry.id == device; });
    return found == devices_.end() ? nullptr : &*found;
}

bool PulseAudioInputDevices::setMuted(quint32 device, bool muted)
{
    AudioInputDevice* entry = mirrored(device);
    if (!connection_.isReady() || entry == nullptr) {
        return false;
    }
    // Set ahead of the server's answer, so callers see the new state at once. The result true
    // means that the request was sent, not that it was accepted.
    entry->isMuted = muted;
    pa_operation_unref(
        pa_context_set_source_mute_by_index(connection_.context(), device - 1, muted ? 1 : 0, &writeDone, this));
    return true;
}

bool PulseAudioInputDevices::setLevel(quint32 device, double level)
{
    AudioInputDevice* entry = mirrored(device);
    // NaN would pass through the clamp below and has no defined rounding, so values that are not
    // finite are turned away here.
    if (!connection_.isReady() || entry == nullptr || !std::isfinite(level)) {
        return false;
    }
    // Devices and channels are filled from the same entries and published together, so a mirrored
    // device has its volumes here.
    pa_cvolume& volume = channels_[device];
    const auto target = pa_volume_t(std::lround(std::clamp(level, 0.0, 1.0) * PA_VOLUME_NORM));
    // Scaling keeps the ratio between channels. When all are silent there is no ratio to keep, so
    // each gets the target; the minimum of 1 is there because a volume needs at least one channel.
    if (pa_cvolume_max(&volume) > PA_VOLUME_MUTED) {
        pa_cvolume_scale(&volume, target);
    } else {
        pa_cvolume_set(&volume, std::max<unsigned>(volume.channels, 1), target);
    }
    // Computed from the channels as sourceReceived() does, so that the mirror and the next reading
    // use the same measure.
    entry->level = pulseAverageLevel(volume);
    pa_operation_unref(
        pa_context_set_source_volume_by_index(connection_.context(), device - 1, &volume, &writeDone, this));
    return true;
}

// Finds the source by name, because its index, and so its id, can differ after the server
// restarts. Without a ready connection or a mirrored entry it falls back to the separate
// connection and blocks the caller for up to answerTimeoutMs. No `level` means unmuting.
bool PulseAudioInputDevices::restore(const QString& name, std::optional<double> level)
{
    const auto found = std::find_if(
        devices_.begin(), devices_.end(), [&name](const AudioInputDevice& entry) { return entry.name == name; });
    if (connection_.isReady() && found != devices_.end()) {
        return level ? setLevel(found->id, *level) : setMuted(found->id, false);
    }
    const bool isWritten = writeSourceAndWait(name.toUtf8(), level, answerTimeoutMs);
    if (!isWritten) {
        qCWarning(lcPulseInput) << "could not give a microphone its sound back";
    }
    return isWritten;
}

void PulseAudioInputDevices::writeDone(pa_context*, int success, void*)
{
    if (success == 0) {
        qCWarning(lcPulseInput) << "the sound server refused a microphone change";
    }
}

} // namespace larkspire
