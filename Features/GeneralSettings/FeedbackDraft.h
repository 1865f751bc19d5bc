#pragma once

// What a person writes in the feedback form. Texts stay as typed; they are
// trimmed only when the mail is composed.

#include <QString>

namespace larkspire {

enum class FeedbackKind { bug, feature };

struct FeedbackDraft {
    FeedbackKind kind = FeedbackKind::bug;
    QString summary;
    QString details;
    // Bugs only.
    QString stepsToReproduce;
    bool includeDiagnostics = true;

    // A summary and details that are more than white space.
    bool canSend() const { return !summary.trimmed().isEmpty() && !details.trimmed().isEmpty(); }
    bool operator==(const FeedbackDraft&) const = default;
};

} // namespace larkspire
