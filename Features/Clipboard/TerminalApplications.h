#pragma once

// The desktop's terminals: known by the id their windows give (a desktop-file
// id, else the WM_CLASS instance) or either part of their WM_CLASS, ignoring
// case. Copies made in them are not captured unless the user says so, and a
// history entry goes into them with their own paste keys: Ctrl+V types a
// control character there.

#include "Platform/ActiveApplicationSource.h"
#include "Platform/PasteKeystroke.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace larkspire {

struct TerminalApplication {
    // The id its windows give, first; then its desktop-file id and WM_CLASS names.
    QStringList ids;
    PasteKeys pasteKeys = PasteKeys::controlShiftV;
    // Its paste keys paste the primary selection, not the clipboard.
    bool pastesPrimarySelection = false;
};

class TerminalApplications {
public:
    static const QList<TerminalApplication>& all();
    // The id each terminal's windows give, in the table's order.
    static QStringList applicationIds();
    // The terminal `application` is; null for any other program.
    static const TerminalApplication* find(const ActiveApplication& application);
};

} // namespace larkspire
