/*
 * Takes the Clock service's log text apart with regular expressions and turns the pieces into
 * identifiers, titles, states and numbers. eventMessage first gets the text out of a JSON line;
 * the other parsers then search such a text, taking group 1 through clockLogGroup and, for
 * numbers, passing it on to clockLogNumber. Whatever is missing or malformed becomes nullopt, so a
 * caller has a single case to test.
 */
#include "ClockTimerLogMessages.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace larkspire {

namespace {

// ICU's \s, as the Clock service's own patterns read it.
QRegularExpression clockLogPattern(const char* pattern)
{
    return QRegularExpression(QString::fromLatin1(pattern), QRegularExpression::UseUnicodePropertiesOption);
}

std::optional<QString> clockLogGroup(const QRegularExpression& pattern, const QString& text)
{
    const QRegularExpressionMatch match = pattern.match(text);
    // capturedStart(1) is -1 when the pattern matched without its group taking part, which
    // captured(1) alone would not tell from an empty text.
    if (!match.hasMatch() || match.capturedStart(1) < 0) {
        return std::nullopt;
    }
    return match.captured(1);
}

std::optional<double> clockLogNumber(const std::optional<QString>& text)
{
    if (!text) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = text->toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

QList<ClockLoggedTimer> ClockTimerLogMessages::parseLoggedTimers(const QString& message)
{
    static const QRegularExpression description = clockLogPattern("<MT(?:Mutable)?Timer:[^>]+>");
    static const QRegularExpression identifier = clockLogPattern("TimerID:\\s*([A-Fa-f0-9\\-]+)");
    static const QRegularExpression state = clockLogPattern("state:([A-Za-z]+)");
    static const QRegularExpression title = clockLogPattern("Title:\\s*([^,]+)");
    static const QRegularExpression duration = clockLogPattern("duration:([0-9]+(?:\\.[0-9]+)?)");
    QList<ClockLoggedTimer> timers;
    QRegularExpressionMatchIterator matches = description.globalMatch(message);
    // Each description is cut out first and searched by itself, so a state or title cannot be
    // picked up from the neighbouring timer in the same message.
    while (matches.hasNext()) {
        const QString text = matches.next().captured(0);
        const std::optional<QString> id = clockLogGroup(identifier, text);
        if (!id) {
            // A timer without an identifier cannot be followed and is left out; a missing state,
            // title or duration only leaves that field empty.
            continue;
        }
        const std::optional<QString> word = clockLogGroup(state, text);
        // The word is lowered because preferencesState compares lower-case words: "state:Running"
        // is read as running.
        timers.append({id->toUpper(), preferencesState(word ? std::optional(word->toLower()) : std::nullopt),
            clockLogGroup(title, text), clockLogNumber(clockLogGroup(duration, text))});
    }
    return timers;
}

std::optional<ClockPreferencesTimer::State> ClockTimerLogMessages::preferencesState(const std::optional<QString>& word)
{
    using State = ClockPreferencesTimer::State;
    if (word == u"running") {
        return State::running;
    }
    if (word == u"paused") {
        return State::paused;
    }
    if (word == u"stopped") {
        return State::stopped;
    }
    if (word == u"fired") {
        return State::fired;
    }
    return std::nullopt;
}

std::optional<QString> ClockTimerLogMessages::startedTimerID(const QString& message)
{
    static const QRegularExpression pattern = clockLogPattern("started timer:\\s*([A-Fa-f0-9\\-]+)");
    return clockLogGroup(pattern, message);
}

std::optional<QString> ClockTimerLogMessages::nextTimer(const QString& message)
{
    static const QRegularExpression pattern = clockLogPattern("next timer changed:\\s*([^\\n]+)");
    return clockLogGroup(pattern, message);
}

std::optional<double> ClockTimerLogMessages::willFireMinutes(const QString& message)
{
    static const QRegularExpression pattern = clockLogPattern("Timer will fire\\s+([0-9.]+)\\s+minutes?");
    return clockLogNumber(clockLogGroup(pattern, message));
}

std::optional<double> ClockTimerLogMessages::remainingSeconds(const QString& message)
{
    // The minus sign is let through, so "remainingTime: -3" reads as -3 and not as no match.
    static const QRegularExpression pattern = clockLogPattern("remainingTime:\\s*([-0-9.]+)");
    return clockLogNumber(clockLogGroup(pattern, message));
}

std::optional<QString> ClockTimerLogMessages::eventMessage(const QByteArray& line)
{
    const QJsonDocument document = QJsonDocument::fromJson(line);
    // Malformed JSON gives a null document, which is not an object either.
    if (!document.isObject()) {
        return std::nullopt;
    }
    const QJsonValue message = document.object().value(QStringLiteral("eventMessage"));
    if (!message.isString() || message.toString().isEmpty()) {
        return std::nullopt;
    }
    return message.toString();
}

} // namespace larkspire
