// Accessory battery lines: at most one entry a line, none from output over the
// size cap, none from a line over the line cap.

#include "Features/Bluetooth/BluetoothBatteryTables.h"
#include "Features/Bluetooth/PmsetAccessoryBatteryParser.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace Parser = larkspire::PmsetAccessoryBatteryParser;
    const QByteArray output = larkspire::fuzzBytes(data, size);
    const QList<larkspire::PmsetAccessoryBatteryEntry> entries = Parser::parse(output);
    if (output.size() > Parser::maximumSize) {
        LARKSPIRE_FUZZ_CHECK(entries.isEmpty());
    }
    qsizetype shortLines = 0;
    for (const QByteArray& line : output.split('\n')) {
        shortLines += line.size() <= Parser::maximumLineLength ? 1 : 0;
    }
    LARKSPIRE_FUZZ_CHECK(entries.size() <= shortLines);
    return 0;
}
