// What the test programs' translation units include first: GoogleTest's
// headers ahead of everything (test files may say "using namespace larkspire;",
// after which "testing" would be ambiguous to them), then the program's.
#pragma once

#include "TemporaryBuffer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ProgramHeaders.h"
