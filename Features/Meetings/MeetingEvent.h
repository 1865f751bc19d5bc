#pragma once

namespace larkspire {

// A call began or ended.
enum class MeetingEvent { started, stopped };

} // namespace larkspire
