#pragma once

// One line of an agent log read as a JSON object, strictly (RFC 8259: the
// text must be one object and valid UTF-8; a repeated key keeps its last
// value, as Qt's reader does). Reading only records where each value lies in
// the line: a string is decoded when it is asked for, so the many fields a
// log line carries and nobody reads cost no copies. Values refer to the line
// and to the bytes it was read from, which must outlive them.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <vector>

namespace larkspire {

class AgentJsonLine;
class AgentJsonObject;
class AgentJsonArray;

class AgentJsonValue {
public:
    AgentJsonValue() = default;

    bool isUndefined() const { return line_ == nullptr; }
    bool isNull() const;
    bool isBool() const;
    bool isDouble() const;
    bool isString() const;
    bool isObject() const;
    bool isArray() const;
    // A string equal to `expected`, compared without decoding where it can be.
    bool isString(QStringView expected) const;

    bool toBool() const;
    double toDouble() const;
    QString toString() const;
    // Empty when the value is no object or no array.
    AgentJsonObject toObject() const;
    AgentJsonArray toArray() const;

private:
    friend class AgentJsonLine;
    friend class AgentJsonObject;
    friend class AgentJsonArray;
    AgentJsonValue(const AgentJsonLine* line, qint32 node) : line_(line), node_(node) { }

    const AgentJsonLine* line_ = nullptr;
    qint32 node_ = -1;
};

class AgentJsonObject {
public:
    struct Member {
        QString key;
        AgentJsonValue value;
    };

    AgentJsonObject() = default;

    // The last member with that key; undefined when there is none.
    AgentJsonValue value(QStringView key) const;
    bool contains(QStringView key) const { return !value(key).isUndefined(); }
    // Every key once, with its last value, in the order the keys first appear.
    QList<Member> members() const;

private:
    friend class AgentJsonLine;
    friend class AgentJsonValue;
    AgentJsonObject(const AgentJsonLine* line, qint32 node) : line_(line), node_(node) { }

    const AgentJsonLine* line_ = nullptr;
    qint32 node_ = -1;
};

class AgentJsonArray {
public:
    class Iterator {
    public:
        AgentJsonValue operator*() const { return {line_, node_}; }
        Iterator& operator++();
        bool operator==(const Iterator& other) const { return node_ == other.node_; }

    private:
        friend class AgentJsonArray;
        Iterator(const AgentJsonLine* line, qint32 node) : line_(line), node_(node) { }
        const AgentJsonLine* line_;
        qint32 node_;
    };

    AgentJsonArray() = default;

    qsizetype size() const;
    Iterator begin() const;
    Iterator end() const { return {line_, -1}; }

private:
    friend class AgentJsonValue;
    AgentJsonArray(const AgentJsonLine* line, qint32 node) : line_(line), node_(node) { }

    const AgentJsonLine* line_ = nullptr;
    qint32 node_ = -1;
};

class AgentJsonLine {
public:
    // Nesting deeper than this is refused, as Qt's reader refuses it.
    static constexpr int depthLimit = 1024;
    // A line of more values is refused: far more than any agent writes on one
    // line, and the nodes of a line of numbers would outgrow the line many times.
    static constexpr qsizetype valueLimit = 65536;

    // Whether `bytes` hold more than `limit` JSON values, told by a scan that
    // decodes nothing: for readers that decode with Qt, whose values cost the
    // same many times their text.
    static bool holdsMoreValuesThan(QByteArrayView bytes, qsizetype limit);

    AgentJsonLine() = default;
    // Values point to the line they came from: those taken before a move are not used after it.
    AgentJsonLine(const AgentJsonLine&) = delete;
    AgentJsonLine& operator=(const AgentJsonLine&) = delete;
    AgentJsonLine(AgentJsonLine&&) = default;
    AgentJsonLine& operator=(AgentJsonLine&&) = default;

    // True when `bytes` hold exactly one JSON object; the bytes are shared, not copied.
    bool read(const QByteArray& bytes);
    // The object read last; empty when the read failed.
    AgentJsonObject root() const { return nodes_.empty() ? AgentJsonObject() : AgentJsonObject(this, 0); }

private:
    friend class AgentJsonValue;
    friend class AgentJsonObject;
    friend class AgentJsonArray;
    class Reader;

    enum class Kind : quint8 { null, boolean, number, string, object, array };
    struct Node {
        Kind kind = Kind::null;
        bool isEscaped = false;
        bool isKeyEscaped = false;
        bool isTrue = false;
        // The next member or element of the same parent; -1 after the last.
        qint32 next = -1;
        qint32 size = 0;
        // A string's bytes between its quotes, and the member's key.
        qint32 begin = 0;
        qint32 end = 0;
        qint32 keyBegin = 0;
        qint32 keyEnd = 0;
        double number = 0;
    };

    QString text(qint32 begin, qint32 end, bool isEscaped) const;
    bool textIs(qint32 begin, qint32 end, bool isEscaped, QStringView expected) const;
    bool sameKey(const Node& a, const Node& b) const;

    QByteArray bytes_;
    std::vector<Node> nodes_;
};

} // namespace larkspire
