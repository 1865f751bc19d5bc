/*
 * Starts a detached copy of the running executable with the lock-waiting variable set, and asks
 * this process to quit only if that start succeeded. Both steps go through functions given at
 * construction, which the default constructor fills with QProcess and QCoreApplication::quit.
 */
#include "Platform/Linux/AppRelauncher.h"

#include "Foundation/Logging.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace larkspire {

LARKSPIRE_LOGGER(lcRelauncher, "larkspire.platform.activation")

AppRelauncher::AppRelauncher()
    : AppRelauncher(
          [](const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
              QProcess process;
              process.setProgram(program);
              process.setArguments(arguments);
              process.setProcessEnvironment(environment);
              return process.startDetached();
          },
          [] { QCoreApplication::quit(); })
{
}

AppRelauncher::AppRelauncher(Starter starter, Quitter quitter)
    : starter_(std::move(starter)), quitter_(std::move(quitter))
{
}

bool AppRelauncher::restartApp() const
{
    const QString program = executablePath(
        QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(), QCoreApplication::applicationFilePath());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(awaitLockVariable), QStringLiteral("1"));
    // The first argument is the program's own name; it is dropped because the path is passed
    // separately and would otherwise reach the new process twice.
    if (!starter_(program, QCoreApplication::arguments().mid(1), environment)) {
        qCWarning(lcRelauncher) << "could not start a new instance; this one keeps running";
        return false;
    }
    quitter_();
    return true;
}

QString AppRelauncher::executablePath(const QString& selfExeTarget, const QString& fallback)
{
    static const QLatin1String deletedSuffix(" (deleted)");
    if (selfExeTarget.isEmpty()) {
        return fallback;
    }
    if (selfExeTarget.endsWith(deletedSuffix)) {
        // A link target of "/opt/app/bin (deleted)" becomes "/opt/app/bin", which is used only if
        // an executable file is there now.
        const QString installed = selfExeTarget.chopped(deletedSuffix.size());
        return QFileInfo(installed).isExecutable() ? installed : fallback;
    }
    return selfExeTarget;
}

} // namespace larkspire
