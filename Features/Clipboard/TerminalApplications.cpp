/*
 * Matches the active application against a fixed table of terminal programs. Two helpers fill the
 * table, differing in paste keys and in whether those keys paste the primary selection. It is
 * built once, on first use, and stays constant, so the pointers handed out by the lookup remain
 * valid while the program runs.
 */
#include "TerminalApplications.h"

#include <algorithm>

namespace larkspire {

namespace {

TerminalApplication vteLike(QStringList ids)
{
    return {std::move(ids), PasteKeys::controlShiftV, false};
}

TerminalApplication xtermLike(QStringList ids)
{
    return {std::move(ids), PasteKeys::shiftInsert, true};
}

// The whole id must match, not a part of it: "Konsole" matches "konsole", "konsole2" does not. An
// absent or empty value matches no terminal.
bool names(const TerminalApplication& terminal, const std::optional<QString>& value)
{
    return value && !value->isEmpty()
        && std::any_of(terminal.ids.cbegin(), terminal.ids.cend(),
            [&value](const QString& id) { return id.compare(*value, Qt::CaseInsensitive) == 0; });
}

} // namespace

const QList<TerminalApplication>& TerminalApplications::all()
{
    static const QList<TerminalApplication> terminals {
        vteLike({QStringLiteral("org.gnome.Terminal"), QStringLiteral("gnome-terminal-server"),
            QStringLiteral("gnome-terminal")}),
        vteLike({QStringLiteral("org.kde.konsole"), QStringLiteral("konsole")}),
        vteLike({QStringLiteral("org.gnome.Console"), QStringLiteral("kgx")}),
        vteLike({QStringLiteral("xfce4-terminal"), QStringLiteral("org.xfce.terminal")}),
        vteLike({QStringLiteral("mate-terminal")}),
        vteLike({QStringLiteral("lxterminal")}),
        vteLike({QStringLiteral("sakura")}),
        vteLike({QStringLiteral("tilix"), QStringLiteral("com.gexperts.Tilix")}),
        vteLike({QStringLiteral("terminator")}),
        vteLike({QStringLiteral("qterminal")}),
        vteLike({QStringLiteral("kitty")}),
        vteLike({QStringLiteral("Alacritty")}),
        xtermLike({QStringLiteral("xterm"), QStringLiteral("debian-xterm")}),
        xtermLike({QStringLiteral("uxterm"), QStringLiteral("debian-uxterm")}),
        xtermLike({QStringLiteral("urxvt"), QStringLiteral("rxvt-unicode"), QStringLiteral("rxvt")}),
    };
    return terminals;
}

QStringList TerminalApplications::applicationIds()
{
    QStringList ids;
    for (const TerminalApplication& terminal : all()) {
        // An entry needs at least one id, since first() may not be called on an empty list, and
        // the order of its ids matters here.
        ids.append(terminal.ids.first());
    }
    return ids;
}

const TerminalApplication* TerminalApplications::find(const ActiveApplication& application)
{
    const auto& terminals = all();
    // The first entry that matches by either id or name wins, so an id listed under two terminals
    // would resolve to the earlier one.
    const auto found = std::find_if(terminals.cbegin(), terminals.cend(), [&application](const auto& terminal) {
        return names(terminal, application.applicationId) || names(terminal, application.name);
    });
    return found == terminals.cend() ? nullptr : &*found;
}

} // namespace larkspire
