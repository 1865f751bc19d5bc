#pragma once

// One Boolean key of the desktop's GSettings (dconf), read in the process
// without a child process or a bus call, and followed while GLib's main
// context runs (Qt's event loop runs it on Linux). Unavailable when the schema
// is not installed or has no such Boolean key; nothing is read then.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

using GSettings = struct _GSettings;

namespace larkspire {

class GSettingsKey : public QObject {
    Q_OBJECT
public:
    GSettingsKey(const QString& schema, const QString& key, QObject* parent = nullptr);
    ~GSettingsKey() override;

    std::optional<bool> boolValue() const;

Q_SIGNALS:
    void changed();

private:
    static void settingChanged(GSettings* settings, const char* key, void* receiver);

    GSettings* settings_ = nullptr;
    QByteArray key_;
    unsigned long changeHandler_ = 0;
};

} // namespace larkspire
