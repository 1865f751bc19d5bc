#pragma once

// What a fuzz target asserts beyond the absence of a crash: a broken promise of
// the reader aborts, so libFuzzer keeps the input as it keeps a crash, and the
// replay of the corpus fails.

#include <cstdio>
#include <cstdlib>

#define LARKSPIRE_FUZZ_CHECK(condition)                                                                                \
    ((condition) ? static_cast<void>(0) : larkspire::fuzzCheckFailed(#condition, __FILE__, __LINE__))

namespace larkspire {

[[noreturn]] inline void fuzzCheckFailed(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, condition);
    std::abort();
}

} // namespace larkspire
