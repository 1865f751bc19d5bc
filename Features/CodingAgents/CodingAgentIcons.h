#pragma once

// The agents' own applications, looked up once per agent by their
// desktop-file ids, to borrow their icons for the badges. A failed lookup is
// kept too: an application installed later shows from the next launch on.
// Main thread only.

#include "AIUsageTool.h"

#include "Platform/InstalledApplications.h"

#include <QHash>

namespace larkspire {

class CodingAgentIcons {
public:
    explicit CodingAgentIcons(const InstalledApplications& applications) : applications_(applications) { }

    // The ids tried for an agent, in order.
    static QStringList applicationIDs(AIUsageTool tool);
    // The image source of the first installed application's icon: a file URL
    // for a path, "image://themeIcon/<name>" for a theme icon; empty: none.
    QString iconSource(AIUsageTool tool) const;

private:
    const InstalledApplications& applications_;
    mutable QHash<int, QString> cache_;
};

} // namespace larkspire
