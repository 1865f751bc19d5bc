/*
 * Matches a typed text against the catalog's texts in two separate ways. The filter trims the
 * field's text and asks sectionMatches for a yes or no per section, which also looks into that
 * section's sub-pages. The choice of a sub-page goes through score, which turns one text into a
 * number, while sectionScore and subPageScore keep the highest number per place. Nothing is cached
 * here, so a change in what localize_ returns counts from the next call on.
 */
#include "App/Settings/SettingsSearch.h"

#include "App/Settings/SettingsSectionCatalog.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace larkspire {

namespace {

bool containsIgnoringCase(const QString& text, const QString& query)
{
    return text.contains(query, Qt::CaseInsensitive);
}

// Case and accents removed: decomposed, marks dropped, case folded.
QString folded(const QString& text)
{
    // Decomposing turns É into E and a separate accent, which the loop can then drop. A
    // precomposed É is a letter and not a mark, so without this step its accent would stay.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString kept;
    kept.reserve(decomposed.size());
    for (const QChar character : decomposed) {
        if (!character.isMark()) {
            kept.append(character);
        }
    }
    return kept.toCaseFolded();
}

qsizetype graphemeCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    // An e followed by a combining accent counts once here but twice in size(). toNextBoundary
    // gives -1 at the end, so empty text counts 0.
    while (finder.toNextBoundary() > 0) {
        ++count;
    }
    return count;
}

bool isTrimmedAway(QChar character)
{
    return character.isSpace() || character == QChar::LineSeparator || character == QChar::ParagraphSeparator;
}

} // namespace

QString SettingsSearch::trimmedQuery(const QString& searchText)
{
    qsizetype start = 0;
    qsizetype end = searchText.size();
    // Two spaces, vpn and a line break give start 2 and end 5, so the result is mid(2, 3). Blank
    // text ends with start equal to end and gives an empty string.
    while (start < end && isTrimmedAway(searchText.at(start))) {
        ++start;
    }
    while (end > start && isTrimmedAway(searchText.at(end - 1))) {
        --end;
    }
    return searchText.mid(start, end - start);
}

QList<SettingsSection> SettingsSearch::filteredSections(const QString& searchText) const
{
    const QString query = trimmedQuery(searchText);
    if (query.isEmpty()) {
        return SettingsSectionCatalog::sections();
    }
    QList<SettingsSection> matching;
    for (const SettingsSection section : SettingsSectionCatalog::sections()) {
        if (sectionMatches(section, query)) {
            matching.append(section);
        }
    }
    return matching;
}

bool SettingsSearch::sectionMatches(SettingsSection section, const QString& query) const
{
    const SettingsSectionDescriptor& descriptor = SettingsSectionCatalog::sectionDescriptor(section);
    const QString texts[] {
        sectionTitle(section), descriptor.fallbackTitle, sectionSubtitle(section), descriptor.fallbackSubtitle};
    const auto contains = [&query](const QString& text) { return containsIgnoringCase(text, query); };
    if (std::any_of(std::begin(texts), std::end(texts), contains)
        || std::any_of(descriptor.searchKeywords.begin(), descriptor.searchKeywords.end(), contains)) {
        return true;
    }
    // A section also stays when only one of its sub-pages matches: mirror occurs in the Camera
    // page's English subtitle, and that keeps Home Page in the list.
    const QList<SettingsSubPage> pages = SettingsSectionCatalog::subPages();
    return std::any_of(pages.begin(), pages.end(), [&](SettingsSubPage page) {
        return SettingsSectionCatalog::subPageDescriptor(page).owningSection == section && subPageMatches(page, query);
    });
}

bool SettingsSearch::subPageMatches(SettingsSubPage page, const QString& query) const
{
    const SettingsSubPageDescriptor& descriptor = SettingsSectionCatalog::subPageDescriptor(page);
    const QString texts[] {
        subPageTitle(page), descriptor.fallbackTitle, subPageSubtitle(page), descriptor.fallbackSubtitle};
    return std::any_of(std::begin(texts), std::end(texts),
        [&query](const QString& text) { return containsIgnoringCase(text, query); });
}

