#pragma once

// At start, while the assertions file cannot be read, the recent Focus log
// tells whether a Focus was already on: the last line that names a semantic
// mode decides.

#include "FocusLogMetadata.h"

#include <QByteArrayList>

#include <optional>

namespace larkspire {

class FocusSystemRecords;

class FocusStartupProbe {
public:
    enum class Verdict { noLine, noReport, on };
    struct Result {
        Verdict verdict = Verdict::noLine;
        FocusLogMetadata metadata;
    };

    // The recent log of five minutes, then of an hour; absent: nothing to report.
    static std::optional<FocusLogMetadata> run(FocusSystemRecords& records);
    static Result judge(const QByteArrayList& lines);
};

} // namespace larkspire
