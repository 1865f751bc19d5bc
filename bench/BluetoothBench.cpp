// The Bluetooth device type detection, timed per device over a mix of the
// shapes the system reports: devices with a product id in their modalias,
// devices known only by name, and devices only their class of device
// describes, without the records of another system (as on Linux). Reports
// the median and the 99th percentile per device.

#include "Features/Bluetooth/BluetoothDeviceTypeDetector.h"

#include "Percentiles.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace larkspire {
namespace {

std::vector<BluetoothDeviceRecord> devices()
{
    const struct {
        const char* name;
        quint32 deviceClass;
        const char* modalias;
    } shapes[] = {
        {"AirPods Pro", 0x240418, "bluetooth:v004Cp2014d0100"},
        {"Beats Studio", 0x240418, "usb:v05ACp200Ad0001"},
        {"John's AirPods (3rd generation)", 0x240418, ""},
        {"Powerbeats Pro", 0x240404, ""},
        {"Party Boombox", 0x240414, ""},
        {"Car Kit", 0x240420, ""},
        {"WH-1000XM4", 0x240404, "bluetooth:v054Cp0D58d0100"},
        {"Unnamed", 0x240400, ""},
    };
    std::vector<BluetoothDeviceRecord> records;
    for (const auto& shape : shapes) {
        BluetoothDeviceRecord record;
        record.identity = QStringLiteral("/org/bluez/hci0/dev_%1").arg(records.size());
        record.name = QString::fromUtf8(shape.name);
        record.address = QStringLiteral("A1:B2:C3:D4:E5:%1").arg(records.size(), 2, 10, QLatin1Char('0'));
        record.classOfDevice = shape.deviceClass;
        if (*shape.modalias) {
            record.modalias = QString::fromLatin1(shape.modalias);
        }
        record.serviceUUIDs = {QStringLiteral("0000110b-0000-1000-8000-00805f9b34fb")};
        records.push_back(record);
    }
    return records;
}

void BM_DeviceTypeDetection(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::vector<BluetoothDeviceRecord> records = devices();
    std::vector<double> samples;
    for (auto _ : state) {
        for (const BluetoothDeviceRecord& record : records) {
            const auto start = Clock::now();
            benchmark::DoNotOptimize(BluetoothDeviceTypeDetector::isAudioDevice(record));
            benchmark::DoNotOptimize(BluetoothDeviceTypeDetector::detectDeviceType(record, *record.name, {}));
            samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
    }
    bench::reportPercentiles(state, samples);
}
BENCHMARK(BM_DeviceTypeDetection)->Iterations(20000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace larkspire
