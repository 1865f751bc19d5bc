// The global shortcuts on a real X server: a key press (XTest, from a client
// of its own) until the shortcut's action runs in the program, and one
// registration pass, all seven shortcuts replaced, each grabbed with its four
// lock variants and checked. Each reports the median and the 99th percentile.
// It needs an X display and Qt on xcb:
//
//   scripts/with-test-session.sh sh -c 'DISPLAY=$LARKSPIRE_TEST_DISPLAY QT_QPA_PLATFORM=xcb
//       build/bench/larkspire_bench_KeyboardShortcutsBench' (one line)

#include "Features/KeyboardShortcuts/KeyboardShortcutsController.h"
#include "Features/KeyboardShortcuts/KeyboardShortcutsStore.h"
#include "Platform/Linux/X11GlobalHotKeys.h"
#include "Platform/Linux/X11KeyPositions.h"
#include "Platform/Linux/XkbKeyboardLayout.h"
#include "tests/Support/InMemoryUserDefaults.h"

#include <QCoreApplication>

#include "Percentiles.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <vector>

// Xlib last: its macros clash with Qt's names.
#include "tests/Support/XDisplayConnection.h"

#include <X11/extensions/XTest.h>

namespace larkspire {
namespace {

using Clock = std::chrono::steady_clock;

constexpr quint32 controlAlt = HotKey::controlKey | HotKey::optionKey;

// Seven shortcuts on Ctrl+Alt with letters nothing else takes.
QHash<ShortcutAction, HotKey> sevenShortcuts()
{
    const std::array<quint32, 7> letters {40, 16, 9, 35, 34, 38, 37};
    QHash<ShortcutAction, HotKey> shortcuts;
    for (std::size_t index = 0; index < letters.size(); ++index) {
        shortcuts.insert(allCases<ShortcutAction>()[index], {letters[index], controlAlt});
    }
    return shortcuts;
}

struct ShortcutsScene {
    ShortcutsScene() : store(defaults, layout), controller(store, hotKeys, [this](ShortcutAction) { ++performed; }) { }

    testing::InMemoryUserDefaults defaults;
    XkbKeyboardLayout layout;
    KeyboardShortcutsStore store;
    X11GlobalHotKeys hotKeys;
    KeyboardShortcutsController controller;
    int performed = 0;
};

void BM_KeyPressToAction(benchmark::State& state)
{
    ShortcutsScene scene;
    const testing::XDisplayConnection connection;
    if (!connection.isOpen()) {
        state.SkipWithError("no X display");
        return;
    }
    Display* keyboard = connection.display();
    scene.controller.registerShortcuts(sevenShortcuts(), false);
    if (!scene.store.unavailable.value().isEmpty()) {
        state.SkipWithError("a shortcut was refused");
        return;
    }
    const auto code = [](quint32 position) { return *X11KeyPositions::keycode(position); };
    std::vector<double> samples;
    for (auto _ : state) {
        state.PauseTiming();
        XTestFakeKeyEvent(keyboard, code(59), True, CurrentTime);
        XTestFakeKeyEvent(keyboard, code(58), True, CurrentTime);
        XSync(keyboard, False);
        const int before = scene.performed;
        state.ResumeTiming();
        const auto start = Clock::now();
        XTestFakeKeyEvent(keyboard, code(40), True, CurrentTime);
        XFlush(keyboard);
        while (scene.performed == before) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        const auto end = Clock::now();
        samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        state.PauseTiming();
        XTestFakeKeyEvent(keyboard, code(40), False, CurrentTime);
        XTestFakeKeyEvent(keyboard, code(58), False, CurrentTime);
        XTestFakeKeyEvent(keyboard, code(59), False, CurrentTime);
        XSync(keyboard, False);
        state.ResumeTiming();
    }
    bench::reportPercentiles(state, samples);
}
BENCHMARK(BM_KeyPressToAction)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_ReregisterSevenShortcuts(benchmark::State& state)
{
    ShortcutsScene scene;
    const QHash<ShortcutAction, HotKey> shortcuts = sevenShortcuts();
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = Clock::now();
        scene.controller.registerShortcuts(shortcuts, false);
        const auto end = Clock::now();
        samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    if (!scene.store.unavailable.value().isEmpty()) {
        state.SkipWithError("a shortcut was refused");
    }
    bench::reportPercentiles(state, samples);
}
BENCHMARK(BM_ReregisterSevenShortcuts)->Iterations(500)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace larkspire
