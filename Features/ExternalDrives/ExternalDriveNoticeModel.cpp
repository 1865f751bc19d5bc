/*
 * Turns one drive event, copied at construction, into the values its notice draws, each worked out
 * anew when read. The subtitle comes as finished text or as a localisation key, and the conditions
 * exclude each other, so the two are not both filled.
 */
#include "ExternalDriveNoticeModel.h"

#include <QLocale>

namespace larkspire {

ExternalDriveNoticeModel::ExternalDriveNoticeModel(ExternalDriveModel drive, std::function<void()> onEject)
    : drive_(std::move(drive)), onEject_(std::move(onEject))
{
}

QString ExternalDriveNoticeModel::subtitle() const
{
    if (drive_.eventType == ExternalDriveEventType::ejected || drive_.totalBytes <= 0) {
        return {};
    }
    const QLocale locale;
    // SI units divide by 1000, with one decimal: 500,000,000,000 bytes read "500.0 GB" in an
    // English locale.
    return locale.formattedDataSize(drive_.freeBytes, 1, QLocale::DataSizeSIFormat) + QStringLiteral(" / ")
        + locale.formattedDataSize(drive_.totalBytes, 1, QLocale::DataSizeSIFormat);
}

QString ExternalDriveNoticeModel::subtitleKey() const
{
    if (drive_.eventType == ExternalDriveEventType::ejected) {
        return QStringLiteral("settings.notifications.externalDrives.safeToDisconnect");
    }
    if (drive_.totalBytes <= 0 && drive_.isDiskImage) {
        return QStringLiteral("settings.notifications.externalDrives.diskImage");
    }
    return {};
}

QString ExternalDriveNoticeModel::symbolName() const
{
    return drive_.isDiskImage ? QStringLiteral("opticaldiscdrive.fill") : QStringLiteral("externaldrive.fill");
}

QString ExternalDriveNoticeModel::identity() const
{
    return drive_.id + QLatin1Char('-') + externalDriveEventTypeName(drive_.eventType);
}

bool ExternalDriveNoticeModel::showsEjectButton() const
{
    // eject() tests this again, so a call without the button does nothing and an empty callback is
    // not run.
    return drive_.eventType == ExternalDriveEventType::connected && drive_.isEjectable && onEject_;
}

void ExternalDriveNoticeModel::eject()
{
    if (showsEjectButton()) {
        onEject_();
    }
}

} // namespace larkspire
