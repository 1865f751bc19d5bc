#pragma once

namespace larkspire {

// What the coding-agents live activity has to do: appear (or appear again),
// disappear, or be ranked again among the live activities.
enum class CodingAgentEvent { started, stopped, reranked };

} // namespace larkspire
