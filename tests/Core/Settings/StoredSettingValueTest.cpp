/*
 * Checks how StoredSettingValue turns the variant held in UserDefaults into a typed setting and
 * back. The read tests are tables of stored variants, run through expectReads(), which compares
 * each result with the expected value or the fallback. The rules differ by kind: strings accept
 * numbers as text, for example, while numbers do not accept strings. The last test writes one
 * value of each kind and looks at the type that was stored.
 */
#include "Core/Settings/StoredSettingValue.h"
#include "SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace larkspire;
using larkspire::testing::TestDefaults;

namespace {

enum class Shade { light, dark, systemDefault };

} // namespace

// The specialisation belongs to namespace larkspire, so it stands outside the unnamed namespace,
// and it must come before the first use of StoredSettingValue<Shade>. The raw string "system"
// differs from the name systemDefault so that the tests can tell the two apart.
template <> struct larkspire::RawValueCases<Shade> {
    static constexpr std::array cases {
        RawValueCase {Shade::light, u"light"},
        RawValueCase {Shade::dark, u"dark"},
        RawValueCase {Shade::systemDefault, u"system"},
    };
};

namespace {

const QString key = QStringLiteral("setting");
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// A stored value and what a setting of one kind reads from it; nullopt: the fallback.
template <typename T> struct ReadCase {
    const char* name;
    QVariant stored;
    // An optional is needed because false, 0 and an empty string are results in their own right
    // and must not be taken for the fallback.
    std::optional<T> expected;
};

// Builds a new store for each row, so an entry from one row cannot affect the next. T is named
// explicitly by the callers because a braced table gives the compiler nothing to deduce it from.
template <typename T> void expectReads(const std::vector<ReadCase<T>>& cases, const T& fallback)
{
    for (const auto& c : cases) {
        TestDefaults store;
        // An invalid variant stands for a missing entry and is not written. An empty string or
        // list is a valid variant and does get stored.
        if (c.stored.isValid()) {
            store.defaults.setValue(key, c.stored);
        }
        EXPECT_EQ(StoredSettingValue<T>::read(store.defaults, key, fallback), c.expected.value_or(fallback)) << c.name;
    }
}

} // namespace

TEST(StoredSettingValueRead, Booleans)
{
    // Numbers count as booleans when they are exactly 0 or 1, so 1.0 is true while 2 and 0.5 give
    // the fallback. Text is refused, even "true".
    expectReads<bool>(
        {
            {"nothing stored", {}, std::nullopt},
            {"true", true, true},
            {"false", false, false},
            {"integer 1", qint64(1), true},
            {"integer 0", qint64(0), false},
            {"double 1.0", 1.0, true},
            {"integer 2", qint64(2), std::nullopt},
            {"double 0.5", 0.5, std::nullopt},
            {"NaN", notANumber, std::nullopt},
            {"string YES", QStringLiteral("YES"), std::nullopt},
            {"string true", QStringLiteral("true"), std::nullopt},
            {"string list", QStringList {QStringLiteral("a")}, std::nullopt},
        },
        true);
}

TEST(StoredSettingValueRead, Integers)
{
    // A double is taken if it is a whole number that fits: 3.0 reads as 3, but 2.5 is not rounded,
    // and 1e19 exceeds the largest qint64, about 9.22e18. Booleans read as 1 and 0.
    expectReads<qint64>(
        {
            {"nothing stored", {}, std::nullopt},
            {"integer", qint64(-7), -7},
            {"largest integer", std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max()},
            {"whole double", 3.0, 3},
            {"fractional double", 2.5, std::nullopt},
            {"double beyond 64 bits", 1e19, std::nullopt},
            {"NaN", notANumber, std::nullopt},
            {"infinity", infinity, std::nullopt},
            {"true", true, 1},
            {"false", false, 0},
            {"numeric string", QStringLiteral("4"), std::nullopt},
        },
        42);
}

TEST(StoredSettingValueRead, Doubles)
{
    // Integers and booleans widen to doubles, but NaN and both infinities give the fallback, so a
    // reader never receives a non-finite number from these entries.
    expectReads<double>(
        {
            {"nothing stored", {}, std::nullopt},
            {"double", 0.25, 0.25},
            {"integer", qint64(3), 3.0},
            {"true", true, 1.0},
            {"NaN", notANumber, std::nullopt},
            {"infinity", infinity, std::nullopt},
            {"negative infinity", -infinity, std::nullopt},
            {"numeric string", QStringLiteral("0.5"), std::nullopt},
        },
        0.75);
}

