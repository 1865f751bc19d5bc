#pragma once

// The [Desktop Entry] group of a .desktop file: the few keys needed to start or
// find an application. Values are unescaped (\s \n \t \r \\).

#include <QString>
#include <QStringList>

#include <optional>

namespace larkspire {

struct DesktopEntry {
    QString type;
    QString name;
    // A theme icon name, or an absolute image path, as the entry gives it.
    QString icon;
    QString exec;
    QString startupWmClass;
    bool hidden = false;
    bool noDisplay = false;
    bool dbusActivatable = false;

    static std::optional<DesktopEntry> parse(const QByteArray& contents);
    static std::optional<DesktopEntry> load(const QString& path);

    // The argument list of an Exec value: quoting as the Desktop Entry rules say,
    // field codes removed (%% gives %). None for an empty or malformed value.
    // The result is run as a program with arguments, never through a shell.
    static std::optional<QStringList> execArguments(const QString& exec);
};

} // namespace larkspire
