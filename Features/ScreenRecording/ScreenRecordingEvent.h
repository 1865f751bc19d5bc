#pragma once

namespace larkspire {

// A screen recording began (`started`) or ended (`stopped`).
enum class ScreenRecordingEvent { started, stopped };

} // namespace larkspire
