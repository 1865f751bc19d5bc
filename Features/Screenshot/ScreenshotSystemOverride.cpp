/*
 * Switches the screenshot tool's floating thumbnail off and later puts the earlier value back, and
 * undoes a screenshot location that points into the app's staging folder. The earlier value is
 * held in memory and also in the defaults, so a run that ended without restoreThumbnail can be
 * made good by the next.
 */
#include "ScreenshotSystemOverride.h"

#include "ScreenshotFolders.h"

#include "Platform/UserDefaults.h"

namespace larkspire {

const QString ScreenshotSystemOverride::originalThumbnailKey
    = QStringLiteral("screenshotHub.systemOverride.originalThumbnail");
const QString ScreenshotSystemOverride::originalLocationKey
    = QStringLiteral("screenshotHub.systemOverride.originalLocation");

ScreenshotSystemOverride::ScreenshotSystemOverride(ScreenCaptureSystemSettings& system, UserDefaults& defaults)
    : system_(system), defaults_(defaults)
{
}

// Nothing stored, or no number, means no override is pending. A negative number means the setting
// had no value, 1 means on and the rest off.
ScreenshotSystemOverride::Saved ScreenshotSystemOverride::savedThumbnail() const
{
    const QVariant stored = defaults_.storedValue(originalThumbnailKey);
    if (!UserDefaults::isNumber(stored)) {
        return Saved::none;
    }
    const qint64 saved = UserDefaults::toInteger(stored).value_or(0);
    if (saved < 0) {
        return Saved::unset;
    }
    return saved == 1 ? Saved::on : Saved::off;
}

// Gives no value for both `unset` and `none`, so callers must rule out `none` first.
std::optional<bool> ScreenshotSystemOverride::value(Saved saved)
{
    if (saved == Saved::on || saved == Saved::off) {
        return saved == Saved::on;
    }
    return std::nullopt;
}

void ScreenshotSystemOverride::recoverAbandonedOverride()
{
    if (!system_.isAvailable()) {
        return;
    }
    const bool hasMarker
        = defaults_.storedValue(originalThumbnailKey).isValid() || defaults_.storedValue(originalLocationKey).isValid();
    const bool stranded = isLocationStranded();
    if (!hasMarker && !stranded) {
        return;
    }
    if (stranded) {
        putBackLocation(false);
    }
    // Written only while the thumbnail is still off, so a value the user has set since then is
    // kept.
    if (const Saved saved = savedThumbnail(); saved != Saved::none && system_.floatingThumbnailEnabled() == false) {
        system_.setFloatingThumbnailEnabled(value(saved));
    }
    defaults_.removeValue(originalThumbnailKey);
    defaults_.removeValue(originalLocationKey);
}

void ScreenshotSystemOverride::repairStrandedLocation()
{
    if (!system_.isAvailable()) {
        return;
    }
    if (isLocationStranded()) {
        putBackLocation(true);
    }
    defaults_.removeValue(originalLocationKey);
}

void ScreenshotSystemOverride::overrideAtStart(bool disableThumbnail)
{
    if (!system_.isAvailable()) {
        return;
    }
    std::optional<bool> previous;
    // The setting may still hold the off of an earlier run. Using the stored value as the previous
    // one keeps that off from being remembered as the user's choice.
    if (const Saved saved = savedThumbnail(); saved != Saved::none) {
        system_.setFloatingThumbnailEnabled(value(saved));
        defaults_.removeValue(originalThumbnailKey);
        previous = value(saved);
    } else if (disableThumbnail) {
        previous = system_.floatingThumbnailEnabled();
    }
    if (disableThumbnail) {
        remember(previous);
    }
}

void ScreenshotSystemOverride::overrideNow()
{
    // A second reading would find the off set by the first call and lose the user's value.
    if (!system_.isAvailable() || remembered_) {
        return;
    }
    remember(system_.floatingThumbnailEnabled());
}

void ScreenshotSystemOverride::remember(std::optional<bool> previous)
{
    remembered_ = previous;
    // On is stored as 1, off as 0 and no value as -1. This comes before the change, so an end
    // between the two leaves a record.
    defaults_.setValue(originalThumbnailKey, qint64(previous ? (*previous ? 1 : 0) : -1));
    system_.setFloatingThumbnailEnabled(false);
}

void ScreenshotSystemOverride::restoreThumbnail()
{
    if (!remembered_) {
        return;
    }
    if (system_.floatingThumbnailEnabled() == false) {
        system_.setFloatingThumbnailEnabled(*remembered_);
    }
    remembered_.reset();
    defaults_.removeValue(originalThumbnailKey);
}

bool ScreenshotSystemOverride::isLocationStranded() const
{
    const std::optional<QString> location = system_.screenshotLocation();
    return location && ScreenshotFolders::isAppOwnedStagingPath(*location);
}

void ScreenshotSystemOverride::putBackLocation(bool wait)
{
    const QString original = defaults_.stringValue(originalLocationKey);
    // An original that itself lies in the staging folder would strand the location again, so no
    // value is passed instead.
    const bool usable = !original.isEmpty() && !ScreenshotFolders::isAppOwnedStagingPath(original);
    system_.setScreenshotLocation(usable ? std::optional(ScreenshotFolders::expandingTilde(original)) : std::nullopt);
    system_.restartSystemInterface(wait);
}

} // namespace larkspire
