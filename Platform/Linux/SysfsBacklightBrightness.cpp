/*
 * Picks one backlight device at construction and then reads its level from sysfs and sets it
 * through logind. The constructor ranks the devices by type, reads the chosen one's maximum and
 * only then makes the session proxy; a maximum above 0 is what marks the object available.
 * current() and write() check that first and keep values within 0 and the maximum.
 */
#include "Platform/Linux/SysfsBacklightBrightness.h"

#include "Foundation/Logging.h"

#include "logind_session_proxy.h"

#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <optional>
#include <utility>

namespace larkspire {

LARKSPIRE_LOGGER(lcBacklight, "larkspire.platform.backlight")

namespace {

// The kernel's sysfs attributes are short; anything longer is not a number.
constexpr qint64 attributeSizeLimit = 64;

// Empty on a file that cannot be opened or parsed, which keeps a failure apart from a true 0.
std::optional<qint64> readNumber(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 value = file.read(attributeSizeLimit).trimmed().toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// Lower is better; -1 marks a type that is never chosen.
int rank(const QString& type)
{
    if (type == QStringLiteral("firmware")) {
        return 0;
    }
    if (type == QStringLiteral("platform")) {
        return 1;
    }
    return type == QStringLiteral("raw") ? 2 : -1;
}

} // namespace

SysfsBacklightBrightness::SysfsBacklightBrightness(
    const QString& root, const QDBusConnection& bus, const QString& sessionPath, QObject* parent)
    : QObject(parent)
{
    // One worse than the worst rank, so any known type beats it. With a raw device before a
    // firmware one it goes from 3 to 2 to 0. The strict comparison below keeps the first by name
    // among equals.
    int bestRank = 3;
    const QStringList devices = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& device : devices) {
        QFile typeFile(root + QLatin1Char('/') + device + QStringLiteral("/type"));
        if (!typeFile.open(QIODevice::ReadOnly)) {
            continue;
        }
        const int deviceRank = rank(QString::fromLatin1(typeFile.read(attributeSizeLimit).trimmed()));
        if (deviceRank >= 0 && deviceRank < bestRank) {
            bestRank = deviceRank;
            deviceName_ = device;
        }
    }
    if (deviceName_.isEmpty()) {
        qCInfo(lcBacklight) << "no backlight under" << root << "- the brightness keys stay with the desktop";
        return;
    }
    devicePath_ = root + QLatin1Char('/') + deviceName_;
    // An unreadable maximum and a negative one both end as 0, the one value that stands for
    // unavailable.
    maximum_ = std::max<qint64>(readNumber(devicePath_ + QStringLiteral("/max_brightness")).value_or(0), 0);
    if (maximum_ == 0) {
        qCWarning(lcBacklight) << "the backlight" << deviceName_ << "has no readable maximum";
        return;
    }
    // Reached only with a maximum above 0, so isAvailable() also guarantees that session_ is set;
    // write() relies on this.
    session_ = std::make_unique<LogindSessionProxy>(QStringLiteral("org.freedesktop.login1"), sessionPath, bus);
}

SysfsBacklightBrightness::~SysfsBacklightBrightness() = default;

std::optional<qint64> SysfsBacklightBrightness::current() const
{
    if (!isAvailable()) {
        return std::nullopt;
    }
    const std::optional<qint64> read = readNumber(devicePath_ + QStringLiteral("/brightness"));
    if (!read) {
        return std::nullopt;
    }
    return std::clamp<qint64>(*read, 0, maximum_);
}

void SysfsBacklightBrightness::write(qint64 units)
{
    if (!isAvailable()) {
        return;
    }
    // Clamped before the conversion to unsigned, where a negative number would turn into a huge
    // one. With a maximum of 1000, -5 becomes 0 and 1200 becomes 1000.
    const auto value = uint(std::clamp<qint64>(units, 0, maximum_));
    auto* watcher
        = new QDBusPendingCallWatcher(session_->SetBrightness(QStringLiteral("backlight"), deviceName_, value), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        // In the refusal branch std::exchange sets the flag and returns its old value, so only the
        // first refusal in a row gets past the test.
        if (!watcher->isError()) {
            isRefusalReported_ = false;
        } else if (!std::exchange(isRefusalReported_, true)) {
            // A glide writes 60 times a second: one line for the whole refusal.
            qCWarning(lcBacklight) << "logind refused the brightness:" << watcher->error().message();
        }
    });
}

} // namespace larkspire
