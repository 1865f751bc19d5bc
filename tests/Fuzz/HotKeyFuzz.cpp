// A stored shortcut: the text a shortcut read from any text is stored as reads
// back as the same shortcut.

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "Platform/HotKey.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using larkspire::HotKey;
    const QString text = larkspire::fuzzText(data, size);
    if (const std::optional<HotKey> hotKey = HotKey::fromStorageValue(text)) {
        LARKSPIRE_FUZZ_CHECK(HotKey::fromStorageValue(hotKey->storageValue()) == hotKey);
        static_cast<void>(HotKey::symbols(hotKey->modifiers));
    }
    return 0;
}
