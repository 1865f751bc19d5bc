/*
 * Defines the logging category the file shelf writes its messages to.
 */
#include "Features/FileShelf/FileShelfLog.h"

namespace larkspire {
LARKSPIRE_LOGGER(lcFileShelf, "larkspire.feature.fileshelf")
}
