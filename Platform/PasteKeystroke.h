#pragma once

// Sends the paste shortcut (Ctrl+V) to the active window, as if typed.

namespace larkspire {

class PasteKeystroke {
public:
    virtual ~PasteKeystroke() = default;
    // Whether keys can be sent at all (on X11: the XTEST extension is there).
    virtual bool isAvailable() const = 0;
    // False when nothing was sent.
    virtual bool sendPaste() = 0;

protected:
    PasteKeystroke() = default;
    PasteKeystroke(const PasteKeystroke&) = default;
    PasteKeystroke& operator=(const PasteKeystroke&) = default;
};

} // namespace larkspire
