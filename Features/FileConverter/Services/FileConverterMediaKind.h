#pragma once

// What a chosen file is, which decides the formats offered for it. A folder is always `generic`.

namespace larkspire {

enum class FileConverterMediaKind { image, video, audio, archive, generic };

} // namespace larkspire
