// Every way the priority overrides can change is seen by the very next sort of
// the live-activity stack, however often the priorities were read before.

#include "Core/Notch/NotchContentPriority.h"
#include "Core/Notch/NotchLiveActivityStack.h"
#include "Core/Settings/ApplicationSettingsStore.h"
#include "SettingsFakes.h"
#include "Support/InMemoryUserDefaults.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using namespace larkspire;
using larkspire::testing::FakeServices;
using larkspire::testing::InMemoryUserDefaults;
using Key = NotchContentPriority::Key;

namespace {

const QString timerID = QStringLiteral("clock.timer");
const QString calendarID = QStringLiteral("calendar.event");

// A live activity whose priority is its key's, read from whichever store the
// fixture holds at the time.
class KeyedContent final : public NotchContentProtocol {
public:
    KeyedContent(QString id, Key key, const std::optional<InMemoryUserDefaults>& defaults)
        : id_(std::move(id)), key_(std::move(key)), defaults_(defaults)
    {
    }
    QString id() const override { return id_; }
    int priority() const override { return NotchContentPriority::resolvedValue(key_, *defaults_); }
    QSizeF size(double w, double h) const override { return {w + 60, h}; }
    NotchViewDescription makeView() const override { return {}; }

private:
    QString id_;
    Key key_;
    const std::optional<InMemoryUserDefaults>& defaults_;
};

QVariantMap timerAt(int priority)
{
    return {{NotchContentPriority::id(Key::timer), priority}};
}

// Public: the cases' writes reach into it.
class PriorityOverrideWritesTest : public ::testing::Test {
public:
    // A fresh store holding `stored` as the overrides (none when empty), the
    // settings store over it, and a sorted stack of a timer (7 by default)
    // and a calendar event (8).
    void start(const QVariantMap& stored = {}, const QVariantMap& arguments = {})
    {
        settings.reset();
        defaults.emplace(arguments);
        if (!stored.isEmpty()) {
            defaults->setValue(NotchContentPriority::overridesKey(), stored);
        }
        settings = std::make_unique<ApplicationSettingsStore>(*defaults, fakes.services());
        stack = {};
        stack.update(std::make_shared<KeyedContent>(timerID, Key::timer, defaults));
        stack.update(std::make_shared<KeyedContent>(calendarID, Key::calendar, defaults));
    }

    QString top()
    {
        stack.sort();
        return stack.items().front()->id();
    }

    FakeServices fakes;
    std::optional<InMemoryUserDefaults> defaults;
    std::unique_ptr<ApplicationSettingsStore> settings;
    NotchLiveActivityStack stack;
};

} // namespace

TEST_F(PriorityOverrideWritesTest, TheNextSortSeesEveryWrite)
{
    struct Case {
        const char* name;
        QVariantMap storedBefore;
        QVariantMap argumentsBefore;
        std::function<void(PriorityOverrideWritesTest&)> write;
        QString topAfter;
    };
    const QVariantMap timerOnTheCommandLine {{NotchContentPriority::overridesKey(), timerAt(12)}};
    const std::vector<Case> cases {
        {"a priority set in the settings", {}, {}, [](auto& t) { t.settings->setNotchContentPriority(12, Key::timer); },
            timerID},
        {"the overrides stored directly", {}, {},
            [](auto& t) { t.defaults->setValue(NotchContentPriority::overridesKey(), timerAt(12)); }, timerID},
        {"the notch settings reset", timerAt(12), {}, [](auto& t) { t.settings->resetNotch(); }, calendarID},
        {"the stored overrides removed", timerAt(12), {},
            [](auto& t) { t.defaults->removeValue(NotchContentPriority::overridesKey()); }, calendarID},
        {"overrides registered as defaults", {}, {},
            [](auto& t) { t.defaults->registerDefaults({{NotchContentPriority::overridesKey(), timerAt(12)}}); },
            timerID},
        // A new store in the old one's place, after as many writes as the old one had.
        {"a command-line override at the next start", {}, {}, [&](auto& t) { t.start({}, timerOnTheCommandLine); },
            timerID},
        {"a command-line override gone at the next start", {}, timerOnTheCommandLine, [](auto& t) { t.start(); },
            calendarID},
        {"a command-line override over the stored one", timerAt(12), {},
            [](auto& t) { t.start(timerAt(12), {{NotchContentPriority::overridesKey(), timerAt(3)}}); }, calendarID},
    };
    for (const Case& c : cases) {
        start(c.storedBefore, c.argumentsBefore);
        const QString before = top();
        ASSERT_NE(before, c.topAfter) << c.name;
        ASSERT_EQ(top(), before) << c.name; // read more than once before the write
        c.write(*this);
        EXPECT_EQ(top().toStdString(), c.topAfter.toStdString()) << c.name;
    }
}

TEST_F(PriorityOverrideWritesTest, FeatureRowsReplacingTheTableAreSeenByTheNextSort)
{
    const Key sessionKey {QStringLiteral("benchSession")};
    start();
    stack.update(std::make_shared<KeyedContent>(QStringLiteral("session"), sessionKey, defaults));
    ASSERT_EQ(top(), calendarID);
    NotchContentPriority::setFeatureRows({{sessionKey, 15, {}, {}, {}}});
    EXPECT_EQ(top(), QStringLiteral("session"));
    NotchContentPriority::setFeatureRows({});
    EXPECT_EQ(top(), calendarID);
}
