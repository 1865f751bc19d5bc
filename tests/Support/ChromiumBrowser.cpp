/*
 * Runs a local Python web server and a Chromium with a home folder of its own for tests. The
 * server reports its port on standard output, and the page addresses are built from it. The
 * browser's constructor prepares the folders, start() points the process's environment at them,
 * and quit() ends it. Both processes are handed to endWithTheTest before they start.
 */
#include "Support/ChromiumBrowser.h"

#include "Support/EndsWithTheTest.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QUrl>
#include <QUrlQuery>

#include <unistd.h>

namespace larkspire::testing {

SlowWebServer::SlowWebServer(qint64 size, qint64 rate)
{
    // Only standard error is forwarded; standard output stays readable here, since the port
    // arrives on it.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    endWithTheTest(process_);
    process_.start(QStringLiteral("/usr/bin/python3"),
        {QStringLiteral(LARKSPIRE_SLOW_HTTP_SERVER), QString::number(size), QString::number(rate)});
    // Waits up to ten seconds for the first output. If none comes, or the line is not a number,
    // the port stays 0.
    if (process_.waitForReadyRead(10000)) {
        port_ = process_.readLine().trimmed().toInt();
    }
}

SlowWebServer::~SlowWebServer()
{
    process_.kill();
    process_.waitForFinished();
}

QString SlowWebServer::url(const QString& path) const
{
    // The path goes in last, so an escape in it such as %20 is not taken for a placeholder.
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path);
}

// The texts go through QUrlQuery so that an ampersand in the title does not split the query.
QString SlowWebServer::notificationPage(const QString& title, const QString& body) const
{
    QUrl page(url(QStringLiteral("/notification.html")));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("title"), title);
    query.addQueryItem(QStringLiteral("body"), body);
    page.setQuery(query);
    return page.toString(QUrl::FullyEncoded);
}

ChromiumBrowser::ChromiumBrowser(QString folder, QString busAddress)
    : folder_(std::move(folder)), busAddress_(std::move(busAddress))
{
    QDir().mkpath(downloads());
    QDir().mkpath(configHome());
    // Where its downloads go, as xdg-user-dirs tells a desktop's programs.
    QFile userDirs(configHome() + QStringLiteral("/user-dirs.dirs"));
    if (userDirs.open(QIODevice::WriteOnly)) {
        // $HOME is written literally; it resolves to home() because start() sets HOME to it.
        userDirs.write("XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n");
    }
}

ChromiumBrowser::~ChromiumBrowser()
{
    quit();
}

QString ChromiumBrowser::home() const
{
    return folder_ + QStringLiteral("/home");
}

QString ChromiumBrowser::configHome() const
{
    return home() + QStringLiteral("/.config");
}

QString ChromiumBrowser::downloads() const
{
    return home() + QStringLiteral("/Downloads");
}

QString ChromiumBrowser::profile() const
{
    return configHome() + QStringLiteral("/chromium");
}

// Opening the file for writing replaces any preferences already there, so settings from an earlier
// run of this profile are lost.
void ChromiumBrowser::allowNotifications() const
{
    QDir().mkpath(profile() + QStringLiteral("/Default"));
    QFile preferences(profile() + QStringLiteral("/Default/Preferences"));
    if (preferences.open(QIODevice::WriteOnly)) {
        const QJsonObject settings {{QStringLiteral("profile"),
            QJsonObject {{QStringLiteral("default_content_setting_values"),
                QJsonObject {{QStringLiteral("notifications"), 1}}}}}};
        preferences.write(QJsonDocument(settings).toJson());
    }
}

bool ChromiumBrowser::start(const QString& url)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home());
    // The XDG variables are set beside HOME because inherited values would take precedence over
    // the defaults under it.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home() + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home() + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress_);
    process_.setProcessEnvironment(environment);
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(folder_ + QStringLiteral("/chromium.log"));
    endWithTheTest(process_);
    QStringList arguments {QStringLiteral("--disable-gpu"), QStringLiteral("--no-first-run"),
        QStringLiteral("--disable-background-networking"), QStringLiteral("--disable-component-update"),
        QStringLiteral("--disable-sync"), QStringLiteral("--password-store=basic"),
        QStringLiteral("--user-data-dir=") + profile(), url};
    // Its sandbox refuses to run as root; as any other user it stays on.
    if (::geteuid() == 0) {
        arguments.prepend(QStringLiteral("--no-sandbox"));
    }
    process_.start(QStringLiteral("chromium"), arguments);
    // True only if the process started and is still running a second later: waitForFinished then
    // times out and returns false. A browser that exits after 300 ms gives false, and a successful
    // start takes at least that second.
    return process_.waitForStarted(10000) && !process_.waitForFinished(1000);
}

void ChromiumBrowser::quit()
{
    if (process_.state() == QProcess::NotRunning) {
        return;
    }
    process_.terminate();
    // Gives the browser 15 seconds to close by itself before it is killed; the second wait makes
    // sure it has ended on return.
    if (!process_.waitForFinished(15000)) {
        process_.kill();
        process_.waitForFinished();
    }
}

} // namespace larkspire::testing
