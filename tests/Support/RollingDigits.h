#pragma once

// Watches a rolling number of the UI kit (a countdown, a running time) through
// one change of its text, as it is drawn: the characters that changed roll, each
// old one leaving upwards, the others stay; once the roll has settled one text a
// character is left. And the frames a window draws while a number stands still.
//
//   EXPECT_TRUE(testing::rollsThroughItsNextChange(countdown, [&] { clock.advance(1); }));
//   EXPECT_LE(testing::stillFramesOver(countdown, 1000), 1);

#include "Support/QuickItems.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace larkspire::testing {

// The old characters still on their way out of `number`.
inline QList<QQuickItem*> leavingDigits(QQuickItem* number)
{
    QList<QQuickItem*> leaving;
    for (QQuickItem* old : findItems(number, QStringLiteral("rollingDigitPrevious"))) {
        if (old->isVisible() && !old->property("text").toString().isEmpty()) {
            leaving.append(old);
        }
    }
    return leaving;
}

// The characters of `from` that `to` changes, the two matched from the right.
inline int changedCharacters(const QString& from, const QString& to)
{
    int changed = 0;
    for (qsizetype i = 1; i <= std::min(from.size(), to.size()); ++i) {
        changed += from.at(from.size() - i) != to.at(to.size() - i) ? 1 : 0;
    }
    return changed;
}

// Makes `change` (or waits for the number's own next change) and follows the roll it brings.
inline ::testing::AssertionResult rollsThroughItsNextChange(
    QQuickItem* number, const std::function<void()>& change = {}, int withinMilliseconds = 5000)
{
    const auto text = [number] { return number->property("text").toString(); };
    const auto isRolling = [number] { return number->property("isRolling").toBool(); };
    const QString before = text();
    if (change) {
        change();
    }
    if (!QTest::qWaitFor([&] { return text() != before; }, withinMilliseconds)) {
        return ::testing::AssertionFailure() << "the text stayed " << before.toStdString();
    }
    const QString after = text();
    const QList<QQuickItem*> leaving = leavingDigits(number);
    const int changed = changedCharacters(before, after);
    if (changed == 0 || leaving.size() != changed || !isRolling()) {
        return ::testing::AssertionFailure() << before.toStdString() << " to " << after.toStdString() << ": "
                                             << leaving.size() << " digits rolling, where " << changed << " changed";
    }
    const QPointer<QQuickItem> old = leaving.first();
    const qreal start = old->y();
    if (!QTest::qWaitFor([&] { return old && old->y() < start; }, 2000)) {
        return ::testing::AssertionFailure() << "the old digit does not move up";
    }
    if (!QTest::qWaitFor([&] { return !isRolling(); }, 3000)) {
        return ::testing::AssertionFailure() << "the roll never settles";
    }
    if (!leavingDigits(number).isEmpty()) {
        return ::testing::AssertionFailure() << "an old digit is still drawn after the roll";
    }
    return ::testing::AssertionSuccess();
}

// The frames the window of `number` draws while the number stands still (no
// roll under way) until `condition` holds, or `withinMilliseconds` have passed.
inline int stillFramesUntil(QQuickItem* number, const std::function<bool()>& condition, int withinMilliseconds)
{
    int frames = 0;
    QObject counting;
    // Queued where the window swaps on a render thread of its own.
    QObject::connect(number->window(), &QQuickWindow::frameSwapped, &counting,
        [&frames, number] { frames += number->property("isRolling").toBool() ? 0 : 1; });
    [[maybe_unused]] const bool met = QTest::qWaitFor(condition, withinMilliseconds);
    return frames;
}

// The same over the next `milliseconds`.
inline int stillFramesOver(QQuickItem* number, int milliseconds)
{
    QElapsedTimer period;
    period.start();
    return stillFramesUntil(number, [&] { return period.elapsed() >= milliseconds; }, milliseconds + 1000);
}

} // namespace larkspire::testing
