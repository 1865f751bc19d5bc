#pragma once

// The markers a copy carries to ask that it not be kept: the concealed,
// transient and generated types of the pasteboard conventions, and the hint
// password managers of the Linux desktop set on the copies of secrets.

#include <QMimeData>
#include <QStringList>

namespace larkspire {

struct ClipboardConcealment {
    static const QStringList ignoredPasteboardTypes;

    // Whether the content carries a marker asking not to keep it (secret, transient, …).
    static bool isMarked(const QMimeData& data);
};

} // namespace larkspire
