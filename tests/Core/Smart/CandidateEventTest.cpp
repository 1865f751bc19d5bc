/*
 * Checks the value types that describe a candidate event. Events are compared field by field and
 * have a canonical text for their ID, actions travel through JSON, and modules, kinds, override
 * classes and hints are converted from and to raw values. The decoding tests take a malformed
 * action to be no action at all, with no partly filled result.
 */
#include "Core/Smart/CandidateEvent.h"
#include "Core/Smart/LocalHint.h"
#include "Foundation/UtcZone.h"

#include <QJsonDocument>
#include <QSet>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// The values follow the order in which CandidateEvent declares its fields, so reordering the
// fields there means reordering them here. The ID is new on each call; a test that needs equal
// events has to copy one.
CandidateEvent sample()
{
    return CandidateEvent {QUuid::createUuid(), ModuleID::timer, EventKind::milestone,
        QDateTime(QDate(2026, 3, 1), QTime(9, 0), utcZone()), std::nullopt, 40, 0.5, std::nullopt, OverrideClass::high,
        QStringLiteral("Timer"), std::nullopt,
        CandidateAction {QStringLiteral("open_clock"), QStringLiteral("Open Clock"), false}, QStringLiteral("timer.a")};
}

TEST(CandidateEventTest, EqualityIsFieldByField)
{
    const CandidateEvent event = sample();
    CandidateEvent copy = event;
    EXPECT_EQ(copy, event);
    copy.contentHash = QStringLiteral("timer.b");
    EXPECT_NE(copy, event);
    // Restores the first change, so that the ID alone makes the next difference.
    copy = event;
    copy.id = QUuid::createUuid();
    EXPECT_NE(copy, event);
}

TEST(CandidateEventTest, CanonicalIDIsUpperCaseHyphenated)
{
    CandidateEvent event = sample();
    event.id = QUuid(QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}"));
    // QUuid's own text is in lower case and, by default, in braces; the canonical form has
    // neither.
    EXPECT_EQ(event.canonicalID(), QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E"));
}

struct ActionCase {
    const char* json;
    bool decodes;
};

class CandidateActionDecodingTest : public ::testing::TestWithParam<ActionCase> { };

TEST_P(CandidateActionDecodingTest, RequiresAllThreeKeysWithTheirTypes)
{
    const auto object = QJsonDocument::fromJson(GetParam().json).object();
    EXPECT_EQ(CandidateAction::fromJson(object).has_value(), GetParam().decodes) << GetParam().json;
}

// A missing key or a value of another JSON type is refused without conversion: "no" is not a
// boolean and 1 is not a string. An unknown extra key is ignored.
INSTANTIATE_TEST_SUITE_P(Cases, CandidateActionDecodingTest,
    ::testing::Values(ActionCase {R"({"id":"x","title":"y","isDestructive":false})", true},
        ActionCase {R"({"id":"x","title":"y"})", false},
        ActionCase {R"({"id":"x","title":"y","isDestructive":"no"})", false},
        ActionCase {R"({"id":1,"title":"y","isDestructive":true})", false},
        ActionCase {R"({"id":"x","title":"y","isDestructive":true,"extra":3})", true}));

TEST(CandidateActionTest, EncodesAndDecodesTheSameValue)
{
    const CandidateAction action {QStringLiteral("complete_reminder"), QStringLiteral("Done"), true};
    const auto json = action.toJson();
    // QJsonObject returns its keys sorted, so this list does not depend on the order of insertion.
    // It also shows that no further key is written.
    EXPECT_EQ(json.keys(), (QStringList {"id", "isDestructive", "title"}));
    EXPECT_EQ(CandidateAction::fromJson(json), action);
}

TEST(CandidateVocabularyTest, RawValuesRoundTripAndAreCaseSensitive)
{
    // The count is fixed here, so adding or removing a standard module has to be matched in this
    // line.
    EXPECT_EQ(ModuleID::standardModules().size(), 11);
    for (const ModuleID& module : ModuleID::standardModules()) {
        EXPECT_EQ(ModuleID(rawValue(module)), module);
    }
    EXPECT_EQ(rawValue(ModuleID::aiUsage), QStringLiteral("aiUsage"));
    // A ModuleID can be built from a string that names no standard module. A wrong spelling is
    // therefore a different identity, not an error, whereas fromRawValue() below gives an empty
    // result.
    EXPECT_FALSE(ModuleID(QStringLiteral("Timer")) == ModuleID::timer);
    EXPECT_FALSE(ModuleID(QStringLiteral("aiusage")) == ModuleID::aiUsage);
    // A feature's own module is one more identity, equal only to itself.
    EXPECT_EQ(ModuleID(QStringLiteral("sample")), ModuleID(QStringLiteral("sample")));
    EXPECT_EQ(fromRawValue<EventKind>(QStringLiteral("alert")), EventKind::alert);
    EXPECT_FALSE(fromRawValue<EventKind>(QStringLiteral("Alert")));
    // 3 is the highest raw value; its neighbour 4 and the negative -1 give no class.
    EXPECT_EQ(overrideClassFromRawValue(3), OverrideClass::critical);
    EXPECT_FALSE(overrideClassFromRawValue(4));
    EXPECT_FALSE(overrideClassFromRawValue(-1));
    EXPECT_EQ(fromRawValue<LocalHint>(QStringLiteral("filePath")), LocalHint::filePath);
    EXPECT_FALSE(fromRawValue<LocalHint>(QStringLiteral("file_path")));
}

TEST(CandidateVocabularyTest, HintsFormSets)
{
    // The url hint is given twice but counted once, which needs equality and hashing to agree for
    // LocalHint.
    const QSet<LocalHint> hints {LocalHint::url, LocalHint::secret, LocalHint::url};
    EXPECT_EQ(hints.size(), 2);
}

} // namespace
} // namespace larkspire
