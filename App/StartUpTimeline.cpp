/*
 * Stamps each step as it is reached and holds the stamps until an application object exists, then
 * logs them in order.
 */
#include "App/StartUpTimeline.h"

#include "Foundation/Logging.h"

#include <QCoreApplication>

#include <chrono>
#include <utility>
#include <vector>

namespace larkspire {

LARKSPIRE_LOGGER(lcStartUp, "larkspire.app.startup")

namespace {

struct StartUpMark {
    const char* step;
    qint64 microseconds;
};

// Created on first use, so that a mark made during static initialisation finds a constructed
// vector.
std::vector<StartUpMark>& marksBeforeTheApplication()
{
    static std::vector<StartUpMark> marks;
    return marks;
}

void logStartUpMark(const StartUpMark& mark)
{
    qCInfo(lcStartUp, "start-up %lld %s", static_cast<long long>(mark.microseconds), mark.step);
}

} // namespace

void StartUpTimeline::mark(const char* step)
{
    using namespace std::chrono;
    // Stamped before the wait, so a held mark keeps its own time.
    const StartUpMark mark {step, duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()};
    std::vector<StartUpMark>& pending = marksBeforeTheApplication();
    if (QCoreApplication::instance() == nullptr) {
        pending.push_back(mark);
        return;
    }
    // The exchange empties the list, so held marks are logged once.
    for (const StartUpMark& earlier : std::exchange(pending, {})) {
        logStartUpMark(earlier);
    }
    logStartUpMark(mark);
}

} // namespace larkspire
