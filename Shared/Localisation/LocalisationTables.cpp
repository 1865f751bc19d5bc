/*
 * Loads translation tables on demand from one root and picks a single table for each lookup.
 * Candidates from the caller come first, then the preferred languages, then English. text() reads
 * the key from that one table; a key it lacks gives the fallback and is not sought in another
 * table.
 */
#include "Shared/Localisation/LocalisationTables.h"

#include "Shared/Localisation/L10n.h"

#include <QLocale>

namespace larkspire {

namespace {

const char* const tableContext = "Localizable";
const QString developmentLanguage = QStringLiteral("en");

} // namespace

LocalisationTables::LocalisationTables(QString root, QStringList preferredLanguages)
    : root_(std::move(root)), preferredLanguages_(std::move(preferredLanguages))
{
}

LocalisationTables& LocalisationTables::standard()
{
    // Built on the first call and kept, so the system's languages are read once per run.
    static LocalisationTables tables(QStringLiteral(":/Localisation"), QLocale::system().uiLanguages());
    return tables;
}

const QTranslator* LocalisationTables::table(const QString& name) const
{
    if (name.isEmpty()) {
        return nullptr;
    }
    auto found = loaded_.constFind(name);
    if (found == loaded_.cend()) {
        auto translator = std::make_shared<QTranslator>();
        if (!translator->load(name, root_, QString(), QStringLiteral(".qm"))) {
            translator.reset();
        }
        // A failed load is stored as null as well, so a missing table is not searched for again on
        // later lookups.
        found = loaded_.insert(name, translator);
    }
    return found->get();
}

const QTranslator* LocalisationTables::chooseTable(const QStringList& candidates) const
{
    for (const auto& candidate : candidates) {
        if (const auto* found = table(candidate)) {
            return found;
        }
    }
    for (const auto& language : preferredLanguages_) {
        // Each preferred language is tried in all its forms before the next: "de-AT", then "de".
        for (const auto& candidate : L10n::localizationCandidates(language)) {
            if (const auto* found = table(candidate)) {
                return found;
            }
        }
    }
    return table(developmentLanguage);
}

QString LocalisationTables::chosenTable(const QStringList& candidates) const
{
    const auto* chosen = chooseTable(candidates);
    for (auto entry = loaded_.cbegin(); entry != loaded_.cend(); ++entry) {
        // Finds the name by pointer identity. The null test keeps the entry of a failed load from
        // matching when no table was chosen.
        if (chosen && entry->get() == chosen) {
            return entry.key();
        }
    }
    return {};
}

QString LocalisationTables::text(const QString& key, const QStringList& candidates, const QString& fallback) const
{
    const QString missing = fallback.isEmpty() ? key : fallback;
    const auto* chosen = chooseTable(candidates);
    if (!chosen) {
        return missing;
    }
    const QString found = chosen->translate(tableContext, key.toUtf8().constData());
    // A translation equal to its key counts as missing, so the fallback is shown instead of a raw
    // key.
    if (found.isEmpty() || found == key) {
        return missing;
    }
    return found;
}

} // namespace larkspire
