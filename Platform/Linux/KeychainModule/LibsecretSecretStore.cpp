/*
 * Finds, saves and deletes secrets through blocking libsecret calls and turns each failure into a
 * KeychainStatus value. Lookups and deletions search with a table of attributes, while a save
 * first asks about the default collection, so that it can refuse before a prompt appears or
 * recognise an abandoned prompt afterwards. The operations share one cancellable; once close() has
 * cancelled it, it stays cancelled, and a failure after that reads as notAvailable. Apart from it
 * and the constant schema, nothing is kept between calls.
 */
#include "Platform/Linux/KeychainModule/LibsecretSecretStore.h"

#include "Foundation/Logging.h"

// glib's headers use names that Qt's keywords would otherwise take.
#include <libsecret/secret.h>

#include <memory>

namespace larkspire {

LARKSPIRE_LOGGER(lcSecretStore, "larkspire.platform.secrets")

namespace {

// Built once, on first use, and kept until the program ends, so callers may hold the pointer and
// must not free it.
const SecretSchema* schema()
{
    static const SecretSchema value = [] {
        SecretSchema built {};
        built.name = LibsecretSecretStore::schemaName;
        // Without SECRET_SCHEMA_DONT_MATCH_NAME the schema name takes part in matching, not just
        // the two attributes.
        built.flags = SECRET_SCHEMA_NONE;
        built.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
        built.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
        // The null name ends the attribute list.
        built.attributes[2] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
        return built;
    }();
    return &value;
}

// In the statusFor() calls below the owning pointer is a temporary, so the error lives until the
// call has returned and is freed right after it.
struct ErrorDeleter {
    void operator()(GError* error) const { g_error_free(error); }
};
using ErrorPointer = std::unique_ptr<GError, ErrorDeleter>;

// `closing`: the store's own cancellable; a call it ended found no store.
qint32 statusFor(const GError* error, const char* operation, GCancellable* closing)
{
    // Asked first, so a failure after close() reads as notAvailable whatever its own code.
    // Otherwise our own cancellation would match the next test and pass for a choice of the user.
    if (g_cancellable_is_cancelled(closing)) {
        qCInfo(lcSecretStore) << operation << "ended: the program is closing";
        return KeychainStatus::notAvailable;
    }
    qCWarning(lcSecretStore) << operation << "failed:" << error->message;
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
        return KeychainStatus::userCanceled;
    }
    if (g_error_matches(error, SECRET_ERROR, SECRET_ERROR_IS_LOCKED)) {
        return KeychainStatus::interactionNotAllowed;
    }
    if (g_error_matches(error, SECRET_ERROR, SECRET_ERROR_NO_SUCH_OBJECT)) {
        return KeychainStatus::itemNotFound;
    }
    // The whole D-Bus error domain counts as having no usable service, for example
    // G_DBUS_ERROR_SERVICE_UNKNOWN when nobody owns the bus name. What matches none of these tests
    // ends as ioFailure.
    if (error->domain == G_DBUS_ERROR || g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NOT_FOUND)) {
        return KeychainStatus::notAvailable;
    }
    return KeychainStatus::ioFailure;
}

// The search attributes: our schema name plus the given service and account.
GHashTable* attributes(const QByteArray& service, const QByteArray* account)
{
    // The keys are string literals, so the table frees none of them; the values are copies that it
    // frees itself. The caller releases the table with g_hash_table_unref().
    GHashTable* table = g_hash_table_new_full(g_str_hash, g_str_equal, nullptr, g_free);
    g_hash_table_insert(table, const_cast<char*>("xdg:schema"), g_strdup(LibsecretSecretStore::schemaName));
    g_hash_table_insert(table, const_cast<char*>("service"), g_strdup(service.constData()));
    // Without an account the query matches every account of the service, which is how removeAll()
    // differs from remove().
    if (account) {
        g_hash_table_insert(table, const_cast<char*>("account"), g_strdup(account->constData()));
    }
    return table;
}

