/*
 * Takes each load through three stages: the end of start-up, a pool thread for the keychain, and
 * the application object's thread for the result. What a stage needs from the one before is
 * captured by value.
 */
#include "SmartClientIdentityLoader.h"

#include "Foundation/AfterStartUp.h"

#include <QCoreApplication>
#include <QPointer>

namespace larkspire {

SmartClientIdentityLoader::SmartClientIdentityLoader(UserDefaults& defaults, KeychainStoring& keychain)
    : defaults_(defaults), keychain_(keychain)
{
    // With one thread, keychain questions run one after another, so a second load can find the id
    // the first one saved.
    pool_.setMaxThreadCount(1);
}

void SmartClientIdentityLoader::load(const std::optional<QString>& appVersion, const std::optional<QString>& appBuild,
    QObject* context, std::function<void(const SmartClientIdentity&)> done)
{
    AfterStartUp::run(&waitingOwner_,
        [this, guard = QPointer(context), done = std::move(done),
            version = appVersion.value_or(QStringLiteral("unknown")),
            build = appBuild.value_or(QStringLiteral("unknown"))] {
            const SmartClientIdentity::StoredCopy stored = SmartClientIdentity::storedCopy(defaults_);
            pool_.start([this, stored, guard, done, version, build] {
                const SmartClientIdentity::Resolution resolution = SmartClientIdentity::resolve(stored, keychain_);
                // Posted to the application object with a pointer to the defaults and not to the
                // loader, which may be gone when this runs.
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [defaults = &defaults_, guard, done, resolution, version, build] {
                        // Without its context a load writes no defaults either.
                        if (!guard) {
                            return;
                        }
                        SmartClientIdentity::apply(resolution, *defaults);
                        done(SmartClientIdentity {resolution.installID, version, build});
                    },
                    Qt::QueuedConnection);
            });
        });
}

} // namespace larkspire
