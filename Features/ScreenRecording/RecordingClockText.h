#pragma once

// A span of whole seconds as the recording views show it: "mm:ss", the
// minutes not capped (100 minutes read "100:00"); a negative span reads "00:00".

#include <QString>

namespace larkspire {

QString recordingClockText(qint64 wholeSeconds);

} // namespace larkspire
