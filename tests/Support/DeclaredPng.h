#pragma once

// A PNG that declares `width` x `height` pixels and holds almost no data: a
// decode bomb for the code that must check an image's declared size before
// it decodes anything.
//
//   const QByteArray bomb = testing::declaredPng(65535, 65535);

#include <QByteArray>

namespace larkspire::testing {

inline quint32 pngCrc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

inline QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    QByteArray chunk;
    const auto appendWord = [&chunk](quint32 value) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            chunk += char((value >> shift) & 0xFF);
        }
    };
    appendWord(quint32(data.size()));
    chunk += type + data;
    appendWord(pngCrc32(type + data));
    return chunk;
}

inline QByteArray declaredPng(quint32 width, quint32 height)
{
    QByteArray header;
    for (const quint32 value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            header += char((value >> shift) & 0xFF);
        }
    }
    header += QByteArray("\x08\x06\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header)
        + pngChunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + pngChunk("IEND", QByteArray());
}

} // namespace larkspire::testing
