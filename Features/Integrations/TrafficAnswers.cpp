/*
 * Decodes the JSON answers of Plausible and Umami into typed values and checks what the user
 * enters for a site, website ID or host. JsonEvents::read reports values and closings with their
 * depth; AnswerReader passes on those inside a top-level object, and each reader keeps just enough
 * state to know which member it is in. A known member of the wrong type makes the decode return
 * none, while unknown members are skipped. The entry functions trim first and then validate, and
 * url() builds an https address whose host must come out as it went in.
 */
#include "TrafficAnswers.h"

#include "Core/Data/TextRules.h"
#include "Foundation/PerceivedCharacters.h"
#include "JsonEvents.h"

#include <QRegularExpression>

#include <iterator>
#include <vector>

namespace larkspire {

namespace {

// Counted in perceived characters, for sites and hosts alike; the 63-character limit of a label is
// checked apart, on the ASCII form.
constexpr int maximumHostCharacters = 253;

using JsonValue = JsonEvents::Value;
using JsonKind = JsonEvents::Kind;

// A member read from JSON: present with a value, absent (or null), or of the wrong type.
template <typename Value> struct Member {
    // Three states: a value with isValid true, no value with isValid true (absent or null), and no
    // value with isValid false (wrong type).
    std::optional<Value> value;
    bool isValid = true;
};

// A number that is no exact 64-bit integer is of the wrong type.
Member<qint64> jsonWholeNumber(const JsonValue& value)
{
    switch (value.kind) {
    case JsonKind::null:
        return {};
    case JsonKind::wholeNumber:
        return {value.wholeNumber, true};
    default:
        return {std::nullopt, false};
    }
}

// Null counts as absent, while an empty string is a present value.
Member<QString> jsonText(const JsonValue& value)
{
    switch (value.kind) {
    case JsonKind::null:
        return {};
    case JsonKind::string:
        return {value.string(), true};
    default:
        return {std::nullopt, false};
    }
}

// Reads an answer whose top level is an object, member by member as they
// arrive. A repeated name reads as its last value, as the platform's JSON
// document has it: each reader starts a member over where its name comes again.
class AnswerReader : public JsonEvents::Reader {
public:
    // False unless `body` is JSON whose top level is an object.
    bool read(const QByteArray& body) { return JsonEvents::read(body, *this) && isObject_; }

protected:
    // Protected and not virtual: a reader cannot be deleted through this base. The decode
    // functions hold their readers on the stack.
    ~AnswerReader() = default;

    // A value inside the top-level object (depth 1 and below).
    virtual void member(const JsonValue& value) = 0;
    // The depth is that of the object or array that ends, the same as when it was opened: 2 for a
    // row inside a top-level member.
    virtual void closed(int) { }

private:
    void value(const JsonValue& value) final
    {
        // The value at depth 0 comes first and decides for the whole body: with an array at the
        // top, no member reaches the reader and read() returns false.
        if (value.depth == 0) {
            isObject_ = value.kind == JsonKind::object;
        } else if (isObject_) {
            member(value);
        }
    }
    void end(int depth) final
    {
        if (isObject_) {
            closed(depth);
        }
    }

    bool isObject_ = false;
};

// "results": an array of objects, each with "metrics" (an array of counts or
// nulls) and "dimensions" (absent, null or an array of texts).
class PlausibleReader final : public AnswerReader {
public:
    // The body's size bounds the number of rows to reserve: at 15 bytes a row, 1500 bytes make
    // room for 100.
    explicit PlausibleReader(qsizetype bodyBytes) : bodyBytes_(bodyBytes) { }

    // The last "results" read; none while absent or where it failed.
    std::optional<PlausibleAnswer> answer;

private:
    enum class RowMember { other, metrics, dimensions };

    // In {"results":[{"metrics":[5]}]} the array of results has depth 1, the row 2, "metrics" 3
    // and the number 5 depth 4.
    void member(const JsonValue& value) override
    {
        switch (value.depth) {
        case 1:
            // Any new top-level name ends the results before it, so rows of other members are not
            // taken for results.
            inResults_ = false;
            if (value.is("results")) {
                // Null is refused here, unlike in the Umami readers: without an array there is no
                // answer.
                answer = value.kind == JsonKind::array ? std::optional(PlausibleAnswer {}) : std::nullopt;
                inResults_ = answer.has_value();
                if (answer) {
                    // Room for as many rows as the body can hold: growing a list of tens of
                    // thousands of rows row by row costs more than the reading.
                    answer->results.reserve(bodyBytes_ / smallestRowBytes);
                }
            }
            return;
        case 2:
            if (inResults_) {
                startRow(value);
            }
            return;
        case 3:
            if (inResults_) {
                startRowMember(value);
            }
            return;
        case 4:
            if (inResults_) {
                readElement(value);
            }
            return;
        default:
            return;
        }
    }

