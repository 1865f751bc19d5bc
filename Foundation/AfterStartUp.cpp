/*
 * Keeps work in one list while a flag is set and runs the list when the flag clears; with the flag
 * clear, run() calls the work directly.
 */
#include "Foundation/AfterStartUp.h"

#include <QObject>
#include <QPointer>

#include <utility>
#include <vector>

namespace larkspire::AfterStartUp {

namespace {

struct Waiting {
    QPointer<QObject> owner;
    std::function<void()> work;
};

bool isStartingUp = false;
std::vector<Waiting>& waiting()
{
    static std::vector<Waiting> list;
    return list;
}

} // namespace

void begin()
{
    isStartingUp = true;
}

void end()
{
    isStartingUp = false;
    // The list is emptied before the loop and the flag is already clear, so work that calls run()
    // from here runs at once.
    for (Waiting& entry : std::exchange(waiting(), {})) {
        if (entry.owner) {
            entry.work();
        }
    }
}

void run(const QObject* owner, std::function<void()> work)
{
    if (isStartingUp) {
        waiting().push_back({QPointer<QObject>(const_cast<QObject*>(owner)), std::move(work)});
    } else {
        work();
    }
}

} // namespace larkspire::AfterStartUp
