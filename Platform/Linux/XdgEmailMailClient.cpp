/*
 * Both ways of composing build an argument list and share run(), which starts one process and
 * turns its outcome into true or false. run() blocks its caller for up to two waits, one for the
 * start and one for the end, so up to 10 s with the default of 5000 ms.
 */
#include "Platform/Linux/XdgEmailMailClient.h"

#include "Foundation/Logging.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace larkspire {

LARKSPIRE_LOGGER(lcMailClient, "larkspire.platform.mail")

XdgEmailMailClient::XdgEmailMailClient(QString program, int waitMilliseconds)
    : program_(std::move(program)), waitMilliseconds_(waitMilliseconds)
{
}

bool XdgEmailMailClient::compose(const QUrl& mailto)
{
    // The encoded form is percent-escaped ASCII, so reading it as Latin-1 loses nothing.
    return run({QString::fromLatin1(mailto.toEncoded())});
}

bool XdgEmailMailClient::canAttach() const
{
    return !QStandardPaths::findExecutable(program_).isEmpty()
        || (QFileInfo(program_).isAbsolute() && QFileInfo(program_).isExecutable());
}

bool XdgEmailMailClient::composeWithAttachments(const QStringList& files)
{
    QStringList arguments;
    for (const QString& file : files) {
        // Absolute paths only, so a name that starts with a dash is never an option.
        arguments << QStringLiteral("--attach") << QFileInfo(file).absoluteFilePath();
    }
    // An empty list answers false without starting the program.
    return !files.isEmpty() && run(arguments);
}

bool XdgEmailMailClient::run(const QStringList& arguments)
{
    // On the heap because the process may outlive this call; each path below must delete it or
    // arrange its deletion.
    auto* process = new QProcess;
    process->setProgram(program_);
    process->setArguments(arguments);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted(waitMilliseconds_)) {
        qCWarning(lcMailClient) << "could not run" << program_ << process->errorString();
        delete process;
        return false;
    }
    if (!process->waitForFinished(waitMilliseconds_)) {
        // Destroying a running QProcess kills its program, so deletion waits for the finished
        // signal.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return true;
    }
    const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    if (!opened) {
        qCInfo(lcMailClient) << program_ << "found no mail program, exit code" << process->exitCode();
    }
    delete process;
    return opened;
}

} // namespace larkspire
