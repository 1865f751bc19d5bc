#pragma once

// The fuzzer's bytes as the readers take them.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace larkspire {

// A deep copy: a reader may keep what it is given beyond the call.
inline QByteArray fuzzBytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

inline QString fuzzText(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The first byte chooses among `count` ways of reading the rest.
inline int fuzzChoice(const uint8_t*& data, size_t& size, int count)
{
    if (size == 0) {
        return 0;
    }
    const int choice = data[0] % count;
    ++data;
    --size;
    return choice;
}

} // namespace larkspire
