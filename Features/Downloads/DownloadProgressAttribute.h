#pragma once

// The fraction done that a downloading program writes into the file's
// extended attribute "user.com.apple.progress.fractionCompleted" (as text,
// "0.42" or "0,42"), clamped to 0...1; none when the attribute is missing,
// empty or not a finite number.

#include <QByteArray>
#include <QString>

#include <optional>

namespace larkspire {

class DownloadProgressAttribute {
public:
    static constexpr const char* name = "user.com.apple.progress.fractionCompleted";

    static std::optional<double> read(const QByteArray& encodedPath);
    static std::optional<double> parse(const QByteArray& value);
};

} // namespace larkspire
