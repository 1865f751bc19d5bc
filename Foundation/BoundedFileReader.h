#pragma once

// Reading a whole file that any program of the user may have replaced: only a
// regular file is read, opened without blocking (a FIFO in its place cannot
// hold the caller) and never past the caller's cap (a link to /dev/zero or a
// huge file cannot fill the memory).

#include <QByteArray>
#include <QString>

namespace larkspire {

class BoundedFileReader {
public:
    enum class Outcome { read, missing, unopenable, notRegularFile, tooLarge, unreadable };
    struct Result {
        Outcome outcome = Outcome::unreadable;
        QByteArray contents;
        // errno of a failed open or read.
        int errorNumber = 0;

        bool isRead() const { return outcome == Outcome::read; }
    };

    // The whole file; tooLarge when it holds more than `maximumBytes`.
    static Result read(const QString& path, qint64 maximumBytes);
    // At most the first `maximumBytes` of the file, however large it is.
    static Result readStart(const QString& path, qint64 maximumBytes);

private:
    static Result readRegularFile(const QString& path, qint64 maximumBytes, bool isWholeRequired);
};

} // namespace larkspire
