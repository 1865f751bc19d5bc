#pragma once

// Reads which Focus mode the system's assertions file asserts. Without a file
// (no such records on this system) the answer is `unreadable`. Stateless:
// callable from any thread.

#include <QString>

#include <optional>

namespace larkspire {

struct FocusAssertionState {
    enum class Kind { on, unreadable, off };
    Kind kind = Kind::unreadable;
    // The asserted mode's identifier exactly as stored, for `on`.
    QString identifier;

    static FocusAssertionState on(QString identifier) { return {Kind::on, std::move(identifier)}; }
    static FocusAssertionState unreadable() { return {Kind::unreadable, {}}; }
    static FocusAssertionState off() { return {Kind::off, {}}; }
    bool operator==(const FocusAssertionState&) const = default;
};

class FocusAssertionsReader {
public:
    static QString fileName() { return QStringLiteral("Assertions.json"); }

    explicit FocusAssertionsReader(std::optional<QString> path) : path_(std::move(path)) { }

    const std::optional<QString>& path() const { return path_; }
    FocusAssertionState readState() const;

    static FocusAssertionState stateOf(const QByteArray& contents);

private:
    std::optional<QString> path_;
};

} // namespace larkspire
