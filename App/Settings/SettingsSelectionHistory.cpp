/*
 * Moves one index through a list of visited sections; stepping leaves the entries alone, so those
 * ahead last until a different section is recorded.
 */
#include "App/Settings/SettingsSelectionHistory.h"

namespace larkspire {

void SettingsSelectionHistory::record(SettingsSection section)
{
    if (current() == section) {
        return;
    }
    // With A, B, C and the index at 1, recording D cuts the list to A, B and ends with A, B, D and
    // index 2.
    entries_.resize(currentIndex_ + 1);
    entries_.append(section);
    currentIndex_ = entries_.size() - 1;
}

std::optional<SettingsSection> SettingsSelectionHistory::stepBack()
{
    if (!canStepBack()) {
        return std::nullopt;
    }
    --currentIndex_;
    return current();
}

std::optional<SettingsSection> SettingsSelectionHistory::stepForward()
{
    if (!canStepForward()) {
        return std::nullopt;
    }
    ++currentIndex_;
    return current();
}

} // namespace larkspire