    void closed(int depth) override
    {
        // After fail() inResults_ is false, so the end of a refused row appends nothing. While it
        // is true, `answer` holds a value and may be dereferenced.
        if (depth != 2 || !inResults_) {
            return;
        }
        // The texts are moved out of dimensions_; startRow() clears both vectors before they are
        // used again, and they keep their memory for the next row.
        if (metricsAreValid_ && dimensionsAreValid_) {
            // Each list at its size, in one allocation.
            answer->results.append({QList(metrics_.cbegin(), metrics_.cend()),
                QStringList(std::make_move_iterator(dimensions_.begin()), std::make_move_iterator(dimensions_.end()))});
        } else {
            fail();
        }
    }

    void startRow(const JsonValue& value)
    {
        if (value.kind != JsonKind::object) {
            fail();
            return;
        }
        metrics_.clear();
        dimensions_.clear();
        // The starting values say which member a row must have: without "metrics" it fails,
        // without "dimensions" it passes.
        metricsAreValid_ = false;
        dimensionsAreValid_ = true;
        current_ = RowMember::other;
    }

    void startRowMember(const JsonValue& value)
    {
        // An unknown member leaves this at `other`, so the elements of its array are ignored at
        // depth 4. For a repeated name both the list and its validity start over.
        current_ = RowMember::other;
        if (value.is("metrics")) {
            metrics_.clear();
            metricsAreValid_ = value.kind == JsonKind::array;
            current_ = metricsAreValid_ ? RowMember::metrics : RowMember::other;
        } else if (value.is("dimensions")) {
            dimensions_.clear();
            dimensionsAreValid_ = value.kind == JsonKind::array || value.kind == JsonKind::null;
            current_ = value.kind == JsonKind::array ? RowMember::dimensions : RowMember::other;
        }
    }

    // A wrong element sets current_ to `other`, so that a later good one cannot make the list
    // valid again: in [1,"x",2] the 1 is kept, "x" marks the list invalid and 2 is skipped. A null
    // is a missing count among the metrics but an error among the dimensions.
    void readElement(const JsonValue& value)
    {
        if (current_ == RowMember::metrics) {
            const Member<qint64> number = jsonWholeNumber(value);
            metricsAreValid_ = number.isValid;
            if (number.isValid) {
                metrics_.push_back(number.value);
            } else {
                current_ = RowMember::other;
            }
        } else if (current_ == RowMember::dimensions) {
            dimensionsAreValid_ = value.kind == JsonKind::string;
            if (dimensionsAreValid_) {
                dimensions_.push_back(value.string());
            } else {
                current_ = RowMember::other;
            }
        }
    }

    // One bad row gives up all the results, not just itself. The remaining rows are skipped,
    // though a repeated "results" would start afresh.
    void fail()
    {
        answer.reset();
        inResults_ = false;
    }

    // A row that reads holds at least "metrics" and is followed by a comma: {"metrics":[]},
    static constexpr qsizetype smallestRowBytes = 15;

    qsizetype bodyBytes_;
    bool inResults_ = false;
    // The row being read, kept from row to row.
    std::vector<std::optional<qint64>> metrics_;
    std::vector<QString> dimensions_;
    bool metricsAreValid_ = false;
    bool dimensionsAreValid_ = true;
    RowMember current_ = RowMember::other;
};

// "visitors": a count, absent or null.
class UmamiActiveReader final : public AnswerReader {
public:
    Member<qint64> visitors;

private:
    void member(const JsonValue& value) override
    {
        // The depth keeps a "visitors" nested in another member from counting. An object without
        // the name decodes too, with no count.
        if (value.depth == 1 && value.is("visitors")) {
            visitors = jsonWholeNumber(value);
        }
    }
};

// "visitors" and "pageviews": absent, null or an object whose "value" is a count, absent or null.
class UmamiStatsReader final : public AnswerReader {
public:
    struct Metric {
        // Tells whether the member itself was an object, null or absent; the validity of the count
        // inside is kept in `value`.
        bool isValid = true;
        Member<qint64> value;
    };
    Metric visitors;
    Metric pageviews;

private:
    void member(const JsonValue& value) override
    {
        if (value.depth == 1) {
            // Null for other names, so that a "value" inside them is ignored. The assignment below
            // clears the old count too: {"value":3} followed by a repeated null reads as absent.
            current_ = value.is("visitors") ? &visitors : value.is("pageviews") ? &pageviews : nullptr;
            if (current_) {
                *current_ = {value.kind == JsonKind::object || value.kind == JsonKind::null, {}};
            }
        } else if (value.depth == 2 && current_ && value.is("value")) {
            current_->value = jsonWholeNumber(value);
        }
    }

