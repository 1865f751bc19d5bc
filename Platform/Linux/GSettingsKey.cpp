/*
 * Wraps one Boolean GSettings key as a Qt object. The constructor checks schema, key and type
 * before it creates the settings object; when a check fails, settings_ stays null, boolValue
 * returns nothing and changed is never emitted.
 */
#include "Platform/Linux/GSettingsKey.h"

#include <gio/gio.h>

namespace larkspire {

GSettingsKey::GSettingsKey(const QString& schema, const QString& key, QObject* parent)
    : QObject(parent), key_(key.toUtf8())
{
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (source == nullptr) {
        return;
    }
    // Looked up first because creating GSettings for a schema that is not installed aborts the
    // process. TRUE searches the parent sources too.
    GSettingsSchema* found = g_settings_schema_source_lookup(source, schema.toUtf8().constData(), TRUE);
    if (found == nullptr) {
        return;
    }
    if (g_settings_schema_has_key(found, key_.constData())) {
        GSettingsSchemaKey* described = g_settings_schema_get_key(found, key_.constData());
        // g_settings_get_boolean may only be used on a Boolean key, so one of another type counts
        // as unavailable.
        if (g_variant_type_equal(g_settings_schema_key_get_value_type(described), G_VARIANT_TYPE_BOOLEAN)) {
            settings_ = g_settings_new_full(found, nullptr, nullptr);
        }
        g_settings_schema_key_unref(described);
    }
    g_settings_schema_unref(found);
    if (settings_ != nullptr) {
        // The detail limits the signal to this key, as in "changed::event-sounds".
        const QByteArray signal = "changed::" + key_;
        changeHandler_
            = g_signal_connect(settings_, signal.constData(), G_CALLBACK(&GSettingsKey::settingChanged), this);
    }
}

GSettingsKey::~GSettingsKey()
{
    if (settings_ != nullptr) {
        // The handler holds a bare pointer to this object, so it has to go before the object does,
        // even if something else keeps the settings alive.
        g_signal_handler_disconnect(settings_, changeHandler_);
        g_object_unref(settings_);
    }
}

std::optional<bool> GSettingsKey::boolValue() const
{
    if (settings_ == nullptr) {
        return std::nullopt;
    }
    return g_settings_get_boolean(settings_, key_.constData()) != FALSE;
}

void GSettingsKey::settingChanged(GSettings*, const char*, void* receiver)
{
    Q_EMIT static_cast<GSettingsKey*>(receiver)->changed();
}

} // namespace larkspire
