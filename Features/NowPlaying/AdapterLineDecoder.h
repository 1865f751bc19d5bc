#pragma once

// Reads the adapter's standard output on a worker thread
// ("com.larkspire.nowplaying.lines"): cuts it into lines (AdapterLineFramer)
// and decodes them, JSON and Base64 artwork alike, so that a line carrying
// megabytes of artwork never holds up the main thread. Each message is handed
// back on the main thread, on a later turn, in the order the lines came; a
// line that does not decode gives none. Artwork equal to the previous line's
// comes back as those same shared bytes, so comparing it later costs nothing.
//
//   lines.consume(process.readAllStandardOutput(), [this](const auto& message) { apply(message); });

#include "AdapterLineFramer.h"
#include "AdapterPayload.h"

#include "Foundation/SerialQueue.h"

#include <QByteArray>
#include <QObject>

#include <functional>
#include <optional>

namespace larkspire {

class AdapterLineDecoder : public QObject {
    Q_OBJECT
public:
    using Delivery = std::function<void(const std::optional<AdapterStreamMessage>&)>;

    explicit AdapterLineDecoder(QObject* parent = nullptr) : QObject(parent) { }

    // `deliver` receives the message of every line that `bytes` completes.
    void consume(QByteArray bytes, Delivery deliver);
    // Forgets an unfinished line, after what was handed over so far (another adapter begins).
    void clear();
    // Blocks until the worker has read what was handed over so far (tests).
    void waitUntilIdle() { queue_.waitUntilIdle(); }

private:
    void decode(QByteArrayView line, const Delivery& deliver);

    // The worker's own.
    AdapterLineFramer framer_;
    std::optional<QByteArray> lastArtwork_;
    SerialQueue queue_ {QStringLiteral("com.larkspire.nowplaying.lines")};
};

} // namespace larkspire
