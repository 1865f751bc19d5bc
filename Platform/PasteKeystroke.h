#pragma once

// Sends a paste shortcut to the active window, as if typed.

namespace larkspire {

// The shortcuts programs paste with.
enum class PasteKeys {
    // Ctrl+V: most programs.
    controlV,
    // Ctrl+Shift+V: terminals, where Ctrl+V types a control character.
    controlShiftV,
    // Shift+Insert: xterm and its kin, which paste the primary selection with it.
    shiftInsert,
};

class PasteKeystroke {
public:
    virtual ~PasteKeystroke() = default;
    // Whether keys can be sent at all (on X11: the XTEST extension is there).
    virtual bool isAvailable() const = 0;
    // False when nothing was sent.
    virtual bool sendPaste(PasteKeys keys) = 0;

protected:
    PasteKeystroke() = default;
    PasteKeystroke(const PasteKeystroke&) = default;
    PasteKeystroke& operator=(const PasteKeystroke&) = default;
};

} // namespace larkspire
