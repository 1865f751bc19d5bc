#pragma once

// The settings window's back and forward history of sections, as a browser
// keeps one: choosing a section drops what lay ahead and appends it. It always
// holds at least one entry and its index always names one.

#include "App/Settings/SettingsPlace.h"

#include <QList>

#include <optional>

namespace larkspire {

class SettingsSelectionHistory {
public:
    explicit SettingsSelectionHistory(SettingsSection start) : entries_ {start} { }

    const QList<SettingsSection>& entries() const { return entries_; }
    qsizetype currentIndex() const { return currentIndex_; }
    SettingsSection current() const { return entries_.at(currentIndex_); }

    // Nothing when `section` is the current entry; otherwise every entry after
    // the current one goes and `section` becomes the last and current one.
    void record(SettingsSection section);
    bool canStepBack() const { return currentIndex_ > 0; }
    bool canStepForward() const { return currentIndex_ + 1 < entries_.size(); }
    // The entry stepped to; none at the first (or last) entry.
    std::optional<SettingsSection> stepBack();
    std::optional<SettingsSection> stepForward();

private:
    QList<SettingsSection> entries_;
    qsizetype currentIndex_ = 0;
};

} // namespace larkspire
