#pragma once

// Reads new inbox mail from Apple Mail's envelope index ("Envelope Index" in
// the MailData folder of the highest "V<n>" folder under ~/Library/Mail),
// strictly read-only: one connection per read, opened read-only with a
// 1000 ms busy time-out and closed before the read returns. Failures are
// logged and answered with nothing or an empty list; a batch is all or
// nothing. Holds no state, so reads may come from any one thread at a time.
// Linux has no such index: discovery finds none.

#include "MailMessage.h"
#include "MailSenderFormatter.h"

#include <QList>

#include <optional>

namespace larkspire {

class MailDatabaseReader {
public:
    // Far more than the notch shows; a row of any length is read, but only this much of it is kept.
    static constexpr int maximumSenderCharacters = 1024;
    static constexpr int maximumSubjectCharacters = 1024;
    static constexpr int maximumSummaryCharacters = 4096;

    // `databasePath`: a file to read instead of discovering Mail's.
    explicit MailDatabaseReader(std::optional<QString> databasePath = std::nullopt, ContactLookup contacts = {});

    // The database file to open now; looked up afresh on every call.
    std::optional<QString> databasePath() const;
    // The highest row of all messages not marked deleted; 0 without any; none when reading fails.
    std::optional<qint64> latestRowID() const;
    // The inbox messages above `rowID`, in ascending order.
    QList<MailMessage> messages(qint64 after) const;
    std::optional<MailMessage> message(qint64 rowID) const;

    // The index under a home folder, by the version rule (V10 beats V9; no fall-back).
    static std::optional<QString> discoverDatabase(const QString& homeFolder);

private:
    template <typename Result, typename Read> Result readDatabase(Result failed, Read read) const;

    std::optional<QString> databasePathOverride_;
    ContactLookup contacts_;
};

} // namespace larkspire
