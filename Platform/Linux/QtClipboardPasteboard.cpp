/*
 * Reads, writes and clears the clipboard through QClipboard, looking it up on each call and coping
 * with there being none. Its change signal leads to changed(), which keeps the count and calls the
 * one handler.
 */
#include "Platform/Linux/QtClipboardPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace larkspire {

QtClipboardPasteboard::QtClipboardPasteboard(QObject* parent) : QObject(parent)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        connect(clipboard, &QClipboard::dataChanged, this, &QtClipboardPasteboard::changed);
    }
}

bool QtClipboardPasteboard::ownsContents() const
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard != nullptr && clipboard->ownsClipboard();
}

const QMimeData* QtClipboardPasteboard::contents() const
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard keeps ownership of the returned data, so callers must not delete it or hold it
    // past a change.
    return clipboard != nullptr ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
}

bool QtClipboardPasteboard::write(std::unique_ptr<QMimeData> data)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr || !data) {
        return false;
    }
    // setMimeData() takes ownership, hence release(); data refused above is destroyed with its
    // pointer.
    clipboard->setMimeData(data.release(), QClipboard::Clipboard);
    return clipboard->ownsClipboard();
}

bool QtClipboardPasteboard::writePrimarySelection(std::unique_ptr<QMimeData> data)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr || !clipboard->supportsSelection() || !data) {
        return false;
    }
    // dataChanged() covers only the clipboard mode, so a write to the primary selection does not
    // raise changeCount_.
    clipboard->setMimeData(data.release(), QClipboard::Selection);
    return clipboard->ownsSelection();
}

void QtClipboardPasteboard::clear()
{
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear(QClipboard::Clipboard);
    }
}

void QtClipboardPasteboard::changed()
{
    // Counted first, so the handler already sees the new changeCount().
    ++changeCount_;
    if (handler_) {
        handler_();
    }
}

} // namespace larkspire
