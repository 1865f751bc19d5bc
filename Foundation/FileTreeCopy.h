#pragma once

// Copies a file, a symbolic link (as a link, never what it points at) or a
// folder with its contents, and refuses anything else, so a pipe cannot block
// the copy and a device or socket is never read. Nothing is replaced: the
// destination must not exist. A folder is never copied into itself, and a
// copy is refused (ENOSPC) before it starts when it does not fit the free
// space of the destination, and stopped when files grow past it meanwhile.
// A stop asked for ends it at the next file or block (ECANCELED), so a
// program that quits need not wait for a large copy. Blocking; for
// background threads.

#include <QByteArray>
#include <QString>

#include <exception>
#include <stop_token>

namespace larkspire {

// A failed copy: the file system's message, naming the file, and its error number.
class FileTreeCopyError : public std::exception {
public:
    FileTreeCopyError(QString description, int errorNumber)
        : description_(std::move(description)), errorNumber_(errorNumber), what_(description_.toUtf8())
    {
    }
    const QString& description() const { return description_; }
    int errorNumber() const { return errorNumber_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    QString description_;
    int errorNumber_;
    QByteArray what_;
};

class FileTreeCopy {
public:
    FileTreeCopy() = delete;

    // Native paths (QFile::encodeName). Throws FileTreeCopyError; what was
    // copied before the failure stays for the caller to remove.
    static void copy(const QByteArray& from, const QByteArray& to, std::stop_token stop = {});
    // Deletes a file, a link (not its target) or a folder with its contents;
    // false when something stayed.
    static bool remove(const QString& path, QString* failure = nullptr);
};

} // namespace larkspire
