#pragma once

// The system's Focus log as it streams: output is cut into lines, each line's
// mode identifier and name are picked out, and the latest pair is kept and
// reported. A line longer than the cap is dropped whole, and so is one that is
// not UTF-8. The log itself comes from the platform's Focus records, which
// answer unavailable where the system keeps no such log; nothing is started then.
// Fed on the main thread; latestMetadata() may be called from any thread.

#include "FocusLogMetadata.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <mutex>
#include <optional>

namespace larkspire {

class FocusSystemRecords;

class FocusLogStream {
public:
    static constexpr qsizetype maximumLineLength = 64 * 1024;

    // Told the latest pair after every change; two absent values when Focus ended or the stream stopped.
    std::function<void(const FocusLogMetadata&)> onMetadataUpdate;

    // Starts streaming from `records`; false when they keep no Focus log.
    bool start(FocusSystemRecords& records);
    void stop();
    bool isRunning() const { return records_ != nullptr; }

    // Output of the log tool, in pieces of any size.
    void consume(QByteArrayView bytes);
    // The end of the output: what is buffered is dropped, and the metadata is cleared.
    void finish();

    std::optional<FocusLogMetadata> latestMetadata() const;

    // One line's report: its metadata, or that no mode is active (both absent); nothing for other lines.
    static std::optional<FocusLogMetadata> interpret(const QString& line);

private:
    void processLine(QByteArrayView line);
    void update(const FocusLogMetadata& found);
    void clear();

    FocusSystemRecords* records_ = nullptr;
    // Ends the connections to the records with the stream.
    QObject connections_;
    QByteArray buffer_;
    // The line being parsed, its storage kept from line to line.
    QString text_;
    bool isDiscardingLongLine_ = false;
    mutable std::mutex metadataLock_;
    FocusLogMetadata last_;
};

} // namespace larkspire
