/*
 * Asks for tabular digits on a copy, leaving the caller's font unchanged.
 */
#include "Shared/UIKit/EqualWidthDigits.h"

namespace larkspire {

QFont EqualWidthDigits::of(QFont font)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    font.setFeature(QFont::Tag("tnum"), 1);
#endif
    return font;
}

} // namespace larkspire
