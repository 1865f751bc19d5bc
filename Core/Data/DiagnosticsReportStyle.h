#pragma once

namespace larkspire {

enum class DiagnosticsReportStyle { redacted, raw };

} // namespace larkspire
