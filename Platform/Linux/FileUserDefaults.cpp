/*
 * Keeps settings in memory and mirrors the stored ones to a JSON file. The constructor takes the
 * command-line pairs and loads the file once; after that, reads are answered from memory. A set or
 * removal changes memory, schedules a flush and emits valueChanged, so listeners hear of it before
 * it reaches the disk. How loading ended decides whether flush() may write at all.
 */
#include "Platform/Linux/FileUserDefaults.h"

#include "Foundation/BoundedFileReader.h"
#include "Foundation/Logging.h"
#include "Foundation/OwnerOnlyFiles.h"
#include "Platform/Linux/TypedJson.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

#include <cstring>

namespace larkspire {

LARKSPIRE_LOGGER(lcDefaults, "larkspire.platform.defaults")

namespace {

// A file with any other version is treated as invalid and moved aside, so raising this number
// without a migration would drop existing settings.
constexpr int fileFormatVersion = 1;
// What readFile() answers for a file that is readable but no settings file.
const QString invalidContents = QStringLiteral("invalid");

// A yes/no word typed on the command line means a Boolean, as the settings read it.
QVariant typedArgument(const QString& text)
{
    // Only these words become Booleans: "-Key yes" gives true, while "-Key 1" keeps the text "1".
    for (const char* word : {"YES", "true"}) {
        if (text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    for (const char* word : {"NO", "false"}) {
        if (text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) {
            return false;
        }
    }
    return text;
}

} // namespace

FileUserDefaults::FileUserDefaults(QString filePath, const QStringList& arguments, QObject* parent)
    : UserDefaults(parent), filePath_(std::move(filePath))
{
    const QVariantMap parsed = parseArguments(arguments);
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        domains_.arguments.insert(it.key(), it.value());
    }
    load();
}

FileUserDefaults::~FileUserDefaults()
{
    // A zero-delay flush still pending is dropped with this object, so the last changes must be
    // written here.
    flush();
}

QString FileUserDefaults::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Larkspire/defaults.json");
}

QVariantMap FileUserDefaults::parseArguments(const QStringList& arguments)
{
    static const QRegularExpression keyPattern(QStringLiteral("^-([A-Za-z][A-Za-z0-9._-]*)$"));
    QVariantMap parsed;
    // For "-ui-testing -Volume 5", the first item is followed by another key and is skipped; the
    // next pass pairs Volume with the text "5". The loop stops before the last item, which has no
    // value after it. A value such as "-5" is accepted because a key must begin with a letter.
    for (int i = 0; i + 1 < arguments.size(); ++i) {
        const auto match = keyPattern.match(arguments.at(i));
        if (!match.hasMatch()) {
            continue;
        }
        const QString& next = arguments.at(i + 1);
        if (keyPattern.match(next).hasMatch()) {
            continue; // a bare flag followed by another key
        }
        parsed.insert(match.captured(1), typedArgument(next));
        // Steps over the value just taken, so it is not examined as a key.
        ++i;
    }
    return parsed;
}

QVariant FileUserDefaults::value(const QString& key) const
{
    return domains_.value(key);
}

QVariant FileUserDefaults::storedValue(const QString& key) const
{
    return domains_.stored.value(key);
}

QVariant FileUserDefaults::argumentValue(const QString& key) const
{
    return domains_.arguments.value(key);
}

void FileUserDefaults::setValue(const QString& key, const QVariant& value)
{
    // Setting an invalid QVariant means removal, as the file has no entry for "no value".
    if (!value.isValid()) {
        removeValue(key);
        return;
    }
    const QVariant kept = UserDefaultsDomains::kept(value);
    // A refused value leaves the old one in place, with no flush and no signal.
    if (!kept.isValid()) {
        qCWarning(lcDefaults) << "refused a value of an unsupported kind for" << key;
        return;
    }
    domains_.stored.insert(key, kept);
    // A key lives in either the decoded or the undecodable map, not both; otherwise storedKeys()
    // would list it twice.
    undecodable_.remove(key);
    scheduleFlush();
    noteWrite();
    Q_EMIT valueChanged(key);
}

void FileUserDefaults::removeValue(const QString& key)
{
    domains_.stored.remove(key);
    // Without this, flush() would write the unreadable value back and the removed key would return
    // at the next start.
    undecodable_.remove(key);
    scheduleFlush();
    noteWrite();
    Q_EMIT valueChanged(key);
}

void FileUserDefaults::registerDefaults(const QVariantMap& defaults)
{
    // Registering defaults schedules no flush and emits no valueChanged.
    domains_.registerDefaults(defaults);
    noteWrite();
}

QStringList FileUserDefaults::storedKeys() const
{
    QStringList keys = domains_.stored.keys() + undecodable_.keys();
    keys.sort();
    return keys;
}

void FileUserDefaults::load()
{
    const QString problem = readFile();
    if (problem.isEmpty()) {
        return;
    }
    // After a successful rename the path is free and isWritable_ stays true, so the next flush can
    // create a new file there.
    if (problem == invalidContents && keepInvalidFileAside()) {
        return;
    }
    // Nothing sets this back to true. Changes still take effect in memory, but flush() refuses to
    // write them.
    isWritable_ = false;
    qCCritical(lcDefaults).noquote() << QStringLiteral(
        "The settings file %1; it is left untouched, Larkspire runs on the default settings and "
        "saves no change to them until it restarts")
                                            .arg(problem == invalidContents
                                                    ? QStringLiteral("is not valid and cannot be kept aside")
                                                    : problem);
}

QString FileUserDefaults::readFile()
{
    const BoundedFileReader::Result read = BoundedFileReader::read(filePath_, maximumFileSize);
    switch (read.outcome) {
    case BoundedFileReader::Outcome::read:
        break;
    case BoundedFileReader::Outcome::missing:
        // A missing file counts as success: the first start has no stored values and may create
        // the file.
        return {};
    case BoundedFileReader::Outcome::notRegularFile:
        return QStringLiteral("is not a regular file");
    case BoundedFileReader::Outcome::tooLarge:
        return QStringLiteral("is larger than %1 bytes").arg(maximumFileSize);
    case BoundedFileReader::Outcome::unopenable:
        return QStringLiteral("cannot be opened (%1)").arg(QString::fromLocal8Bit(std::strerror(read.errorNumber)));
    case BoundedFileReader::Outcome::unreadable:
        return QStringLiteral("cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(read.errorNumber)));
    }
    const QByteArray& contents = read.contents;
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(contents, &error);
    const QJsonObject root = document.object();
    // toInt() gives 0 for a missing or non-numeric version, which fails the comparison like a
    // wrong number does.
    if (error.error != QJsonParseError::NoError || !document.isObject()
        || root.value(u"version").toInt() != fileFormatVersion || !root.value(u"values").isObject()) {
        return invalidContents;
    }
    const QJsonObject values = root.value(u"values").toObject();
    // The raw JSON is kept, undecodable entries included, because flush() compares it with the
    // complete object it would write.
    savedValues_ = values;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QVariant decoded = TypedJson::decode(it.value());
        if (decoded.isValid()) {
            domains_.stored.insert(it.key(), decoded);
        } else {
            undecodable_.insert(it.key(), it.value());
        }
    }
    if (!undecodable_.isEmpty()) {
        qCWarning(lcDefaults) << undecodable_.size()
                              << "stored values are of a kind this version cannot read; they are kept";
    }
    return {};
}

bool FileUserDefaults::keepInvalidFileAside()
{
    const QString kept
        = filePath_ + QStringLiteral(".invalid-") + QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd'T'HHmmss");
    // QFile::rename does not overwrite an existing file. The name is exact to the second, so a
    // clash makes this fail and load() then blocks writing.
    if (!QFile::rename(filePath_, kept)) {
        return false;
    }
    qCCritical(lcDefaults).noquote() << QStringLiteral(
        "The settings file is not valid; it is kept aside as %1 and Larkspire runs on the default settings")
                                            .arg(QFileInfo(kept).fileName());
    return true;
}

void FileUserDefaults::scheduleFlush()
{
    // Set before the early return, so a change made while a flush is already queued is still
    // marked. Ten changes in one turn of the event loop lead to one flush.
    dirty_ = true;
    if (flushScheduled_) {
        return;
    }
    flushScheduled_ = true;
    QTimer::singleShot(0, this, [this] { flush(); });
}

bool FileUserDefaults::flush()
{
    // Cleared on every path, including failures, so that a later change can queue a new attempt.
    flushScheduled_ = false;
    if (!dirty_) {
        return true;
    }
    if (!isWritable_) {
        return false;
    }
    if (!OwnerOnlyFiles::createFolder(QFileInfo(filePath_).absolutePath())) {
        qCCritical(lcDefaults) << "settings folder cannot be created";
        // dirty_ stays true on failure, so the same changes are tried again at the next flush.
        return false;
    }
    // Starting from the undecodable entries carries them into the new file unchanged.
    QJsonObject values = undecodable_;
    for (auto it = domains_.stored.constBegin(); it != domains_.stored.constEnd(); ++it) {
        values.insert(it.key(), TypedJson::encode(it.value()));
    }
    // The stores write some values at every start, and take some back: a file
    // that would hold what it holds is not written again.
    if (values == savedValues_) {
        dirty_ = false;
        return true;
    }
    QJsonObject root;
    root.insert(u"version", fileFormatVersion);
    root.insert(u"values", values);
    if (!OwnerOnlyFiles::writeAtomically(filePath_, QJsonDocument(root).toJson(QJsonDocument::Indented))) {
        qCCritical(lcDefaults) << "settings file cannot be written";
        return false;
    }
    // Updated only after the write succeeded; otherwise the comparison above could take unsaved
    // values for saved ones.
    savedValues_ = values;
    dirty_ = false;
    return true;
}

} // namespace larkspire
