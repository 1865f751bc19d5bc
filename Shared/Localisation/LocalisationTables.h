#pragma once

// The string tables of the program, one compiled Qt translation (.qm) per
// language folder name: "<root>/en.qm", "<root>/en-GB.qm", "<root>/zh-Hant.qm".
// The program's tables are compiled from Tables/*.ts into the resources under
// ":/Localisation"; tests open tables of their own.
//
// A lookup takes an ordered list of language candidates and picks the table:
//   1. the first candidate that has a table;
//   2. else the first table that matches the user's preferred languages (their
//      candidates in order), else the development language "en";
//   3. else no table at all, so every key yields its fallback.
// Every text sits in the context "Localizable" with the key as its source.
// Tables are loaded once on first use and kept. Main thread only.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>

namespace larkspire {

class LocalisationTables {
public:
    // `preferredLanguages`: the user's languages, most wanted first
    // (QLocale::system().uiLanguages() for the program).
    LocalisationTables(QString root, QStringList preferredLanguages);

    // The process-wide tables of the program.
    static LocalisationTables& standard();

    // The text for `key`, or `fallback` (the key itself when the fallback is
    // empty) when the key is missing or its text is the key.
    QString text(const QString& key, const QStringList& candidates, const QString& fallback) const;
    // The folder name of the table used for `candidates`, empty when none is.
    QString chosenTable(const QStringList& candidates) const;

private:
    const QTranslator* table(const QString& name) const;
    const QTranslator* chooseTable(const QStringList& candidates) const;

    QString root_;
    QStringList preferredLanguages_;
    mutable QHash<QString, std::shared_ptr<QTranslator>> loaded_;
};

} // namespace larkspire
