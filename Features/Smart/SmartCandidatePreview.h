#pragma once

// The short texts that stand for a Smart candidate: the label of the collapsed
// notch ("Link copied", "PDF copied", "Secret") and the preview that fills the
// expanded view's second line when the candidate has no detail of its own (a
// link's host, a file's name, the first words of a sentence). Character
// counts are counts of user-perceived characters.

#include "Core/Smart/CandidateEvent.h"

#include <QString>

namespace larkspire {

struct SmartCandidatePreview {
    QString text;

    static QString collapsedLabel(const CandidateEvent& event);
    static SmartCandidatePreview make(const CandidateEvent& event);

    // The kind a title names ("Link" for "Open the link"), else its first word.
    static QString shortKind(const QString& text);
    static QString preview(const QString& text, const QString& fallback);
    // A "file:" URL's path, else the text with a leading "~" expanded to the home folder.
    static QString expandedPath(const QString& text);
};

} // namespace larkspire