std::optional<SettingsSubPage> SettingsSearch::bestMatchingSubPage(const QString& query) const
{
    int bestSectionScore = 0;
    for (const SettingsSection section : SettingsSectionCatalog::sections()) {
        bestSectionScore = std::max(bestSectionScore, sectionScore(section, query));
    }
    std::optional<SettingsSubPage> best;
    int bestScore = 0;
    qsizetype bestTitleLength = 0;
    for (const SettingsSubPage page : SettingsSectionCatalog::subPages()) {
        const int pageScore = subPageScore(page, query);
        if (pageScore == 0) {
            continue;
        }
        const qsizetype titleLength = graphemeCount(subPageTitle(page));
        // On equal scores the shorter title wins: with English titles, the query a gives 80 to
        // both Appearance and About, and About is kept with 5 against 10. Equal lengths keep the
        // page listed first.
        if (!best || pageScore > bestScore || (pageScore == bestScore && titleLength < bestTitleLength)) {
            best = page;
            bestScore = pageScore;
            bestTitleLength = titleLength;
        }
    }
    // A tie goes to the sections: screen starts both Screen Capture and Screenshot Hub, 80 against
    // 80, so nothing is returned. For tray the sections reach 35 by a keyword, and the Tray page
    // wins with 100.
    if (best && bestScore > bestSectionScore) {
        return best;
    }
    return std::nullopt;
}

int SettingsSearch::score(const QString& candidate, const QString& query, Weights weights)
{
    const QString trimmed = trimmedQuery(candidate);
    if (trimmed.isEmpty()) {
        return 0;
    }
    // This test comes first because an equal text also starts with the query and would get the
    // lower prefix weight. Accents are ignored only here: cafe equals Café but is no prefix of
    // Café au lait. An empty query would pass the prefix test on any text that isn't blank, so
    // callers must rule it out.
    if (folded(trimmed) == folded(query)) {
        return weights.exact;
    }
    if (trimmed.toLower().startsWith(query.toLower())) {
        return weights.prefix;
    }
    if (containsIgnoringCase(candidate, query)) {
        return weights.contained;
    }
    return 0;
}

int SettingsSearch::sectionScore(SettingsSection section, const QString& query) const
{
    const SettingsSectionDescriptor& descriptor = SettingsSectionCatalog::sectionDescriptor(section);
    // The highest score counts, not the sum, so many weak hits cannot outweigh a good one: vpn
    // gives Wi-Fi 35 by its keyword and VPN 100 by its title.
    int best = std::max({score(sectionTitle(section), query, titleWeights),
        score(descriptor.fallbackTitle, query, titleWeights), score(sectionSubtitle(section), query, subtitleWeights),
        score(descriptor.fallbackSubtitle, query, subtitleWeights)});
    for (const QString& keyword : descriptor.searchKeywords) {
        best = std::max(best, score(keyword, query, keywordWeights));
    }
    return best;
}

int SettingsSearch::subPageScore(SettingsSubPage page, const QString& query) const
{
    const SettingsSubPageDescriptor& descriptor = SettingsSectionCatalog::subPageDescriptor(page);
    return std::max({score(subPageTitle(page), query, titleWeights),
        score(descriptor.fallbackTitle, query, titleWeights), score(subPageSubtitle(page), query, subtitleWeights),
        score(descriptor.fallbackSubtitle, query, subtitleWeights)});
}

QString SettingsSearch::sectionTitle(SettingsSection section) const
{
    const SettingsSectionDescriptor& descriptor = SettingsSectionCatalog::sectionDescriptor(section);
    // localize_ must hold a callable, as calling an empty std::function throws.
    return localize_(descriptor.titleKey, descriptor.fallbackTitle);
}

QString SettingsSearch::sectionSubtitle(SettingsSection section) const
{
    const SettingsSectionDescriptor& descriptor = SettingsSectionCatalog::sectionDescriptor(section);
    return localize_(descriptor.subtitleKey, descriptor.fallbackSubtitle);
}

QString SettingsSearch::subPageTitle(SettingsSubPage page) const
{
    const SettingsSubPageDescriptor& descriptor = SettingsSectionCatalog::subPageDescriptor(page);
    return localize_(descriptor.titleKey, descriptor.fallbackTitle);
}

QString SettingsSearch::subPageSubtitle(SettingsSubPage page) const
{
    const SettingsSubPageDescriptor& descriptor = SettingsSectionCatalog::subPageDescriptor(page);
    return localize_(descriptor.subtitleKey, descriptor.fallbackSubtitle);
}

} // namespace larkspire
