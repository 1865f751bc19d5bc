// What the program maps at start-up: the modules beside it that a feature
// loads on first use stay out until that use.

#include "RunningProgram.h"

#include "Support/TestDisplay.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

bool mapsHold(qint64 pid, const QByteArray& name)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

// The calendar server's client costs megabytes; the calendars are read once start-up has settled.
TEST(StartUpModulesDisplayTest, TheCalendarModuleLoadsOnlyOnceStartUpHasSettled)
{
    ASSERT_TRUE(testing::TestDisplay::isAvailable()) << testing::TestDisplay::missingReason();
    testing::RunningProgram program;
    ASSERT_TRUE(program.waitUntilShown()) << program.ending().toStdString();
    // Another process, which tells nobody when its start-up is over: a second's look after it shows,
    // well within the wait before the calendars are read. A loaded machine can only make it pass.
    QThread::msleep(1000);
    ASSERT_TRUE(program.isRunning()) << program.ending().toStdString();
    EXPECT_FALSE(mapsHold(program.processId(), "larkspire-calendar.so"));
    EXPECT_FALSE(mapsHold(program.processId(), "libecal-2.0"));

    EXPECT_TRUE(
        testing::TestDisplay::waitUntil([&] { return mapsHold(program.processId(), "larkspire-calendar.so"); }, 30000))
        << program.ending().toStdString();
    const QStringList warnings = program.qmlWarnings();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

} // namespace
} // namespace larkspire
