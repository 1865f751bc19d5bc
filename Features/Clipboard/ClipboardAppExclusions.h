#pragma once

// The applications whose copies are never captured: matched by application id
// (a desktop-file id or WM_CLASS instance), then by name, ignoring case.

#include "Core/Data/ClipboardSourceApplication.h"

#include <QSet>
#include <QString>

#include <optional>

namespace larkspire {

struct ClipboardAppExclusions {
    QSet<QString> bundleIdentifiers;
    QSet<QString> applicationNames;

    // The desktop's password managers and this program.
    static const ClipboardAppExclusions& common();
    // This program as a copy's source.
    static ClipboardSourceApplication thisProgram();

    bool contains(std::initializer_list<std::optional<ClipboardSourceApplication>> sources) const;

    bool operator==(const ClipboardAppExclusions&) const = default;
};

} // namespace larkspire
