#pragma once

// Work that start-up does not need and that would slow it if it ran beside
// it: a module loaded on a thread of its own holds the dynamic loader's lock,
// which the main thread and the views' loader thread take too while the
// program starts. From begin() (the program's first steps) to end() (its first
// frame) such work waits; at any other time, as in the tests, it runs at once.
// Main thread only.
//
//   AfterStartUp::run(this, [this] { loader_.async(load); });

#include <functional>

class QObject;

namespace larkspire::AfterStartUp {

void begin();
// Runs what waited, in the order asked, each only if its owner still exists.
void end();
void run(const QObject* owner, std::function<void()> work);

} // namespace larkspire::AfterStartUp
