// The now-playing adapter's output, arriving in reads of any size: the framer
// hands over exactly the non-empty lines, each once and in order, and every
// line decodes or is refused without fault.

#include "Features/NowPlaying/AdapterLineFramer.h"
#include "Features/NowPlaying/AdapterPayload.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"

#include <QList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const qsizetype readSize = larkspire::fuzzChoice(data, size, 64) + 1;
    const QByteArray output = larkspire::fuzzBytes(data, size);
    larkspire::AdapterLineFramer framer;
    QList<QByteArray> lines;
    for (qsizetype at = 0; at < output.size(); at += readSize) {
        framer.append(QByteArrayView(output).sliced(at, std::min(readSize, output.size() - at)),
            [&](QByteArrayView line) { lines.append(line.toByteArray()); });
    }

    QList<QByteArray> expected = output.split('\n');
    const QByteArray unfinished = expected.takeLast();
    expected.removeAll(QByteArray());
    LARKSPIRE_FUZZ_CHECK(lines == expected);
    LARKSPIRE_FUZZ_CHECK(framer.pendingBytes() == unfinished.size());

    for (const QByteArray& line : lines) {
        const std::optional<larkspire::AdapterStreamMessage> message = larkspire::AdapterStreamMessage::decode(line);
        if (message && message->payload) {
            static_cast<void>(message->payload->length());
            static_cast<void>(message->payload->position());
            static_cast<void>(message->payload->isActive());
            static_cast<void>(message->payload->source());
            static_cast<void>(message->payload->playbackFavoriteRefreshKey());
        }
    }
    return 0;
}
