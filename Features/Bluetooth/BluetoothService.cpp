/*
 * Keeps the published device list in step with the system's paired devices and fills in battery
 * levels from several sources. Change reports, the poll and the retries lead to the same two
 * steps: updateBatteryStatuses gathers the levels into collection_, then
 * applyConnectedDeviceBatteryLevels copies them into the list and publishes it. That order
 * matters, because the second step reads what the first one stored. Slow reads run on background
 * queues and post their results back to the main thread, where the members are changed. Delayed
 * and posted callbacks hold a QPointer, so they do nothing once the service is gone.
 */
#include "BluetoothService.h"

#include "PmsetAccessoryBatteryParser.h"
#include "SystemProfilerReportParser.h"

#include "Foundation/MainThread.h"

#include <QPointer>
#include <QSet>

namespace larkspire {

namespace {

QSet<QString> identities(const QList<BluetoothDeviceRecord>& records)
{
    QSet<QString> set;
    for (const BluetoothDeviceRecord& record : records) {
        set.insert(record.identity);
    }
    return set;
}

QSet<QString> identities(const QList<BluetoothAudioDevice>& devices)
{
    QSet<QString> set;
    for (const BluetoothAudioDevice& device : devices) {
        set.insert(device.identity);
    }
    return set;
}

// True for an empty list as well, since std::all_of finds no counterexample. A level of 0 counts
// as known, because the test is whether the optional holds a value.
bool everyDeviceHasALevel(const QList<BluetoothAudioDevice>& devices)
{
    return std::all_of(devices.cbegin(), devices.cend(), [](const auto& device) { return device.batteryLevel; });
}

} // namespace

// The initializers follow the members' declaration order: collection_ uses platform_, which must
// therefore be set before it. The cache's clock keeps a reference to the scheduler, so the
// scheduler must outlive this service.
BluetoothService::BluetoothService(
    BluetoothPlatformServices platform, Scheduler& scheduler, bool startsTracking, QObject* parent)
    : QObject(parent),
      platform_(std::move(platform)),
      scheduler_(scheduler),
      startsTracking_(startsTracking),
      collection_(*platform_.accessoryBatteries),
      systemProfilerCache_(systemProfilerMaxAge, [&scheduler] { return scheduler.now(); })
{
    if (!startsTracking_) {
        return;
    }
    connect(platform_.devices.get(), &BluetoothDeviceDirectory::devicesChanged, this,
        &BluetoothService::handleDevicesChanged);
    platform_.devices->start();
    // Connecting comes before start so that no report is missed. This direct call covers a list
    // that is already there when start returns; without one, the first report that brings a list
    // begins the work.
    handleDevicesChanged();
}

BluetoothService::~BluetoothService() = default;

// Covers the background jobs themselves. Results they post to the main thread are still handled by
// the main loop.
void BluetoothService::waitForBackgroundWork()
{
    pmsetQueue_.waitUntilIdle();
    systemProfilerCache_.waitUntilIdle();
}

// The system's change reports, the counterpart of its connection notifications.
void BluetoothService::handleDevicesChanged()
{
    if (!hasStarted_) {
        if (platform_.devices->pairedDevices()) {
            runStartSequence();
        }
        return;
    }
    // Reports that arrive while a check is pending share it and don't push it back: reports at 0,
    // 0.2 and 0.4 seconds lead to one check at 0.5.
    if (changeCheck_.isPending()) {
        return;
    }
    changeCheck_ = scheduler_.schedule(changeCheckDelay, [guard = QPointer(this)] {
        if (!guard) {
            return;
        }
        // Additions come before removals, so when one device replaces another the list goes from A
        // to A and B to B and is never published empty in between. Levels come last, for the
        // devices that remain.
        guard->checkForNewlyConnectedDevices();
        guard->updateConnectedDevices();
        guard->refreshChangedLevels();
    });
}

void BluetoothService::runStartSequence()
{
    // Set before the scan and kept even if Bluetooth is off and the scan finds nothing. Devices
    // that appear later then come in through the change checks and the poll.
    hasStarted_ = true;
    checkInitialDevices();
    startPollingForChanges();
}

// A paired list that isn't available yet looks the same as an empty one here, so callers that
// would act on a missing device check pairedDevices first.
QList<BluetoothDeviceRecord> BluetoothService::connectedAudioDevices() const
{
    QList<BluetoothDeviceRecord> connected;
    for (const BluetoothDeviceRecord& record :
        platform_.devices->pairedDevices().value_or(QList<BluetoothDeviceRecord> {})) {
        if (record.isConnected && BluetoothDeviceTypeDetector::isAudioDevice(record)) {
            connected.append(record);
        }
    }
    return connected;
}

// Publishes the devices found at startup as one list instead of adding them one by one. Unlike
// later connections, they get no retries of their own.
void BluetoothService::checkInitialDevices()
{
    if (!platform_.devices->isPoweredOn() || !platform_.devices->pairedDevices()) {
        return;
    }
    QList<BluetoothAudioDevice> devices;
    for (const BluetoothDeviceRecord& record : connectedAudioDevices()) {
        devices.append(createBluetoothAudioDevice(record));
    }
    connectedDevices.set(devices);
    batteryRefresh();
    if (!connectedDevices.value().isEmpty()) {
        lastConnectedDevice.set(connectedDevices.value().constLast());
    }
}

// The scheduled task runs once, and its callback schedules the next one after the check.
// Cancelling poll_ while it waits therefore ends the whole chain.
void BluetoothService::startPollingForChanges()
{
    poll_ = scheduler_.scheduleWithTolerance(pollingInterval, pollingTolerance, [guard = QPointer(this)] {
        if (guard) {
            guard->checkForDeviceChanges();
            guard->startPollingForChanges();
        }
    });
}

void BluetoothService::setPollingEnabled(bool enabled)
{
    if (!enabled) {
        poll_.cancel();
        return;
    }
    // A poll that is already waiting is left alone, so switching on twice neither starts a second
    // chain nor delays the next check.
    if (!poll_.isPending() && platform_.devices->pairedDevices()) {
        startPollingForChanges();
    }
}

// Compares identities before doing any work, so a poll that finds no difference publishes nothing
// and reads no battery source. With B and C connected and A and B known, C is added first and A is
// removed after it.
void BluetoothService::checkForDeviceChanges()
{
    if (!platform_.devices->isPoweredOn()) {
        if (!connectedDevices.value().isEmpty()) {
            connectedDevices.set({});
        }
        return;
    }
    // Without a list, the known devices would all look disconnected, so they are kept as they are.
    if (!platform_.devices->pairedDevices()) {
        return;
    }
    const QSet<QString> current = identities(connectedAudioDevices());
    const QSet<QString> known = identities(connectedDevices.value());
    if (!(current - known).isEmpty()) {
        checkForNewlyConnectedDevices();
    }
    if (!(known - current).isEmpty()) {
        updateConnectedDevices();
    }
}

void BluetoothService::checkForNewlyConnectedDevices()
{
    if (!platform_.devices->isPoweredOn() || !platform_.devices->pairedDevices()) {
        return;
    }
    for (const BluetoothDeviceRecord& record : connectedAudioDevices()) {
        // The published list is read again for each record because the loop itself extends it. Two
        // records with the same identity therefore add one device.
        if (identities(connectedDevices.value()).contains(record.identity)) {
            continue;
        }
        const BluetoothAudioDevice device = createBluetoothAudioDevice(record);
        QList<BluetoothAudioDevice> devices = connectedDevices.value();
        devices.append(device);
        connectedDevices.set(devices);
        lastConnectedDevice.set(device);
        batteryRefresh();
        // Comes after the refresh, which may already have found the level. In that case the first
        // retry sees that nothing is awaited and ends the series.
        schedulePostConnectionBatteryRefreshes(device);
    }
}

void BluetoothService::updateConnectedDevices()
{
    if (!platform_.devices->pairedDevices()) {
        return;
    }
    const QSet<QString> current = identities(connectedAudioDevices());
    QList<BluetoothAudioDevice> kept;
    QList<BluetoothAudioDevice> removed;
    for (const BluetoothAudioDevice& device : connectedDevices.value()) {
        (current.contains(device.identity) ? kept : removed).append(device);
    }
    // Returning here avoids publishing an unchanged list and reading the battery sources again.
    if (removed.isEmpty()) {
        return;
    }
    connectedDevices.set(kept);
    for (const BluetoothAudioDevice& device : removed) {
        cancelPostConnectionBatteryRefresh(device);
    }
    // Also brings lastConnectedDevice up to date: it becomes the last device kept, or none when
    // the list is now empty.
    batteryRefresh();
}

// A level a device reports changed without a connection changing: the
// levels are collected again, and published only when one of them moved.
void BluetoothService::refreshChangedLevels()
{
    if (connectedDevices.value().isEmpty()) {
        return;
    }
    updateBatteryStatuses(true);
    for (const BluetoothAudioDevice& device : connectedDevices.value()) {
        const std::optional<int> level = levelOf(device.address, device.name);
        // A level that can't be found doesn't count as a change. The first difference is enough,
        // since applying the levels goes over the whole list; passing false keeps this path from
        // starting the accessory tool.
        if (level && level != device.batteryLevel) {
            applyConnectedDeviceBatteryLevels(false);
            return;
        }
    }
}

void BluetoothService::batteryRefresh()
{
    updateBatteryStatuses(true);
    applyConnectedDeviceBatteryLevels(true);
}

// Builds the list entry for a record. The placeholder texts fill the entry, while the level lookup
// here uses the record's own values, so a nameless device isn't looked up as "Bluetooth Device".
BluetoothAudioDevice BluetoothService::createBluetoothAudioDevice(const BluetoothDeviceRecord& record)
{
    BluetoothAudioDevice device;
    device.name = record.name.value_or(QStringLiteral("Bluetooth Device"));
    device.address = record.address.value_or(QStringLiteral("Unknown"));
    device.identity = record.identity;
    // Without force this collects only when a collection is due, so adding several devices in a
    // row needn't read the sources for each.
    updateBatteryStatuses(false);
    device.batteryLevel = levelOf(record.address.value_or(QString()), record.name.value_or(QString()));
    const std::optional<BluetoothPreferences> domain = preferences();
    const std::optional<QVariantMap> report = systemProfilerBluetoothDictionary();
    device.deviceType = BluetoothDeviceTypeDetector::detectDeviceType(record, device.name, records(domain, report));
    // A new id is made for each connection, while identity stays that of the system's record.
    // Retries are keyed by id, so those of an earlier connection can't act on a later one.
    device.id = QUuid::createUuid();
    return device;
}

// The collected tables come first and an address goes before a name. The preferences are read and
// decoded again only when both table lookups fail, and there too the address is tried before the
// name.
std::optional<int> BluetoothService::levelOf(const QString& address, const QString& name) const
{
    if (const auto level = collection_.levelForAddress(address)) {
        return level;
    }
    if (const auto level = collection_.levelForName(name)) {
        return level;
    }
    const std::optional<BluetoothPreferences> domain = preferences();
    if (!domain) {
        return std::nullopt;
    }
    if (const auto level = domain->batteryLevelForAddress(address)) {
        return level;
    }
    return domain->batteryLevelForName(name);
}

std::optional<BluetoothPreferences> BluetoothService::preferences() const
{
    const std::optional<QByteArray> bytes = platform_.systemRecords->preferencesDomain();
    return bytes ? BluetoothPreferences::decode(*bytes) : std::nullopt;
}

// The result points into the two arguments and owns nothing, so the caller's optionals must
// outlive its use. A null pointer stands for a source that gave nothing.
BluetoothDeviceTypeDetector::Records BluetoothService::records(
    const std::optional<BluetoothPreferences>& preferences, const std::optional<QVariantMap>& report) const
{
    return {preferences ? &*preferences : nullptr, report ? &*report : nullptr};
}

// Returns what the cache holds now, possibly nothing, without waiting for a fetch. The fetch uses
// its own copy of systemRecords rather than this object, because it runs on the cache's queue.
std::optional<QVariantMap> BluetoothService::systemProfilerBluetoothDictionary()
{
    return systemProfilerCache_.snapshot(
        [records = platform_.systemRecords]() -> std::optional<QVariantMap> {
            const std::optional<QByteArray> output = records->systemProfilerOutput();
            return output ? SystemProfilerReportParser::parse(*output) : std::nullopt;
        },
        [guard = QPointer(this)] {
            // The cache calls this on its own queue, so the work moves to the main thread. The
            // calls below ask the cache again, but its report has just been renewed, so no new
            // fetch starts while it is younger than 30 seconds.
            postToMainThread(guard.data(), [guard] {
                if (guard) {
                    guard->refreshDetectedDeviceTypes();
                    guard->updateBatteryStatuses(true);
                    guard->applyConnectedDeviceBatteryLevels(false);
                }
            });
        });
}

void BluetoothService::refreshDetectedDeviceTypes()
{
    if (connectedDevices.value().isEmpty()) {
        return;
    }
    const std::optional<QList<BluetoothDeviceRecord>> paired = platform_.devices->pairedDevices();
    if (!paired) {
        return;
    }
    const std::optional<BluetoothPreferences> domain = preferences();
    const std::optional<QVariantMap> report = systemProfilerBluetoothDictionary();
    QList<BluetoothAudioDevice> devices = connectedDevices.value();
    bool changed = false;
    for (BluetoothAudioDevice& device : devices) {
        const auto record = std::find_if(paired->cbegin(), paired->cend(),
            [&device](const BluetoothDeviceRecord& candidate) { return candidate.identity == device.identity; });
        // A device no longer among the paired records keeps its type; removing it is left to
        // updateConnectedDevices.
        if (record == paired->cend()) {
            continue;
        }
        const BluetoothAudioDeviceType type
            = BluetoothDeviceTypeDetector::detectDeviceType(*record, device.name, records(domain, report));
        if (type != device.deviceType) {
            device.deviceType = type;
            changed = true;
        }
    }
    // Publishes only after a real change of type. The list isn't empty here, as constLast
    // requires, because the empty case returned at the top.
    if (changed) {
        connectedDevices.set(devices);
        lastConnectedDevice.set(devices.constLast());
    }
}

void BluetoothService::updateBatteryStatuses(bool force)
{
    if (!force && !collection_.isDue(scheduler_.now())) {
        return;
    }
    BluetoothBatteryCollection::Inputs inputs;
    inputs.devices = platform_.devices->pairedDevices().value_or(QList<BluetoothDeviceRecord> {});
    inputs.preferences = preferences();
    inputs.systemProfilerReport = systemProfilerBluetoothDictionary();
    // The accessory tool's last results are passed in again, so a new collection can use them
    // without another run of the tool.
    inputs.pmsetEntries = lastPmsetEntries_;
    collection_.update(scheduler_.now(), inputs);
}

void BluetoothService::applyConnectedDeviceBatteryLevels(bool triggerPmsetFallback)
{
    if (connectedDevices.value().isEmpty()) {
        lastConnectedDevice.set(std::nullopt);
        return;
    }
    QList<BluetoothAudioDevice> devices;
    for (BluetoothAudioDevice device : connectedDevices.value()) {
        // A device whose level can't be found keeps the one it had: a headset at 80 stays at 80
        // when the sources fall silent.
        if (const auto level = levelOf(device.address, device.name)) {
            device.batteryLevel = level;
        }
        // A known level, new or kept, makes further retries for this device pointless.
        if (device.batteryLevel) {
            cancelPostConnectionBatteryRefresh(device);
        }
        devices.append(device);
    }
    connectedDevices.set(devices);
    lastConnectedDevice.set(devices.constLast());
    // Callers that handle background results pass false, so a result that still leaves a gap
    // doesn't ask for the tool again straight away.
    if (triggerPmsetFallback && !everyDeviceHasALevel(devices)) {
        requestPmsetFallback();
    }
}

void BluetoothService::requestPmsetFallback()
{
    // The wait counts from the arrival of the last result, not from the start of the run: after a
    // result at 10 seconds, a request at 14.9 is dropped and one at 15 goes ahead. The flag covers
    // the time before the result arrives.
    if (connectedDevices.value().isEmpty() || everyDeviceHasALevel(connectedDevices.value()) || isPmsetRefreshInFlight_
        || (lastPmsetRefresh_ && scheduler_.now() - *lastPmsetRefresh_ < pmsetRefreshCooldown)) {
        return;
    }
    isPmsetRefreshInFlight_ = true;
    pmsetQueue_.async([records = platform_.systemRecords, guard = QPointer(this)] {
        const std::optional<QByteArray> output = records->accessoryBatteryToolOutput();
        QList<PmsetAccessoryBatteryEntry> entries
            = output ? PmsetAccessoryBatteryParser::parse(*output) : QList<PmsetAccessoryBatteryEntry> {};
        // Posted even when the tool gave no output, with an empty list, because the handler is
        // what clears the in-flight flag. Otherwise one failed run would block later ones.
        postToMainThread(guard.data(), [guard, entries = std::move(entries)] {
            if (guard) {
                guard->handlePmsetFallbackResults(entries);
            }
        });
    });
}

void BluetoothService::handlePmsetFallbackResults(const QList<PmsetAccessoryBatteryEntry>& entries)
{
    isPmsetRefreshInFlight_ = false;
    lastPmsetRefresh_ = scheduler_.now();
    // An empty result still starts the cooldown above, but leaves the entries of the last
    // successful run in place.
    if (entries.isEmpty()) {
        return;
    }
    lastPmsetEntries_ = entries;
    if (collection_.addPmsetEntries(entries)) {
        applyConnectedDeviceBatteryLevels(false);
    }
}

void BluetoothService::schedulePostConnectionBatteryRefreshes(const BluetoothAudioDevice& device)
{
    cancelPostConnectionBatteryRefresh(device);
    scheduleRetry(device.id, 0);
}

void BluetoothService::scheduleRetry(QUuid id, std::size_t attempt)
{
    if (attempt >= postConnectionBatteryRetryDelays.size()) {
        retries_.erase(id);
        return;
    }
    retries_[id]
        = scheduler_.schedule(postConnectionBatteryRetryDelays[attempt], [guard = QPointer(this), id, attempt] {
              if (!guard) {
                  return;
              }
              // The device may have been removed or given a level by another path while this
              // waited, and then no refresh is needed.
              if (!guard->awaitsLevel(id)) {
                  guard->retries_.erase(id);
                  return;
              }
              guard->batteryRefresh();
              if (guard->awaitsLevel(id)) {
                  guard->scheduleRetry(id, attempt + 1);
              } else {
                  guard->retries_.erase(id);
              }
          });
}

bool BluetoothService::awaitsLevel(QUuid id) const
{
    const QList<BluetoothAudioDevice>& devices = connectedDevices.value();
    const auto device = std::find_if(
        devices.cbegin(), devices.cend(), [id](const BluetoothAudioDevice& listed) { return listed.id == id; });
    // False for an id that is no longer listed, which is how a series ends when the list was
    // cleared without cancelling it.
    return device != devices.cend() && !device->batteryLevel;
}

void BluetoothService::cancelPostConnectionBatteryRefresh(const BluetoothAudioDevice& device)
{
    retries_.erase(device.id);
}

} // namespace larkspire
