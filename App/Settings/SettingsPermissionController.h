#pragma once

// The permissions the features depend on, as the settings window shows them:
// eight rows in a fixed order, each granted, missing or not applicable on
// this system. refresh() reads every state off the main thread through the
// platform's probe and publishes them together a moment later; a newer
// refresh supersedes an older one, whose result is dropped.
//
// "Not applicable" means the system has no such permission and nothing can
// be asked for: the row says so with a neutral badge and no button, and the
// pages that depend on a permission (isAccessibilityTrusted(), …) count it as
// granted. A missing state of a Linux source offers "Check Again", which
// reads the states anew. The states are read again whenever the program
// becomes the active application. Main thread only.

#include "Platform/PrivacyPermissionProbe.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <memory>

namespace larkspire {

class SettingsPermissionController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings window")
    Q_PROPERTY(QVariantList permissionItems READ permissionItems NOTIFY statesChanged)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY isRefreshingChanged)
public:
    static constexpr std::array kinds {PrivacyPermission::accessibility, PrivacyPermission::bluetooth,
        PrivacyPermission::camera, PrivacyPermission::contacts, PrivacyPermission::mediaControls,
        PrivacyPermission::fullDiskAccess, PrivacyPermission::calendar, PrivacyPermission::automation};

    explicit SettingsPermissionController(
        std::shared_ptr<const PrivacyPermissionProbe> probe, QObject* parent = nullptr);
    ~SettingsPermissionController() override;

    // Every state is missing until the first refresh has published.
    PrivacyPermissionState state(PrivacyPermission permission) const;
    bool isAccessibilityTrusted() const { return countsAsGranted(PrivacyPermission::accessibility); }
    bool isFullDiskAccessGranted() const { return countsAsGranted(PrivacyPermission::fullDiskAccess); }
    bool isCalendarAccessGranted() const { return countsAsGranted(PrivacyPermission::calendar); }

    // One map per row, in the page's order: kind, titleKey, fallbackTitle,
    // descriptionKey, fallbackDescription, imageName, systemImage, tint,
    // state ("granted", "missing", "notApplicable"), isGranted, noteKey,
    // fallbackNote (what the system answered), actionTitleKey,
    // fallbackActionTitle (empty without an action) and accessibilityIdentifier.
    QVariantList permissionItems() const;
    bool isRefreshing() const { return isRefreshing_; }

    Q_INVOKABLE void refresh();
    // A row's action: reads the states again (no system on Linux shows a
    // prompt); nothing for a kind that is granted or not applicable.
    Q_INVOKABLE void requestAccess(const QString& kind);

Q_SIGNALS:
    void statesChanged();
    void isRefreshingChanged();

private:
    bool countsAsGranted(PrivacyPermission permission) const;
    void publish(quint64 generation, const std::array<PrivacyPermissionState, kinds.size()>& states);

    std::shared_ptr<const PrivacyPermissionProbe> probe_;
    std::array<PrivacyPermissionState, kinds.size()> states_;
    // Lives as long as the controller; a refresh's result is applied only while it does.
    std::shared_ptr<SettingsPermissionController*> self_;
    quint64 generation_ = 0;
    bool isRefreshing_ = false;
};

} // namespace larkspire
