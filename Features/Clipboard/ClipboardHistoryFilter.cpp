/*
 * Decides which history records the panel lists. A filter is a fixed test on a record's pin or
 * kind, and it also has a string name that the QML side passes around. filtered() runs that test
 * first, then matches the query against the texts of each record that is left. Query terms and
 * record texts go through the same folding, so they compare equal whatever their case or accents.
 */
#include "ClipboardHistoryFilter.h"

#include <QRegularExpression>

namespace larkspire {

namespace {

// Lower case without combining marks, so that "Éte" contains "et".
QString folded(const QString& text)
{
    // Decomposition splits an accented letter into its base and a combining mark: "É" becomes "E"
    // plus U+0301, the loop drops the mark, and "e" is left. Without it the precomposed letter
    // would pass the loop with its accent.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString result;
    result.reserve(decomposed.size());
    for (const QChar character : decomposed) {
        if (character.category() != QChar::Mark_NonSpacing) {
            result += character.toCaseFolded();
        }
    }
    return result;
}

} // namespace

// The order matters: Tab steps through this list and the filter chips are named from it. A filter
// left out here can't be found by fromRawValue().
QList<ClipboardHistoryFilter> ClipboardHistoryFilters::allCases()
{
    return {ClipboardHistoryFilter::all, ClipboardHistoryFilter::pinned, ClipboardHistoryFilter::text,
        ClipboardHistoryFilter::links, ClipboardHistoryFilter::images, ClipboardHistoryFilter::files};
}

QString ClipboardHistoryFilters::rawValue(ClipboardHistoryFilter filter)
{
    switch (filter) {
    case ClipboardHistoryFilter::all:
        return QStringLiteral("all");
    case ClipboardHistoryFilter::pinned:
        return QStringLiteral("pinned");
    case ClipboardHistoryFilter::text:
        return QStringLiteral("text");
    case ClipboardHistoryFilter::links:
        return QStringLiteral("links");
    case ClipboardHistoryFilter::images:
        return QStringLiteral("images");
    case ClipboardHistoryFilter::files:
        return QStringLiteral("files");
    }
    return {};
}

std::optional<ClipboardHistoryFilter> ClipboardHistoryFilters::fromRawValue(const QString& raw)
{
    for (const ClipboardHistoryFilter filter : allCases()) {
        if (rawValue(filter) == raw) {
            return filter;
        }
    }
    // A name that belongs to no filter gives no value, so the caller can tell it from `all`.
    return std::nullopt;
}

bool ClipboardHistoryFilters::admits(ClipboardHistoryFilter filter, const ClipboardHistoryRecord& record)
{
    switch (filter) {
    case ClipboardHistoryFilter::all:
        return true;
    case ClipboardHistoryFilter::pinned:
        return record.pinned;
    case ClipboardHistoryFilter::text:
        return record.kind == ClipboardContentKind::text;
    case ClipboardHistoryFilter::links:
        return record.kind == ClipboardContentKind::url;
    case ClipboardHistoryFilter::images:
        return record.kind == ClipboardContentKind::image;
    case ClipboardHistoryFilter::files:
        return record.kind == ClipboardContentKind::file;
    }
    return false;
}

QList<ClipboardHistoryRecord> ClipboardHistoryFilters::filtered(
    const QList<ClipboardHistoryRecord>& records, const QString& query, ClipboardHistoryFilter filter)
{
    // Static, so the pattern is compiled once and not on every keystroke.
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    QStringList terms = query.split(whitespace, Qt::SkipEmptyParts);
    for (QString& term : terms) {
        term = folded(term);
    }
    QList<ClipboardHistoryRecord> admitted;
    for (const ClipboardHistoryRecord& record : records) {
        if (!admits(filter, record)) {
            continue;
        }
        // An empty or blank query yields no terms, so the filter alone decides, even for a record
        // without any searchable text.
        if (terms.isEmpty()) {
            admitted.append(record);
            continue;
        }
        QStringList searchable;
        if (record.text) {
            searchable.append(folded(*record.text));
        }
        if (record.fileURL) {
            searchable.append(folded(record.fileURL->fileName()));
        }
        if (record.sourceApplication && record.sourceApplication->name) {
            searchable.append(folded(*record.sourceApplication->name));
        }
        // Each term may be found in a different text: "notes rep" matches a file "Report.pdf"
        // copied from an application named "Notes". Terms match anywhere inside a text, not just
        // at word starts.
        const bool matchesAll = std::all_of(terms.cbegin(), terms.cend(), [&searchable](const QString& term) {
            return std::any_of(
                searchable.cbegin(), searchable.cend(), [&term](const QString& text) { return text.contains(term); });
        });
        if (matchesAll) {
            admitted.append(record);
        }
    }
    return admitted;
}

} // namespace larkspire
