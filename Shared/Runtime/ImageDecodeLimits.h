#pragma once

// QImageReader's allocation limit holds for the whole process, on every
// thread. It is set once, to the most any reader of the program may decode
// (the file converter's photos); each reader keeps to its own, smaller limit
// by checking the size the image's header declares before it decodes.

#include <QtGlobal>

class QImageReader;

namespace larkspire {

struct ImageDecodeLimits {
    static constexpr int processMegabytes = 1024;
    // What Qt allows by default; the limit of a reader that needs no more.
    static constexpr qint64 ordinaryBytes = qint64(256) * 1024 * 1024;

    // Sets the process's limit; the first call does it, later ones nothing.
    static void applyProcessLimit();
    // Whether the header declares a size that decodes within `bytes`, four bytes a pixel.
    static bool declaresSizeWithin(QImageReader& reader, qint64 bytes);
};

} // namespace larkspire
