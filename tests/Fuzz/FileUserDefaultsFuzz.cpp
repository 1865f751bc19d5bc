// The settings file: whatever it holds, the values read from it are written
// back and read again as the same values, kind included.

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Platform/Linux/TypedJson.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The settings read from `path`, as typed JSON, which tells NaN from NaN and an integer from a double.
QJsonObject fuzzStoredSettings(const QString& path)
{
    const larkspire::FileUserDefaults defaults(path, {});
    QJsonObject stored;
    for (const QString& key : defaults.storedKeys()) {
        stored.insert(key, larkspire::TypedJson::encode(defaults.storedValue(key)));
    }
    return stored;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QTemporaryDir folder;
    LARKSPIRE_FUZZ_CHECK(folder.isValid());
    // A file that is not settings is kept aside under a name of its own: start empty each time.
    QDir(folder.path()).removeRecursively();
    QDir().mkpath(folder.path());
    const QString original = folder.filePath(QStringLiteral("defaults.json"));
    const QString copy = folder.filePath(QStringLiteral("copy.json"));
    {
        QFile file(original);
        LARKSPIRE_FUZZ_CHECK(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const QJsonObject read = fuzzStoredSettings(original);
    {
        larkspire::FileUserDefaults written(copy, {});
        for (auto it = read.begin(); it != read.end(); ++it) {
            written.setValue(it.key(), larkspire::TypedJson::decode(it.value()));
        }
        LARKSPIRE_FUZZ_CHECK(written.flush());
    }
    LARKSPIRE_FUZZ_CHECK(fuzzStoredSettings(copy) == read);
    return 0;
}