    Metric* current_ = nullptr;
};

// "sessions" and "pageviews": absent, null or an array of objects whose "x"
// is a text and "y" a count, each absent or null.
class UmamiSeriesReader final : public AnswerReader {
public:
    // None where the series failed.
    std::optional<QList<UmamiSeries::Point>> sessions = QList<UmamiSeries::Point> {};
    // Both series begin as empty lists, so an absent one reads like a null one: no points, but no
    // failure.
    std::optional<QList<UmamiSeries::Point>> pageviews = QList<UmamiSeries::Point> {};

private:
    void member(const JsonValue& value) override
    {
        switch (value.depth) {
        case 1:
            current_ = value.is("sessions") ? &sessions : value.is("pageviews") ? &pageviews : nullptr;
            if (current_) {
                const bool isValid = value.kind == JsonKind::array || value.kind == JsonKind::null;
                *current_ = isValid ? std::optional(QList<UmamiSeries::Point> {}) : std::nullopt;
                // Null has already left an empty list and a wrong type none; either way there are
                // no points to collect.
                if (value.kind != JsonKind::array) {
                    current_ = nullptr;
                }
            }
            return;
        case 2:
            if (current_) {
                if (value.kind != JsonKind::object) {
                    fail();
                    return;
                }
                // Each point starts with both members absent, so {} still gives a point, one
                // without text or count.
                x_ = {};
                y_ = {};
            }
            return;
        case 3:
            if (current_ && value.is("x")) {
                x_ = jsonText(value);
            } else if (current_ && value.is("y")) {
                y_ = jsonWholeNumber(value);
            }
            return;
        default:
            return;
        }
    }

    void closed(int depth) override
    {
        if (depth != 2 || !current_) {
            return;
        }
        if (x_.isValid && y_.isValid) {
            (*current_)->append({std::move(x_.value), y_.value});
        } else {
            fail();
        }
    }

    // The series must be reset through the pointer before the pointer is cleared. The rest of this
    // series is then skipped, and decode() returns none even if the other one reads well.
    void fail()
    {
        current_->reset();
        current_ = nullptr;
    }

