/*
 * Declares the file shelf's logging category for sources that log.
 */
#pragma once

#include "Foundation/Logging.h"

namespace larkspire {
LARKSPIRE_DECLARE_LOGGER(lcFileShelf)
}
