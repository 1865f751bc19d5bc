#pragma once

namespace larkspire {

// The list of downloads became non-empty (started) or empty again (stopped).
enum class DownloadEvent { started, stopped };

} // namespace larkspire
