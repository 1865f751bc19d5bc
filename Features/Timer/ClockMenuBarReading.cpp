/*
 * Searches the texts of a menu-bar item, and of its direct children, for a countdown. Recognising
 * the item and reading it are separate passes over different texts, so an item that is recognised
 * may still yield no sample. Empty texts are left out of both.
 */
#include "ClockMenuBarReading.h"

#include <QRegularExpression>

namespace larkspire {

namespace {

std::optional<ClockMenuBarSample> clockMenuBarSampleOf(const QStringList& texts)
{
    for (const QString& text : texts) {
        if (const std::optional<double> seconds = ClockMenuBarReading::parseCountdownToken(text)) {
            // The pause words are sought, in any case, only in the text that gave the countdown;
            // "pause" covers "Paused" too.
            const QString lower = text.toLower();
            return ClockMenuBarSample {*seconds, lower.contains(u"pause") || lower.contains(u"stopped")};
        }
    }
    return std::nullopt;
}

QStringList clockMenuBarTexts(std::initializer_list<const QString*> texts)
{
    QStringList present;
    for (const QString* text : texts) {
        if (!text->isEmpty()) {
            present.append(*text);
        }
    }
    return present;
}

} // namespace

std::optional<double> ClockMenuBarReading::parseCountdownToken(const QString& text)
{
    // A ":ss" group needs two digits, so "12:5" matches only "12" and reads as 12 s.
    static const QRegularExpression countdown(QStringLiteral("[0-9]+(?::[0-9]{2}){0,2}"));
    const QRegularExpressionMatch match = countdown.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    double seconds = 0;
    for (const QString& part : match.captured(0).split(u':')) {
        // Each further part moves the sum up by a factor of 60: "1:02:03" goes 1, 62, 3,723.
        seconds = seconds * 60 + part.toDouble();
    }
    return seconds;
}

bool ClockMenuBarReading::looksLikeTimerMenuBarItem(const MenuBarItem& item)
{
    for (const QString& text : clockMenuBarTexts({&item.identifier, &item.title, &item.value})) {
        if (text.contains(QStringLiteral("timer"), Qt::CaseInsensitive) || parseCountdownToken(text)) {
            return true;
        }
    }
    // For a child only a countdown counts; the word "timer" is not looked for there.
    for (const MenuBarItem& child : item.children) {
        for (const QString& text : clockMenuBarTexts({&child.title, &child.value})) {
            if (parseCountdownToken(text)) {
                return true;
            }
        }
    }
    return false;
}

std::optional<ClockMenuBarSample> ClockMenuBarReading::extractMenuBarSample(const MenuBarItem& item)
{
    // The value comes before the title, and the item's own texts before its children's. The
    // identifier is not read here, though it can mark the item as the timer's.
    if (auto sample = clockMenuBarSampleOf(clockMenuBarTexts({&item.value, &item.title}))) {
        return sample;
    }
    for (const MenuBarItem& child : item.children) {
        if (auto sample = clockMenuBarSampleOf(clockMenuBarTexts({&child.value, &child.title}))) {
            return sample;
        }
    }
    return std::nullopt;
}

std::optional<MenuBarItem> ClockMenuBarReading::findTimerItem(const QList<MenuBarItem>& items)
{
    for (const MenuBarItem& item : items) {
        if (looksLikeTimerMenuBarItem(item)) {
            return item;
        }
    }
    return std::nullopt;
}

} // namespace larkspire