TEST(StoredSettingValueRead, Strings)
{
    // Finite numbers become their shortest text, so 3.0 reads as "3" without a decimal point. An
    // empty string is a stored value and does not give way to the fallback.
    expectReads<QString>(
        {
            {"nothing stored", {}, std::nullopt},
            {"string", QStringLiteral("Wi-Fi"), QStringLiteral("Wi-Fi")},
            {"empty string", QString(), QString()},
            {"integer as text", qint64(12), QStringLiteral("12")},
            {"double as shortest text", 2.5, QStringLiteral("2.5")},
            {"whole double as text", 3.0, QStringLiteral("3")},
            {"NaN", notANumber, std::nullopt},
            {"string list", QStringList {QStringLiteral("a")}, std::nullopt},
            {"dictionary", QVariantMap {{QStringLiteral("a"), 1}}, std::nullopt},
        },
        QStringLiteral("fallback"));
}

TEST(StoredSettingValueRead, StringLists)
{
    const QStringList strings {QStringLiteral("a"), QStringLiteral("b")};
    // A generic list is accepted when its elements are strings. One number makes the whole list
    // unusable; it is neither dropped nor turned into text, unlike a single number read as a
    // string.
    expectReads<QStringList>(
        {
            {"nothing stored", {}, std::nullopt},
            {"string list", strings, strings},
            {"empty list", QStringList(), QStringList()},
            {"list of strings", QVariantList {QStringLiteral("a"), QStringLiteral("b")}, strings},
            {"list with a number", QVariantList {QStringLiteral("a"), 1}, std::nullopt},
            {"single string", QStringLiteral("a"), std::nullopt},
        },
        QStringList {QStringLiteral("fallback")});
}

TEST(StoredSettingValueRead, Enumerations)
{
    // Raw strings are matched exactly, including letter case. An unknown one gives the fallback,
    // so a value whose case no longer exists still reads as a valid Shade. The number 1 is not
    // taken as an index, although dark stands at that position.
    expectReads<Shade>(
        {
            {"nothing stored", {}, std::nullopt},
            {"raw string of a case", QStringLiteral("dark"), Shade::dark},
            {"raw string that differs from the case name", QStringLiteral("system"), Shade::systemDefault},
            {"case name that is not its raw string", QStringLiteral("systemDefault"), std::nullopt},
            {"different letter case", QStringLiteral("Dark"), std::nullopt},
            {"removed case", QStringLiteral("sepia"), std::nullopt},
            {"number", qint64(1), std::nullopt},
        },
        Shade::light);
}

TEST(StoredSettingValueWrite, EachKindIsStoredAsItsOwnKind)
{
    TestDefaults store;
    UserDefaults& d = store.defaults;
    StoredSettingValue<bool>::write(d, QStringLiteral("b"), true);
    StoredSettingValue<qint64>::write(d, QStringLiteral("i"), 3);
    // A whole number is used on purpose: it must remain a double and not be stored as the integer
    // 3.
    StoredSettingValue<double>::write(d, QStringLiteral("d"), 3.0);
    StoredSettingValue<QString>::write(d, QStringLiteral("s"), QStringLiteral("x"));
    StoredSettingValue<QStringList>::write(d, QStringLiteral("l"), QStringList {QStringLiteral("x")});
    StoredSettingValue<Shade>::write(d, QStringLiteral("e"), Shade::systemDefault);

    // The types are compared, not the values, because reading converts between kinds and would
    // hide an entry stored as the wrong one.
    EXPECT_EQ(d.storedValue(QStringLiteral("b")).typeId(), QMetaType::Bool);
    EXPECT_EQ(d.storedValue(QStringLiteral("i")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(d.storedValue(QStringLiteral("d")).typeId(), QMetaType::Double);
    EXPECT_EQ(d.storedValue(QStringLiteral("s")).typeId(), QMetaType::QString);
    EXPECT_EQ(d.storedValue(QStringLiteral("l")).typeId(), QMetaType::QStringList);
    // An enumeration is stored as its raw string, here "system", and not as its case name or
    // number.
    EXPECT_EQ(d.storedValue(QStringLiteral("e")), QVariant(QStringLiteral("system")));
}
