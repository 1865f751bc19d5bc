// The settings window's search per keystroke: the sidebar's filter, the best
// match and the titles for one query over the whole catalogue, with the texts
// looked up in the program's string tables as the window does.

#include "App/Settings/SettingsSearch.h"
#include "Shared/Localisation/L10n.h"

#include <benchmark/benchmark.h>

using namespace larkspire;

namespace {

void searchPerKeystroke(benchmark::State& state)
{
    const QLocale english(QLocale::English);
    const SettingsSearch search(
        [&english](const QString& key, const QString& fallback) { return L10n::string(key, english, fallback); });
    const QStringList keystrokes {QStringLiteral("a"), QStringLiteral("ap"), QStringLiteral("app"),
        QStringLiteral("appe"), QStringLiteral("appea"), QStringLiteral("appear"), QStringLiteral("appearance")};
    qsizetype index = 0;
    for (auto _ : state) {
        const QString& query = keystrokes.at(index++ % keystrokes.size());
        const QList<SettingsSection> listed = search.filteredSections(query);
        benchmark::DoNotOptimize(listed);
        benchmark::DoNotOptimize(search.bestMatchingSubPage(query));
        if (!listed.isEmpty()) {
            benchmark::DoNotOptimize(search.sectionTitle(listed.front()));
        }
    }
}
BENCHMARK(searchPerKeystroke)->Unit(benchmark::kMicrosecond);

} // namespace
