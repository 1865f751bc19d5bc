#pragma once

// Knows no fact: every line of a report built over it says so.

#include "Platform/SystemFactsSource.h"

namespace larkspire {

class InactiveSystemFactsSource final : public SystemFactsSource {
public:
    SystemFacts facts() const override { return {}; }
};

} // namespace larkspire
