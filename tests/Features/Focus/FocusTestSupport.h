#pragma once

// What the Focus tests share: a Do Not Disturb manager over a switch the test
// flips and no Focus records, on a clock the test drives; optional texts from
// literals; parameter names from the cases' descriptions.

#include "FakeDoNotDisturbSource.h"

#include "Features/Focus/DoNotDisturbManager.h"
#include "Features/Focus/FocusMetadataReader.h"

#include "Foundation/ManualScheduler.h"
#include "Platform/InactiveFocusSystemRecords.h"
#include "Platform/Linux/UserFileAccessAuthorization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace larkspire::testing {

inline std::optional<QString> optionalText(std::optional<const char*> value)
{
    return value ? std::optional(QString::fromUtf8(*value)) : std::nullopt;
}

// A test name from a case's description: letters and digits, the rest as '_'.
inline std::string caseName(std::string name)
{
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

class DoNotDisturbManagerFixture : public ::testing::Test {
protected:
    // One report, taken in once the main loop's turn has come.
    void report(std::optional<QString> identifier, std::optional<QString> name, std::optional<bool> isActive)
    {
        manager.report({std::move(identifier), std::move(name)}, isActive);
        clock.runUntilIdle();
    }

    ManualScheduler clock;
    FakeDoNotDisturbSource desktop;
    InactiveFocusSystemRecords records;
    FocusMetadataReader modeConfigurations {std::nullopt};
    UserFileAccessAuthorization fullDiskAccess;
    DoNotDisturbManager manager {{desktop, records, modeConfigurations, fullDiskAccess, clock}};
};

} // namespace larkspire::testing
