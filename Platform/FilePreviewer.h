#pragma once

// The desktop's quick preview of files: opens the preview of a file over the
// given window, or closes the preview when one is open already.
//
// Implementations: SushiFilePreviewer (Linux: GNOME's previewer,
// org.gnome.NautilusPreviewer) and InactiveFilePreviewer (no preview).

#include <QUrl>

namespace larkspire {

class FilePreviewer {
public:
    virtual ~FilePreviewer() = default;

    // `windowID`: the X11 window the preview belongs to (0: none).
    virtual void togglePreview(const QUrl& fileURL, quint64 windowID) = 0;

protected:
    FilePreviewer() = default;
    FilePreviewer(const FilePreviewer&) = default;
    FilePreviewer& operator=(const FilePreviewer&) = default;
};

} // namespace larkspire
