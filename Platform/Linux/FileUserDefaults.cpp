#include "Platform/Linux/FileUserDefaults.h"

#include "Foundation/Logging.h"
#include "Platform/Linux/TypedJson.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

namespace larkspire {

LARKSPIRE_LOGGER(lcDefaults, "larkspire.platform.defaults")

namespace {

constexpr int fileFormatVersion = 1;

QVariant normalised(const QVariant& value)
{
    return TypedJson::decode(TypedJson::encode(value));
}

} // namespace

FileUserDefaults::FileUserDefaults(QString filePath, const QStringList& arguments, QObject* parent)
    : UserDefaults(parent), filePath_(std::move(filePath))
{
    const QVariantMap parsed = parseArguments(arguments);
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        arguments_.insert(it.key(), it.value());
    }
    load();
}

FileUserDefaults::~FileUserDefaults()
{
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
    for (int i = 0; i + 1 < arguments.size(); ++i) {
        const auto match = keyPattern.match(arguments.at(i));
        if (!match.hasMatch()) {
            continue;
        }
        const QString& next = arguments.at(i + 1);
        if (keyPattern.match(next).hasMatch()) {
            continue; // a bare flag followed by another key
        }
        parsed.insert(match.captured(1), next);
        ++i;
    }
    return parsed;
}

QVariant FileUserDefaults::value(const QString& key) const
{
    if (auto it = arguments_.constFind(key); it != arguments_.constEnd()) {
        return *it;
    }
    if (auto it = stored_.constFind(key); it != stored_.constEnd()) {
        return *it;
    }
    return registered_.value(key);
}

QVariant FileUserDefaults::storedValue(const QString& key) const
{
    return stored_.value(key);
}

QVariant FileUserDefaults::argumentValue(const QString& key) const
{
    return arguments_.value(key);
}

void FileUserDefaults::setValue(const QString& key, const QVariant& value)
{
    if (!value.isValid()) {
        removeValue(key);
        return;
    }
    const QVariant kept = normalised(value);
    if (!kept.isValid()) {
        qCWarning(lcDefaults) << "refused a value of an unsupported kind for" << key;
        return;
    }
    stored_.insert(key, kept);
    scheduleFlush();
    Q_EMIT valueChanged(key);
}

void FileUserDefaults::removeValue(const QString& key)
{
    stored_.remove(key);
    scheduleFlush();
    Q_EMIT valueChanged(key);
}

void FileUserDefaults::registerDefaults(const QVariantMap& defaults)
{
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        registered_.insert(it.key(), normalised(it.value()));
    }
}

QStringList FileUserDefaults::storedKeys() const
{
    QStringList keys = stored_.keys();
    keys.sort();
    return keys;
}

void FileUserDefaults::load()
{
    QFile file(filePath_);
    if (!file.exists()) {
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qCCritical(lcDefaults) << "settings file cannot be read; running on defaults";
        return;
    }
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    const QJsonObject root = document.object();
    const bool valid = error.error == QJsonParseError::NoError && document.isObject()
        && root.value(u"version").toInt() == fileFormatVersion && root.value(u"values").isObject();
    if (!valid) {
        const QString kept
            = filePath_ + QStringLiteral(".invalid-") + QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd'T'HHmmss");
        QFile::rename(filePath_, kept);
        qCCritical(lcDefaults) << "settings file is not valid; kept aside, running on defaults";
        return;
    }
    const QJsonObject values = root.value(u"values").toObject();
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QVariant decoded = TypedJson::decode(it.value());
        if (decoded.isValid()) {
            stored_.insert(it.key(), decoded);
        } else {
            qCWarning(lcDefaults) << "dropped an undecodable stored value for" << it.key();
        }
    }
}

void FileUserDefaults::scheduleFlush()
{
    dirty_ = true;
    if (flushScheduled_) {
        return;
    }
    flushScheduled_ = true;
    QTimer::singleShot(0, this, [this] { flush(); });
}

bool FileUserDefaults::flush()
{
    flushScheduled_ = false;
    if (!dirty_) {
        return true;
    }
    const QFileInfo info(filePath_);
    if (!QDir().mkpath(info.absolutePath())) {
        qCCritical(lcDefaults) << "settings folder cannot be created";
        return false;
    }
    QFile::setPermissions(
        info.absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QJsonObject values;
    for (auto it = stored_.constBegin(); it != stored_.constEnd(); ++it) {
        values.insert(it.key(), TypedJson::encode(it.value()));
    }
    QJsonObject root;
    root.insert(u"version", fileFormatVersion);
    root.insert(u"values", values);
    QSaveFile file(filePath_);
    if (!file.open(QIODevice::WriteOnly)) {
        qCCritical(lcDefaults) << "settings file cannot be written";
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    if (!file.commit()) {
        qCCritical(lcDefaults) << "settings file cannot be written";
        return false;
    }
    dirty_ = false;
    return true;
}

} // namespace larkspire