// Deletes our items with this service (and account, when given). The items are
// found by a search on our own attributes first, so nothing else is touched.
qint32 removeMatching(const QByteArray& service, const QByteArray* account, GCancellable* closing)
{
    GError* rawError = nullptr;
    SecretService* secretService = secret_service_get_sync(SECRET_SERVICE_NONE, closing, &rawError);
    if (!secretService) {
        return statusFor(ErrorPointer(rawError).get(), "Connecting to the Secret Service", closing);
    }
    GHashTable* query = attributes(service, account);
    GList* items = secret_service_search_sync(secretService, schema(), query, SECRET_SEARCH_ALL, closing, &rawError);
    g_hash_table_unref(query);
    g_object_unref(secretService);
    // A search that finds nothing sets no error and gives an empty list, so removing an absent
    // secret is a success, not itemNotFound.
    qint32 status = rawError ? statusFor(ErrorPointer(rawError).get(), "Searching the Secret Service", closing)
                             : KeychainStatus::success;
    // Stops at the first deletion that fails; earlier ones are not undone. With three matches and
    // a failure on the second, the first is gone, the third is untouched and the status of the
    // second is returned.
    for (GList* node = items; node && status == KeychainStatus::success; node = node->next) {
        if (!secret_item_delete_sync(static_cast<SecretItem*>(node->data), closing, &rawError)) {
            status = statusFor(ErrorPointer(rawError).get(), "Deleting a secret", closing);
            // The error was freed in the line above, and GLib expects a null error pointer at the
            // start of a call.
            rawError = nullptr;
        }
    }
    g_list_free_full(items, g_object_unref);
    return status;
}

// What a save has to expect. The value unreachable covers every failure to ask, so it does not say
// that there is no collection.
enum class DefaultCollection { unreachable, missing, locked, unlocked };

// The collection under the alias "default", asked without unlocking it.
DefaultCollection defaultCollection(GCancellable* closing)
{
    // The error can be dropped: store() goes on when the answer is unreachable, and its own
    // attempt then yields the status.
    SecretService* secretService = secret_service_get_sync(SECRET_SERVICE_NONE, closing, nullptr);
    if (!secretService) {
        return DefaultCollection::unreachable;
    }
    GError* rawError = nullptr;
    SecretCollection* collection
        = secret_collection_for_alias_sync(secretService, "default", SECRET_COLLECTION_NONE, closing, &rawError);
    g_object_unref(secretService);
    if (rawError) {
        g_error_free(rawError);
        return DefaultCollection::unreachable;
    }
    // Null without an error means that the service answered and the alias points to no collection.
    if (collection == nullptr) {
        return DefaultCollection::missing;
    }
    const bool locked = secret_collection_get_locked(collection);
    g_object_unref(collection);
    return locked ? DefaultCollection::locked : DefaultCollection::unlocked;
}

// Without the unlock flag locked items are still returned, marked as locked, and find() reports
// them as such. The cast is needed because combining two flags with | gives an integer in C++.
SecretSearchFlags searchFlags(SecretSearchFlags flags, SecretPrompt prompt)
{
    return prompt == SecretPrompt::allowed ? SecretSearchFlags(flags | SECRET_SEARCH_UNLOCK) : flags;
}

} // namespace

LibsecretSecretStore::LibsecretSecretStore() : closing_(g_cancellable_new())
{
}

LibsecretSecretStore::~LibsecretSecretStore()
{
    g_object_unref(closing_);
}

void LibsecretSecretStore::close()
{
    // GCancellable allows this from another thread while an operation is waiting. Nothing resets
    // it, so close() is final for this store.
    g_cancellable_cancel(closing_);
}

