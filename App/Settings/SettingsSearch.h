#pragma once

// The settings window's search over the titles, subtitles and keywords of
// its sections and sub-pages, in the window's language and in English, so an
// English word always finds its section. Filtering keeps the sections (in
// their order) with any text containing the query, ignoring case; the best
// match scores each text by kind (title, subtitle, keyword) and by how it
// matches (equal ignoring case and accents, starts with, contains), and a
// sub-page wins only when it scores strictly more than every section.

#include "App/Settings/SettingsPlace.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace larkspire {

class SettingsSearch {
public:
    // The text of a key in the window's language, else the English fallback.
    using Localize = std::function<QString(const QString& key, const QString& fallback)>;

    struct Weights {
        int exact;
        int prefix;
        int contained;
    };
    static constexpr Weights titleWeights {100, 80, 55};
    static constexpr Weights subtitleWeights {40, 30, 25};
    static constexpr Weights keywordWeights {35, 20, 15};

    explicit SettingsSearch(Localize localize) : localize_(std::move(localize)) { }

    // The search field's text without white space and line breaks at either end;
    // empty means no search.
    static QString trimmedQuery(const QString& searchText);
    // Every section without a search; else the matching ones, in their order.
    QList<SettingsSection> filteredSections(const QString& searchText) const;
    // The sub-page that matches `query` (already trimmed, not empty) better than every section.
    std::optional<SettingsSubPage> bestMatchingSubPage(const QString& query) const;
    // One candidate text against a trimmed query.
    static int score(const QString& candidate, const QString& query, Weights weights);

    QString sectionTitle(SettingsSection section) const;
    QString sectionSubtitle(SettingsSection section) const;
    QString subPageTitle(SettingsSubPage page) const;
    QString subPageSubtitle(SettingsSubPage page) const;

private:
    bool sectionMatches(SettingsSection section, const QString& query) const;
    bool subPageMatches(SettingsSubPage page, const QString& query) const;
    int sectionScore(SettingsSection section, const QString& query) const;
    int subPageScore(SettingsSubPage page, const QString& query) const;

    Localize localize_;
};

} // namespace larkspire
