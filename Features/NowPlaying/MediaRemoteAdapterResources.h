#pragma once

// Where the now-playing adapter is and how it runs. It is our own program,
// "larkspire-mpris-adapter", found only next to the running program or at its
// place in the build tree, never through PATH. Its environment is fixed: a
// fixed PATH, the C.UTF-8 locale and the session bus address, without which it
// cannot reach the players; nothing else of the program's environment.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace larkspire {

struct MediaRemoteAdapterResources {
    static inline const QString executableName = QStringLiteral("larkspire-mpris-adapter");

    QString executablePath;

    // The adapter next to the program, else the build tree's; none when neither
    // is an executable regular file.
    static std::optional<MediaRemoteAdapterResources> resolve();
    // The executable at `path` when it is one.
    static std::optional<MediaRemoteAdapterResources> at(const QString& path);
    static QProcessEnvironment processEnvironment();
    // The adapter's command line for its own words ("stream", "--no-diff", ...).
    QStringList invocationArguments(const QStringList& adapterArguments) const { return adapterArguments; }
};

using MediaRemoteAdapterResourcesProvider = std::function<std::optional<MediaRemoteAdapterResources>()>;

} // namespace larkspire
