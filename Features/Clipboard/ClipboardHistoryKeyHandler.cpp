/*
 * Turns one key press into one call on the model or on the actions its owner supplies. Keys with a
 * meaning of their own are handled in the switch and return there; what remains is treated as
 * typing and appended to the query. The handler keeps no state, so the query and the selection
 * live in the model alone.
 */
#include "ClipboardHistoryKeyHandler.h"

#include "ClipboardHistoryModel.h"

#include "Foundation/PerceivedCharacters.h"

#include <QKeyEvent>

namespace larkspire {

namespace {

// Works on a copy of the selected record, because actions such as remove() replace the model's
// list while they run. Without a selection nothing happens.
void withSelection(ClipboardHistoryModel& model, const std::function<void(const ClipboardHistoryRecord&)>& action)
{
    if (const std::optional<ClipboardHistoryRecord> selected = model.selectedRecord()) {
        action(*selected);
    }
}

} // namespace

void ClipboardHistoryKeyHandler::handle(const QKeyEvent& event, ClipboardHistoryModel& model, const Actions& actions)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool command = modifiers.testFlag(Qt::ControlModifier);
    const bool option = modifiers.testFlag(Qt::AltModifier);
    switch (event.key()) {
    case Qt::Key_P:
        if (command) {
            withSelection(model, [&model](const ClipboardHistoryRecord& record) { model.togglePin(record); });
            return;
        }
        // A plain P is ordinary text and goes on to the typing code below.
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        withSelection(model, [&](const ClipboardHistoryRecord& record) {
            // Ctrl+Return copies even when pasting is possible. Without a `canPaste` callback
            // Return copies too.
            const bool paste = !command && actions.canPaste && actions.canPaste();
            actions.deliver(record, paste ? ClipboardHistoryDelivery::paste : ClipboardHistoryDelivery::copy);
        });
        return;
    // Qt usually reports Shift+Tab as Backtab; the Tab case below also checks Shift for when it
    // does not.
    case Qt::Key_Backtab:
        model.cycleFilter(false);
        return;
    case Qt::Key_Tab:
        model.cycleFilter(!modifiers.testFlag(Qt::ShiftModifier));
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (command) {
            withSelection(model, [&model](const ClipboardHistoryRecord& record) { model.remove(record); });
        } else if (option) {
            model.setQuery(removingLastWord(model.query()));
        } else if (!model.query().isEmpty()) {
            model.setQuery(PerceivedCharacters::withoutLast(model.query()));
        }
        return;
    case Qt::Key_Escape:
        // The first Escape clears a search, and the next one closes the panel.
        if (model.query().isEmpty()) {
            actions.close();
        } else {
            model.setQuery(QString());
        }
        return;
    case Qt::Key_PageUp:
        model.moveSelection(-pageStep);
        return;
    case Qt::Key_PageDown:
        model.moveSelection(pageStep);
        return;
    case Qt::Key_Down:
        // The model clamps the target to the list, so the huge step lands on the last row.
        model.moveSelection(command ? endStep : 1);
        return;
    case Qt::Key_Up:
        model.moveSelection(command ? -endStep : -1);
        return;
    default:
        break;
    }
    // Unhandled shortcuts must not leave their letter in the search text. Alt is let through, so
    // characters typed with it still count.
    if (command || modifiers.testFlag(Qt::MetaModifier)) {
        return;
    }
    const QString typed = typedText(event.text());
    if (!typed.isEmpty()) {
        model.setQuery(model.query() + typed);
    }
}

QString ClipboardHistoryKeyHandler::removingLastWord(const QString& text)
{
    // Two passes: "foo bar  " first loses its trailing spaces, then "bar", which leaves "foo "
    // with its space, ready for the next word.
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace()) {
        --end;
    }
    while (end > 0 && !text[end - 1].isSpace()) {
        --end;
    }
    return text.left(end);
}

QString ClipboardHistoryKeyHandler::typedText(const QString& text)
{
    QString result;
    // Goes by code point, so a character outside the basic plane, such as an emoji, is kept whole
    // and not tested as two surrogates.
    for (const char32_t scalar : text.toUcs4()) {
        const bool special = scalar >= 0xF700 && scalar <= 0xF8FF;
        if (!special && QChar::category(scalar) != QChar::Other_Control) {
            result += QString::fromUcs4(&scalar, 1);
        }
    }
    return result;
}

} // namespace larkspire
