/*
 * Passes the settings page's reads and writes straight to the settings stores and keeps no copy of
 * them. A setter only writes to its store; the subscriptions made in the constructor then raise
 * changed(), so an edit made elsewhere reaches the page by the same path. The followed source
 * comes from the desktop object and has a signal of its own.
 */
#include "FocusSettingsModel.h"

#include "Core/Settings/SettingsViewModel.h"
#include "Platform/DoNotDisturbSource.h"
#include "Platform/FocusSystemRecords.h"

#include <cmath>

namespace larkspire {

namespace {

// Rounds to the nearest second, halves away from zero: 2.4 gives 2 and 2.5 gives 3. A plain cast
// would turn a slider value of 2.999 into 2.
qint64 wholeSeconds(double seconds)
{
    return static_cast<qint64>(std::lround(seconds));
}

} // namespace

// The stores, the desktop source and the settings are held by reference and must outlive the
// model. The records are asked only here, which fits the property being CONSTANT; either a
// database folder or delivered notifications is enough.
FocusSettingsModel::FocusSettingsModel(
    DoNotDisturbSource& desktop, FocusSystemRecords& records, SettingsViewModel& settings, QObject* parent)
    : QObject(parent),
      desktop_(desktop),
      settings_(settings),
      hasSystemFocusRecords_(records.databaseFolder().has_value() || records.deliversNotifications())
{
    ConnectivitySettingsStore& connectivity = settings_.connectivity();
    ApplicationSettingsStore& application = settings_.application();
    // The current values are skipped, since nothing has changed yet while the model is being
    // built.
    constexpr SubscribeOptions changes {.dropFirst = true};
    // The generic parameter lets one handler serve settings of different types. They share one
    // signal, so a change to one makes bindings on the others read again too.
    const auto announce = [this](const auto&) { Q_EMIT changed(); };
    subscriptions_.add(connectivity.isFocusLiveActivityEnabled.subscribe(this, announce, changes));
    subscriptions_.add(connectivity.isFocusOffTemporaryActivityEnabled.subscribe(this, announce, changes));
    subscriptions_.add(connectivity.isFocusOnAutoHideEnabled.subscribe(this, announce, changes));
    subscriptions_.add(connectivity.focusOnTemporaryActivityDuration.subscribe(this, announce, changes));
    subscriptions_.add(connectivity.focusOffTemporaryActivityDuration.subscribe(this, announce, changes));
    subscriptions_.add(connectivity.focusAppearanceStyle.subscribe(this, announce, changes));
    subscriptions_.add(application.isShowNotchStrokeEnabled.subscribe(this, announce, changes));
    subscriptions_.add(application.isDefaultActivityStrokeEnabled.subscribe(this, announce, changes));
    connect(&desktop_, &DoNotDisturbSource::followedSourceChanged, this, &FocusSettingsModel::followedSourceChanged);
}

bool FocusSettingsModel::liveActivityEnabled() const
{
    return settings_.connectivity().isFocusLiveActivityEnabled.value();
}

void FocusSettingsModel::setLiveActivityEnabled(bool enabled)
{
    settings_.connectivity().isFocusLiveActivityEnabled.set(enabled);
}

bool FocusSettingsModel::offNoticeEnabled() const
{
    return settings_.connectivity().isFocusOffTemporaryActivityEnabled.value();
}

void FocusSettingsModel::setOffNoticeEnabled(bool enabled)
{
    settings_.connectivity().isFocusOffTemporaryActivityEnabled.set(enabled);
}

bool FocusSettingsModel::autoHideEnabled() const
{
    return settings_.connectivity().isFocusOnAutoHideEnabled.value();
}

void FocusSettingsModel::setAutoHideEnabled(bool enabled)
{
    settings_.connectivity().isFocusOnAutoHideEnabled.set(enabled);
}

double FocusSettingsModel::onDuration() const
{
    return static_cast<double>(settings_.connectivity().focusOnTemporaryActivityDuration.value());
}

void FocusSettingsModel::setOnDuration(double seconds)
{
    // A slider value of 4.6 is handed to the store as 5.
    settings_.connectivity().focusOnTemporaryActivityDuration.set(wholeSeconds(seconds));
}

double FocusSettingsModel::offDuration() const
{
    return static_cast<double>(settings_.connectivity().focusOffTemporaryActivityDuration.value());
}

void FocusSettingsModel::setOffDuration(double seconds)
{
    settings_.connectivity().focusOffTemporaryActivityDuration.set(wholeSeconds(seconds));
}

QString FocusSettingsModel::appearanceStyle() const
{
    return rawValue(settings_.connectivity().focusAppearanceStyle.value());
}

void FocusSettingsModel::setAppearanceStyle(const QString& style)
{
    // A string that names no style is ignored: the setting keeps its value and changed() is not
    // raised.
    if (const auto value = fromRawValue<FocusAppearanceStyle>(style)) {
        settings_.connectivity().focusAppearanceStyle.set(*value);
    }
}

bool FocusSettingsModel::showsNotchStroke() const
{
    // Read only here, like the default stroke below: both belong to the application settings and
    // are only followed for the previews.
    return settings_.application().isShowNotchStrokeEnabled.value();
}

bool FocusSettingsModel::usesDefaultActivityStroke() const
{
    return settings_.application().isDefaultActivityStrokeEnabled.value();
}

QString FocusSettingsModel::followedSource() const
{
    return desktop_.followedSource();
}

} // namespace larkspire
