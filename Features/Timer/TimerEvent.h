#pragma once

// What changed about the Clock app's timer: it appeared or began a new run
// (another fingerprint), was observed again in the same run, or disappeared.

namespace larkspire {

enum class TimerEvent { started, updated, stopped };

} // namespace larkspire