SecretStore::Lookup LibsecretSecretStore::find(const QString& service, const QString& account, SecretPrompt prompt)
{
    GError* rawError = nullptr;
    SecretService* secretService = secret_service_get_sync(SECRET_SERVICE_NONE, closing_, &rawError);
    if (!secretService) {
        return {statusFor(ErrorPointer(rawError).get(), "Connecting to the Secret Service", closing_), {}};
    }
    const QByteArray serviceBytes = service.toUtf8();
    const QByteArray accountBytes = account.toUtf8();
    GHashTable* query = attributes(serviceBytes, &accountBytes);
    // Loading the secrets with the search lets secret_item_get_secret() below return a value
    // without a further request.
    const SecretSearchFlags flags
        = searchFlags(SecretSearchFlags(SECRET_SEARCH_ALL | SECRET_SEARCH_LOAD_SECRETS), prompt);
    GList* items = secret_service_search_sync(secretService, schema(), query, flags, closing_, &rawError);
    g_hash_table_unref(query);
    g_object_unref(secretService);
    if (rawError) {
        return {statusFor(ErrorPointer(rawError).get(), "Searching the Secret Service", closing_), {}};
    }

    Lookup lookup;
    // Each path through the body ends in a break, so the first match alone decides, even if the
    // search returned several. With no match the Lookup goes back as it was default-constructed.
    for (GList* node = items; node; node = node->next) {
        auto* item = static_cast<SecretItem*>(node->data);
        if (secret_item_get_locked(item)) {
            // Not to be unlocked here, or still locked after the unlock request.
            lookup = {KeychainStatus::interactionNotAllowed, {}};
            break;
        }
        SecretValue* value = secret_item_get_secret(item);
        if (!value) {
            lookup = {KeychainStatus::unableToDecode, {}};
            break;
        }
        gsize length = 0;
        const gchar* bytes = secret_value_get(value, &length);
        // Copies by length, so zero bytes inside a secret survive and the value can be released
        // straight after.
        lookup = {KeychainStatus::success, QByteArray(bytes, qsizetype(length))};
        secret_value_unref(value);
        break;
    }
    g_list_free_full(items, g_object_unref);
    return lookup;
}

qint32 LibsecretSecretStore::store(
    const QString& service, const QString& account, const QByteArray& secret, SecretPrompt prompt)
{
    // Without a default collection the keyring prompts for a new keyring first, and to unlock a locked one.
    const DefaultCollection before = defaultCollection(closing_);
    // An unreachable service is not refused here; the attempt below fails by itself and gives the
    // more exact status.
    if (prompt == SecretPrompt::never
        && (before == DefaultCollection::missing || before == DefaultCollection::locked)) {
        qCInfo(lcSecretStore) << "Not storing a secret: the keyring would have to ask the user first";
        return KeychainStatus::interactionNotAllowed;
    }
    SecretValue* value = secret_value_new(secret.constData(), gssize(secret.size()), "text/plain");
    const QByteArray label = QStringLiteral("Larkspire (%1)").arg(service).toUtf8();
    GError* rawError = nullptr;
    // The UTF-8 temporaries live until the whole expression ends, which covers this blocking call.
    // The last nullptr closes the attribute list. An item with the same service and account in
    // that collection is updated, not duplicated.
    const gboolean stored
        = secret_password_store_binary_sync(schema(), SECRET_COLLECTION_DEFAULT, label.constData(), value, closing_,
            &rawError, "service", service.toUtf8().constData(), "account", account.toUtf8().constData(), nullptr);
    secret_value_unref(value);
    if (stored) {
        return KeychainStatus::success;
    }
    const qint32 status
        = rawError ? statusFor(ErrorPointer(rawError).get(), "Storing a secret", closing_) : KeychainStatus::ioFailure;
    // An abandoned prompt for a new keyring is known by its result: the collection was missing
    // before and is missing still. If it was locked before, or exists by now, the status of the
    // error stands. The closing test comes first so that a program that is ending is not reported
    // as the user's refusal.
    if (!g_cancellable_is_cancelled(closing_) && before == DefaultCollection::missing
        && defaultCollection(closing_) == DefaultCollection::missing) {
        qCWarning(lcSecretStore) << "The keyring made no default collection: its prompt was cancelled";
        return KeychainStatus::userCanceled;
    }
    return status;
}

qint32 LibsecretSecretStore::remove(const QString& service, const QString& account)
{
    const QByteArray accountBytes = account.toUtf8();
    return removeMatching(service.toUtf8(), &accountBytes, closing_);
}

qint32 LibsecretSecretStore::removeAll(const QString& service)
{
    return removeMatching(service.toUtf8(), nullptr, closing_);
}

} // namespace larkspire
