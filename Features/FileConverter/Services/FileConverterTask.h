#pragma once

// The handle of one running conversion, kept by whoever started it so that it can be cancelled. Cancelling
// stops a running tool or export at once; an image being encoded is finished first and then thrown away.
// Either way the conversion ends with the cancellation error and places nothing.

#include "Features/FileConverter/Services/FileConverterCancellation.h"

namespace larkspire {

class FileConverterTask {
public:
    void cancel() { cancellation_.cancel(); }
    bool isCancelled() const { return cancellation_.isCancelled(); }

    FileConverterCancellation& cancellation() { return cancellation_; }

private:
    FileConverterCancellation cancellation_;
};

} // namespace larkspire
