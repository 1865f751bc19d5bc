#pragma once

// Copies files into the iCloud Drive folder as the quick action does: it
// refuses to put a folder into itself, reads through hard links made in a
// private staging folder (so a file renamed meanwhile is still read whole),
// writes each copy under a hidden partial name and moves it, once complete,
// to the first free name ("Notes.txt", "Notes 2.txt"), never over an item.
// Links are copied as links; pipes, sockets and devices are refused. A failed
// copy leaves no partial file; the staging folder goes in every case.
//
// prepare() runs on the main thread, run() blocks and runs on a worker.

#include "Foundation/FileTreeCopy.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace larkspire {

// Copying would put a folder into itself; names the dropped item.
class CopyIntoItselfError : public std::exception {
public:
    explicit CopyIntoItselfError(QString name) : name_(std::move(name)), what_(name_.toUtf8()) { }
    const QString& name() const { return name_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    QString name_;
    QByteArray what_;
};

class ICloudDriveCopy {
public:
    static QString partialPrefix() { return QStringLiteral(".larkspire-partial-"); }

    struct Source {
        // What the user chose; its name names the copy.
        QString original;
        // Where the copy reads from: a hard link in the staging folder, or the original.
        QString readable;
    };
    struct Job {
        QString folder;
        QString staging;
        QList<Source> sources;
    };

    // "Library/Mobile Documents/com~apple~CloudDocs" under the home folder, when it is a folder.
    static std::optional<QString> folder(const QString& home);
    // Throws CopyIntoItselfError before anything is made.
    static Job prepare(const QList<QUrl>& files, const QString& folder, const QString& stagingArea);
    // The finished copies, in order. Throws FileTreeCopyError; copies finished before stay.
    static QList<QUrl> run(const Job& job);
    // The hidden name a copy is written under: the prefix, a UUID, "-" and the
    // name, cut at a character boundary so that it stays within 255 bytes.
    static QString partialName(const QString& name);
    // The first free name in the folder: the name, then "<base> 2.<ext>", "<base> 3.<ext>".
    static QString finalName(const QString& folder, const QString& name);
};

} // namespace larkspire
