#pragma once

// The ten local text tools: each maps one input text to one output text or
// throws DeveloperTool::Failure with a message for the user. Inputs are held
// to 1 MiB of UTF-8.

#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace larkspire {

class DeveloperTool {
public:
    enum class Kind {
        formatJSON,
        validateJSON,
        minifyJSON,
        encodeBase64,
        decodeBase64,
        uuid,
        encodeURL,
        decodeURL,
        convertColor,
        unixTimestamp,
    };

    class Failure : public std::runtime_error {
    public:
        explicit Failure(const QString& message) : std::runtime_error(message.toStdString()), message_(message) { }
        const QString& message() const { return message_; }

    private:
        QString message_;
    };

    static constexpr qsizetype maximumInputBytes = 1048576;

    static QList<Kind> allCases();
    // The title, which is also the tool's raw value ("Format JSON").
    static QString title(Kind tool);
    // The tool whose title is exactly `title`.
    static std::optional<Kind> fromTitle(const QString& title);

    // Throws Failure.
    static QString apply(Kind tool, const QString& input);
};

} // namespace larkspire
