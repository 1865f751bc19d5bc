/*
 * Locates the adapter program and builds the environment it is started with.
 */
#include "MediaRemoteAdapterResources.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace larkspire {

std::optional<MediaRemoteAdapterResources> MediaRemoteAdapterResources::at(const QString& path)
{
    const QFileInfo file(path);
    // A relative path is refused because its meaning would change with the working directory.
    if (path.isEmpty() || !file.isAbsolute() || !file.isFile() || !file.isExecutable()) {
        return std::nullopt;
    }
    return MediaRemoteAdapterResources {file.absoluteFilePath()};
}

std::optional<MediaRemoteAdapterResources> MediaRemoteAdapterResources::resolve()
{
    // The copy beside the program wins; the build tree's path is fixed at compile time.
    if (auto beside = at(QCoreApplication::applicationDirPath() + u'/' + executableName)) {
        return beside;
    }
    return at(QStringLiteral(LARKSPIRE_MPRIS_ADAPTER_BUILD_PATH));
}

QProcessEnvironment MediaRemoteAdapterResources::processEnvironment()
{
    // Starts out empty, so only what is inserted below reaches the adapter.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin:/usr/sbin:/sbin"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    const QString bus = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    // Without a bus address the variable stays unset rather than being set to an empty text.
    if (!bus.isEmpty()) {
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus);
    }
    return environment;
}

} // namespace larkspire
