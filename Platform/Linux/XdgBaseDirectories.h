#pragma once

// The XDG base-directory variables as the rule reads them: a path that is not
// absolute is invalid and ignored, so its default applies. Qt's standard paths
// use such a path as it stands (relative to wherever the program was started),
// so the program drops those values from its environment before Qt reads it.

namespace larkspire {

class XdgBaseDirectories {
public:
    // Unsets XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME, XDG_STATE_HOME
    // and XDG_RUNTIME_DIR when they are relative, and removes the relative
    // entries of XDG_DATA_DIRS and XDG_CONFIG_DIRS (unsetting an emptied list).
    static void ignoreRelativePaths();
};

} // namespace larkspire
