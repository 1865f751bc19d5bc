#include "Core/Data/LocalDataController.h"

#include "Core/Data/LocalDataStore.h"
#include "Core/Keychain/KeychainVault.h"
#include "Platform/UserDefaults.h"

namespace larkspire {

LARKSPIRE_LOGGER(lcLocalDataController, "larkspire.core.data")

namespace {

constexpr const char* databaseUnavailableText = "The local database is unavailable. Restart Larkspire and try again.";

void callIfSet(const std::function<void()>& participant)
{
    if (participant) {
        participant();
    }
}

// Runs each step, keeps the first failure and throws it once all have run.
class FirstFailure {
public:
    void run(const std::function<void()>& step)
    {
        try {
            step();
        } catch (const std::exception& error) {
            qCWarning(lcLocalDataController) << "A local data deletion step failed:" << error.what();
            if (!first_) {
                first_ = std::current_exception();
            }
        }
    }
    void rethrow() const
    {
        if (first_) {
            std::rethrow_exception(first_);
        }
    }

private:
    std::exception_ptr first_;
};

} // namespace

QString LocalDataController::Failure::description() const
{
    return QString::fromLatin1(databaseUnavailableText);
}

const char* LocalDataController::Failure::what() const noexcept
{
    return databaseUnavailableText;
}

LocalDataController::LocalDataController(std::function<LocalDataStore*()> store, LocalKeychain keychain,
    UserDefaults& defaults, bool removesStoredDefaults, Participants participants)
    : store_(std::move(store)),
      keychain_(std::move(keychain)),
      defaults_(defaults),
      removesStoredDefaults_(removesStoredDefaults),
      participants_(std::move(participants))
{
}

bool LocalDataController::hasDatabase() const
{
    return store_ && store_();
}

LocalDataStore& LocalDataController::requireStore() const
{
    LocalDataStore* store = store_ ? store_() : nullptr;
    if (!store) {
        throw Failure(Failure::Kind::databaseUnavailable);
    }
    return *store;
}

void LocalDataController::clearClipboardHistory()
{
    requireStore().clearHistory();
    if (participants_.removeCandidates) {
        participants_.removeCandidates(ModuleID::clipboard);
        participants_.removeCandidates(ModuleID::secretGuard);
    }
    callIfSet(participants_.forgetClipboardChoices);
}

void LocalDataController::clearSmartDecisionCache()
{
    requireStore().clearSmartCache();
    callIfSet(participants_.clearSmartCache);
}

void LocalDataController::clearIntegrationHistory()
{
    requireStore().clearIntegrationHistory();
    FirstFailure failures;
    failures.run([&] { callIfSet(participants_.clearRevenueHistory); });
    failures.run([&] { callIfSet(participants_.clearTrafficHistory); });
    if (participants_.removeCandidates) {
        participants_.removeCandidates(ModuleID::revenue);
        participants_.removeCandidates(ModuleID::traffic);
    }
    failures.rethrow();
}

void LocalDataController::resetAllLocalData()
{
    FirstFailure failures;
    failures.run([&] { requireStore().deleteAllData(); });
    failures.run([&] { keychain_.vault().removeAll(keychain_.service()); });
    failures.run([&] { callIfSet(participants_.clearReminders); });
    failures.run([&] { callIfSet(participants_.clearSmartCache); });
    failures.run([&] { callIfSet(participants_.resetRevenue); });
    failures.run([&] { callIfSet(participants_.resetTraffic); });
    failures.run([&] { callIfSet(participants_.resetFileTray); });
    failures.run([&] { callIfSet(participants_.resetFileShelf); });
    failures.run([&] { callIfSet(participants_.clearInbox); });
    failures.run([&] { callIfSet(participants_.removeAllCandidates); });
    failures.run([&] { callIfSet(participants_.forgetClipboardChoices); });
    failures.run([&] {
        const QString key = QString::fromLatin1(installIdentifierKey);
        const QVariant installIdentifier = defaults_.storedValue(key);
        if (removesStoredDefaults_) {
            for (const QString& stored : defaults_.storedKeys()) {
                defaults_.removeValue(stored);
            }
        }
        callIfSet(participants_.resetSettings);
        if (installIdentifier.isValid()) {
            defaults_.setValue(key, installIdentifier);
        }
    });
    failures.rethrow();
}

} // namespace larkspire
