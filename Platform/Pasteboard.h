#pragma once

// The desktop's clipboard (the CLIPBOARD selection on X11): its content as MIME
// data, a count that grows with every change of it, and writes of our own.

#include <QMimeData>

#include <functional>
#include <memory>

namespace larkspire {

class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    // Grows by one for every change of the content, this program's writes included.
    virtual qint64 changeCount() const = 0;
    // Whether the content now is this program's own write.
    virtual bool ownsContents() const = 0;
    // The content now; null when there is none. Valid until the next change.
    virtual const QMimeData* contents() const = 0;
    // Replaces the content; false when the clipboard could not be taken.
    virtual bool write(std::unique_ptr<QMimeData> data) = 0;
    virtual void clear() = 0;
    // Makes `data` the primary selection (the text last selected, which
    // xterm pastes); false where the desktop has none or it could not be taken.
    virtual bool writePrimarySelection(std::unique_ptr<QMimeData>) { return false; }
    // Called on the main thread after each change.
    virtual void setChangeHandler(std::function<void()> handler) = 0;

protected:
    Pasteboard() = default;
    Pasteboard(const Pasteboard&) = default;
    Pasteboard& operator=(const Pasteboard&) = default;
};

} // namespace larkspire
