#pragma once

// What the file tray's tests share: a tray folder and a folder of the user's
// files in one temporary folder, fixture files, and waiting for the tray's
// storage work to come back to the main loop.

#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QUrl>

#include <functional>

namespace larkspire::testing {

struct FileTrayFolders {
    TemporaryFolder temporary;
    QString root() const { return temporary.file(QStringLiteral("Larkspire/FileTray")); }
    QUrl rootURL() const { return QUrl::fromLocalFile(root() + u'/'); }
    QString user(const QString& name) const { return temporary.file(QStringLiteral("user/") + name); }
    QUrl userFile(const QString& name, const QByteArray& contents = "contents") const
    {
        writeFile(user(name), contents);
        return QUrl::fromLocalFile(user(name));
    }
    QString stored(const QString& name) const { return root() + u'/' + name; }
};

inline bool waitForTray(const std::function<bool()>& done, int milliseconds = 5000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

} // namespace larkspire::testing
