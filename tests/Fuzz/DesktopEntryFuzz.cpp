// Desktop entries and their Exec lines: an Exec line that reads names a
// program to run, its first argument never empty.

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "Platform/Linux/DesktopEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using larkspire::DesktopEntry;
    const QByteArray contents = larkspire::fuzzBytes(data, size);
    if (const std::optional<DesktopEntry> entry = DesktopEntry::parse(contents)) {
        if (const std::optional<QStringList> arguments = DesktopEntry::execArguments(entry->exec)) {
            LARKSPIRE_FUZZ_CHECK(!arguments->isEmpty() && !arguments->first().isEmpty());
        }
    }
    // The Exec value alone, as a line of any file may carry it.
    if (const std::optional<QStringList> arguments = DesktopEntry::execArguments(larkspire::fuzzText(data, size))) {
        LARKSPIRE_FUZZ_CHECK(!arguments->isEmpty() && !arguments->first().isEmpty());
    }
    return 0;
}
