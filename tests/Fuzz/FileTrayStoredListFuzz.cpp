// The tray's stored list: a list that reads is written and read back as the
// same items, in the same order.

#include "Features/FileTray/FileTrayStoredList.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using larkspire::FileTrayStoredList;
    const auto items = FileTrayStoredList::decode(larkspire::fuzzBytes(data, size));
    if (items) {
        const QByteArray encoded = FileTrayStoredList::encode(*items);
        LARKSPIRE_FUZZ_CHECK(FileTrayStoredList::decode(encoded) == items);
    }
    return 0;
}