    std::optional<QList<UmamiSeries::Point>>* current_ = nullptr;
    Member<QString> x_;
    Member<qint64> y_;
};

bool holdsWhiteSpace(const QString& text)
{
    for (const QChar character : text) {
        if (character.isSpace() || isLineBreak(character)) {
            return true;
        }
    }
    return false;
}

// Labels of letters, digits and hyphens, 1 to 63 characters each, no hyphen at either end.
bool isDnsName(const QString& asciiName)
{
    // One character, up to 61 in the middle and one at the end make 63; the optional group lets a
    // single character stand alone.
    static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    // Two dots in a row or a dot at the end give an empty label, which the pattern refuses.
    const QStringList labels = asciiName.split(u'.');
    for (const QString& part : labels) {
        if (!label.match(part).hasMatch()) {
            return false;
        }
    }
    return !labels.isEmpty();
}

} // namespace

std::optional<PlausibleAnswer> PlausibleAnswer::decode(const QByteArray& body)
{
    PlausibleReader reader(body.size());
    // A body that reads well but has no usable "results" leaves the reader's answer empty, so it
    // returns none as well.
    return reader.read(body) ? std::move(reader.answer) : std::nullopt;
}

std::optional<UmamiActive> UmamiActive::decode(const QByteArray& body)
{
    UmamiActiveReader reader;
    if (!reader.read(body) || !reader.visitors.isValid) {
        return std::nullopt;
    }
    return UmamiActive {reader.visitors.value};
}

std::optional<UmamiStats> UmamiStats::decode(const QByteArray& body)
{
    UmamiStatsReader reader;
    if (!reader.read(body)) {
        return std::nullopt;
    }
    UmamiStats stats;
    // Each reader metric is paired with the field it fills, so both pass the same two checks, of
    // the object and of its count; one failing rejects the whole answer.
    for (auto [metric, field] :
        {std::pair {&reader.visitors, &stats.visitors}, std::pair {&reader.pageviews, &stats.pageviews}}) {
        if (!metric->isValid || !metric->value.isValid) {
            return std::nullopt;
        }
        *field = metric->value.value;
    }
    return stats;
}

std::optional<UmamiSeries> UmamiSeries::decode(const QByteArray& body)
{
    UmamiSeriesReader reader;
    if (!reader.read(body) || !reader.sessions || !reader.pageviews) {
        return std::nullopt;
    }
    return UmamiSeries {std::move(*reader.sessions), std::move(*reader.pageviews)};
}

// Takes three forms: date with time, date alone, and date with "T" and an offset. `zone` applies
// to the first two; the third carries its own offset and ignores it. Any other text, such as one
// with fractions of a second, gives none.
std::optional<QDateTime> UmamiSeries::pointTime(const QString& text, const QTimeZone& zone)
{
    static const QRegularExpression localTime(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
    static const QRegularExpression day(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    static const QRegularExpression internetTime(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(Z|[+-]\\d{2}:\\d{2})$"));
    if (localTime.match(text).hasMatch()) {
        // The first 10 characters are the date and the time starts at 11, past the space. The
        // pattern only counts digits, so validity is checked as well: a 30 February fits it but is
        // no date.
        const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
        const QTime time = QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss"));
        if (date.isValid() && time.isValid()) {
            return QDateTime(date, time, zone);
        }
        return std::nullopt;
    }
    if (day.match(text).hasMatch()) {
        const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        // startOfDay gives the first moment that exists on that day, which is not 00:00 where the
        // clocks skip midnight.
        return date.isValid() ? std::optional(date.startOfDay(zone)) : std::nullopt;
    }
    if (internetTime.match(text).hasMatch()) {
        const QDateTime time = QDateTime::fromString(text, Qt::ISODate);
        return time.isValid() ? std::optional(time) : std::nullopt;
    }
    return std::nullopt;
}

// Uses the same test as holdsWhiteSpace(), so what that finds afterwards lies inside the text. For
// "  a b " begin stops at 2 and end at 5, leaving "a b"; a blank text comes out empty.
QString TrafficEntries::trimmed(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar character) { return character.isSpace() || isLineBreak(character); };
    while (begin < end && blank(text.at(begin))) {
        ++begin;
    }
    while (end > begin && blank(text.at(end - 1))) {
        --end;
    }
    return text.mid(begin, end - begin);
}

std::optional<QString> TrafficEntries::site(const std::optional<QString>& entered)
{
    if (!entered) {
        return std::nullopt;
    }
    // The length is checked after trimming, so a blank entry is refused as empty. The text need
    // not be a DNS name here.
    const QString site = trimmed(*entered);
    const int characters = PerceivedCharacters::count(site);
    if (characters < 1 || characters > maximumHostCharacters || holdsWhiteSpace(site)) {
        return std::nullopt;
    }
    return site;
}

std::optional<QString> TrafficEntries::websiteID(const std::optional<QString>& entered)
{
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    if (!entered) {
        return std::nullopt;
    }
    // The identifier keeps the case in which it was typed.
    const QString identifier = trimmed(*entered);
    return uuid.match(identifier).hasMatch() ? std::optional(identifier) : std::nullopt;
}

std::optional<QString> TrafficEntries::umamiHost(const std::optional<QString>& entered)
{
    if (!entered) {
        return std::nullopt;
    }
    QString host = trimmed(*entered);
    if (host.startsWith(QLatin1String("https://"))) {
        host.remove(0, 8);
    }
    while (host.startsWith(u'/')) {
        host.remove(0, 1);
    }
    while (host.endsWith(u'/')) {
        host.chop(1);
    }
    const int characters = PerceivedCharacters::count(host);
    if (characters < 1 || characters > maximumHostCharacters || holdsWhiteSpace(host)) {
        return std::nullopt;
    }
    // These would bring a path, user name, port, query, fragment or escape into what must be a
    // bare host name.
    for (const char16_t refused : {u'/', u'@', u':', u'?', u'#', u'%', u'\\'}) {
        if (host.contains(QChar(refused))) {
            return std::nullopt;
        }
    }
    // Names with other letters are checked in their ASCII form, so the label limit applies to the
    // encoded length. toAce returns nothing for a name it cannot convert; on success the host is
    // returned as typed, not encoded.
    const QByteArray ascii = QUrl::toAce(host);
    if (ascii.isEmpty() || !isDnsName(QString::fromLatin1(ascii))) {
        return std::nullopt;
    }
    return host;
}

std::optional<QUrl> TrafficEntries::url(const QString& host, const QString& path, const QUrlQuery& query)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    // setHost reports no failure, so a refused host shows only in the check at the end.
    // DecodedMode takes a percent sign in the path as a plain character, so the path must not be
    // encoded beforehand.
    url.setHost(host, QUrl::StrictMode);
    url.setPath(path, QUrl::DecodedMode);
    // Setting an empty query could leave a bare question mark at the end of the address.
    if (!query.isEmpty()) {
        url.setQuery(query);
    }
    // Host names compare in their ASCII form and without case.
    if (!url.isValid() || QUrl::toAce(url.host()).compare(QUrl::toAce(host), Qt::CaseInsensitive) != 0) {
        return std::nullopt;
    }
    return url;
}

} // namespace larkspire
