#pragma once

// What the file converter does when its result would overwrite a file.
// A settings enumeration, stored by the raw string of its case.

#include "Core/Settings/StringEnumeration.h"

namespace larkspire {

enum class FileConverterExistingFileBehavior { createUniqueName, replace, ask };

template <>
struct StringEnumeration<FileConverterExistingFileBehavior>
    : StringEnumerationCases<FileConverterExistingFileBehavior, 3> {
    static constexpr Table cases {{{FileConverterExistingFileBehavior::createUniqueName, "createUniqueName"},
        {FileConverterExistingFileBehavior::replace, "replace"}, {FileConverterExistingFileBehavior::ask, "ask"}}};
};

} // namespace larkspire
