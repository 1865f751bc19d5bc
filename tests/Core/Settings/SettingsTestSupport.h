#pragma once

// User defaults kept in a temporary folder, for the settings tests.

#include "Platform/Linux/FileUserDefaults.h"
#include "Support/TemporaryFolder.h"

namespace larkspire::testing {

class TestDefaults {
public:
    TestDefaults() : defaults(folder.file(QStringLiteral("defaults.json")), {}) { }

    TemporaryFolder folder;
    FileUserDefaults defaults;
};

} // namespace larkspire::testing
