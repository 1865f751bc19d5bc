/*
 * Parses one JSON object into a flat list of nodes and answers lookups from that list. The reader
 * walks the bytes once, checking them as it goes, and stores strings and keys as byte offsets;
 * text is decoded only when it is asked for. A container's first child is the node right after it,
 * and further children are reached through `next`. Values, objects, arrays and iterators are just
 * a pointer to the line and a node index, so they must not be used after the line is gone or has
 * read other bytes.
 */
#include "AgentJsonLine.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

namespace larkspire {

namespace {

bool agentJsonIsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool agentJsonIsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The code unit of the four hex digits at `digits`; none unless all four are hex digits.
std::optional<char16_t> agentJsonCodeUnit(const char* digits)
{
    unsigned value = 0;
    // from_chars stops at the first character that is no hex digit, so "00e9" gives 0xE9, while
    // "12G4" stops after two and is refused by the check on `stop`.
    const auto [stop, error] = std::from_chars(digits, digits + 4, value, 16);
    if (error != std::errc() || stop != digits + 4) {
        return std::nullopt;
    }
    return char16_t(value);
}

// Continuation bytes of UTF-8 have 10 as their top two bits, that is 0x80 to 0xBF.
bool agentJsonIsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

} // namespace

// A recursive descent over the bytes; each value becomes one node, children
// right after their parent and chained by `next`.
class AgentJsonLine::Reader {
public:
    // Keeps pointers into `bytes` and a reference to `nodes`, so both must outlive the reader and
    // `bytes` must not change meanwhile.
    Reader(const QByteArray& bytes, std::vector<Node>& nodes)
        : start_(bytes.constData()), at_(start_), end_(start_ + bytes.size()), nodes_(nodes)
    {
    }

    // The outermost value must be an object, and only white space may surround it: "[1]" and "{}
    // x" are both refused.
    bool document()
    {
        skipSpace();
        if (at_ == end_ || *at_ != '{' || !value(0)) {
            return false;
        }
        skipSpace();
        return at_ == end_;
    }

private:
    void skipSpace()
    {
        while (at_ != end_ && agentJsonIsSpace(*at_)) {
            ++at_;
        }
    }

    // Gives an index and not a reference, because a later push may move the whole vector.
    qint32 push(Kind kind)
    {
        nodes_.push_back(Node {kind});
        return qint32(nodes_.size() - 1);
    }

    // Fits 32 bits because read() refuses longer input before a reader is made.
    qint32 offset() const { return qint32(at_ - start_); }

    bool value(int depth)
    {
        // Checked ahead of each push, so the list never grows past valueLimit nodes. Keys take no
        // node of their own; they are stored in the node of their value.
        if (at_ == end_ || qsizetype(nodes_.size()) >= valueLimit) {
            return false;
        }
        switch (*at_) {
        case '{':
            return container(Kind::object, '}', depth + 1);
        case '[':
            return container(Kind::array, ']', depth + 1);
        case '"': {
            const qint32 node = push(Kind::string);
            qint32 begin = 0;
            qint32 end = 0;
            bool isEscaped = false;
            if (!string(begin, end, isEscaped)) {
                return false;
            }
            // The offsets leave out the quotes: a string "ab" whose opening quote is at byte 5 has
            // begin 6 and end 8.
            nodes_[std::size_t(node)].begin = begin;
            nodes_[std::size_t(node)].end = end;
            nodes_[std::size_t(node)].isEscaped = isEscaped;
            return true;
        }
        case 't':
            nodes_[std::size_t(push(Kind::boolean))].isTrue = true;
            return literal("true");
        case 'f':
            push(Kind::boolean);
            return literal("false");
        case 'n':
            push(Kind::null);
            return literal("null");
        default:
            // Anything else has to be a number, so a stray character, such as the bracket in
            // "[1,]", is refused there.
            return number();
        }
    }

    // The length is compared first so that a word cut off by the end of input is not read past it.
    // For "trues" this succeeds, and the caller then refuses the leftover "s".
    bool literal(std::string_view word)
    {
        if (std::size_t(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        return true;
    }

    bool container(Kind kind, char close, int depth)
    {
        // The outermost object has depth 1. The limit bounds the recursion between value() and
        // container(), and with it the use of the stack.
        if (depth > depthLimit) {
            return false;
        }
        const qint32 node = push(kind);
        ++at_;
        skipSpace();
        // An empty container is settled here, so that inside the loop an element must follow; this
        // is what rules out a comma before the closing bracket.
        if (at_ != end_ && *at_ == close) {
            ++at_;
            return true;
        }
        qint32 previous = -1;
        for (;;) {
            skipSpace();
            qint32 keyBegin = 0;
            qint32 keyEnd = 0;
            bool isKeyEscaped = false;
            if (kind == Kind::object) {
                if (at_ == end_ || *at_ != '"' || !string(keyBegin, keyEnd, isKeyEscaped)) {
                    return false;
                }
                skipSpace();
                if (at_ == end_ || *at_ != ':') {
                    return false;
                }
                ++at_;
                skipSpace();
            }
            // value() pushes the child's own node before those of its descendants, so the child
            // will be at the present end of the list. In {"a":[1,2],"b":3} the object is node 0,
            // the array 1, its elements 2 and 3, and "b" is 4; node 1 then gets 4 as its `next`.
            const auto child = qint32(nodes_.size());
            if (!value(depth)) {
                return false;
            }
            // Fetched only after value() has returned, since the pushes inside it can move the
            // nodes and would leave an earlier reference dangling.
            Node& added = nodes_[std::size_t(child)];
            added.keyBegin = keyBegin;
            added.keyEnd = keyEnd;
            added.isKeyEscaped = isKeyEscaped;
            if (previous >= 0) {
                nodes_[std::size_t(previous)].next = child;
            }
            previous = child;
            // Counts direct children only, with repeated keys counted each time. Lookups rely on
            // it to tell whether a first child exists.
            ++nodes_[std::size_t(node)].size;
            skipSpace();
            if (at_ == end_) {
                return false;
            }
            if (*at_ == close) {
                ++at_;
                return true;
            }
            if (*at_ != ',') {
                return false;
            }
            ++at_;
        }
    }

    // At an opening quote: finds the closing one, checking escapes and UTF-8 on the way.
    bool string(qint32& begin, qint32& end, bool& isEscaped)
    {
        ++at_;
        begin = offset();
        while (at_ != end_) {
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                end = offset();
                ++at_;
                return true;
            }
            if (c == '\\') {
                isEscaped = true;
                if (!escape()) {
                    return false;
                }
            } else if (c < 0x20) {
                return false;
            } else if (c < 0x80) {
                ++at_;
            } else if (!multiByte(c)) {
                return false;
            }
        }
        return false;
    }

    // Starts at the backslash and ends after the whole escape. text() relies on this check when it
    // reads the characters after a backslash without looking for the end.
    bool escape()
    {
        ++at_;
        if (at_ == end_) {
            return false;
        }
        switch (*at_) {
        case '"':
        case '\\':
        case '/':
        case 'b':
        case 'f':
        case 'n':
        case 'r':
        case 't':
            ++at_;
            return true;
        case 'u':
            // Five bytes are needed, the "u" and its four digits. Surrogates are not paired up
            // here; each escape is taken as one code unit.
            if (end_ - at_ < 5) {
                return false;
            }
            if (!agentJsonCodeUnit(at_ + 1)) {
                return false;
            }
            at_ += 5;
            return true;
        default:
            return false;
        }
    }

    // One UTF-8 sequence of two to four bytes: no overlong forms, no surrogates, nothing past U+10FFFF.
    bool multiByte(unsigned char lead)
    {
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII
        // characters. Only the second byte ever has a narrower range than other continuation
        // bytes.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // After 0xE0 a second byte below 0xA0 would encode something that fits in two bytes;
            // after 0xED one above 0x9F would encode a surrogate.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // After 0xF0 a second byte below 0x90 would encode something that fits in three bytes;
            // after 0xF4 one above 0x8F would pass U+10FFFF.
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (end_ - at_ < length) {
            return false;
        }
        const auto second = static_cast<unsigned char>(at_[1]);
        if (second < low || second > high) {
            return false;
        }
        for (int i = 2; i < length; ++i) {
            if (!agentJsonIsContinuation(static_cast<unsigned char>(at_[i]))) {
                return false;
            }
        }
        at_ += length;
        return true;
    }

    // Scans by JSON's own grammar first and converts afterwards, as from_chars alone would also
    // take forms JSON forbids, such as "1." or "inf".
    bool number()
    {
        const char* begin = at_;
        if (at_ != end_ && *at_ == '-') {
            ++at_;
        }
        if (at_ == end_ || !agentJsonIsDigit(*at_)) {
            return false;
        }
        // A leading zero ends the whole part, so of "012" only "0" is read and the caller refuses
        // the "1" that follows.
        if (*at_ == '0') {
            ++at_;
        } else {
            while (at_ != end_ && agentJsonIsDigit(*at_)) {
                ++at_;
            }
        }
        if (at_ != end_ && *at_ == '.') {
            ++at_;
            if (!digits()) {
                return false;
            }
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            ++at_;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) {
                ++at_;
            }
            if (!digits()) {
                return false;
            }
        }
        double result = 0;
        // Out of a double's range either way is refused, as Qt refuses it.
        const auto [stop, error] = std::from_chars(begin, at_, result);
        if (stop != at_ || error != std::errc()) {
            return false;
        }
        nodes_[std::size_t(push(Kind::number))].number = result;
        return true;
    }

    // At least one digit is required, which refuses "1." and "1e+".
    bool digits()
    {
        const char* first = at_;
        while (at_ != end_ && agentJsonIsDigit(*at_)) {
            ++at_;
        }
        return at_ != first;
    }

    const char* start_;
    const char* at_;
    const char* end_;
    std::vector<Node>& nodes_;
};

// A quick count without parsing, for turning away oversized lines early. {"a":[1,2]} counts 1,
// then 2 and 3 for the two brackets and 4 for the comma, which is exact. An empty container counts
// one too many, so valid JSON is never counted too low.
bool AgentJsonLine::holdsMoreValuesThan(QByteArrayView bytes, qsizetype limit)
{
    // Every value but the first follows a comma or opens a container's first element.
    qsizetype values = 1;
    bool inString = false;
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        const char c = bytes[at];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that \" does not end the string. At the end of
                // the bytes this may step past them, which the loop condition catches.
                ++at;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if ((c == ',' || c == '[' || c == '{') && ++values > limit) {
            return true;
        }
    }
    return false;
}

bool AgentJsonLine::read(const QByteArray& bytes)
{
    // The bytes are kept first because the nodes hold offsets into them, and the reader must run
    // over this copy.
    bytes_ = bytes;
    nodes_.clear();
    if (bytes.size() >= std::numeric_limits<qint32>::max() || !Reader(bytes_, nodes_).document()) {
        // A failed parse leaves the nodes read so far, so they are dropped rather than left as
        // half a document.
        nodes_.clear();
        return false;
    }
    return true;
}

QString AgentJsonLine::text(qint32 begin, qint32 end, bool isEscaped) const
{
    const char* data = bytes_.constData();
    if (!isEscaped) {
        return QString::fromUtf8(data + begin, end - begin);
    }
    QString result;
    // Enough for the whole text, since neither UTF-8 nor an escape takes fewer bytes than the code
    // units it yields.
    result.reserve(end - begin);
    qint32 run = begin;
    for (qint32 i = begin; i < end; ++i) {
        if (data[i] != '\\') {
            continue;
        }
        // Copies the plain bytes since the last escape in one go. Cutting at a backslash cannot
        // split a character, as all bytes of a multi-byte sequence are 0x80 or above.
        result += QString::fromUtf8(data + run, i - run);
        const char kind = data[++i];
        switch (kind) {
        case 'b':
            result += u'\b';
            break;
        case 'f':
            result += u'\f';
            break;
        case 'n':
            result += u'\n';
            break;
        case 'r':
            result += u'\r';
            break;
        case 't':
            result += u'\t';
            break;
        case 'u':
            result += QChar(agentJsonCodeUnit(data + i + 1).value_or(u'\uFFFD'));
            // Moves to the last hex digit; the loop's own step then goes past it.
            i += 4;
            break;
        default:
            // The quote, the backslash and the slash stand for themselves.
            result += QLatin1Char(kind);
        }
        run = i + 1;
    }
    result += QString::fromUtf8(data + run, end - run);
    return result;
}

// Compares without building a string in the common case of plain ASCII of equal length. Text with
// escapes or other characters is decoded first, since its bytes do not line up with code units.
bool AgentJsonLine::textIs(qint32 begin, qint32 end, bool isEscaped, QStringView expected) const
{
    const qint32 length = end - begin;
    if (!isEscaped && length == expected.size()) {
        const char* data = bytes_.constData() + begin;
        for (qint32 i = 0; i < length; ++i) {
            const auto byte = static_cast<unsigned char>(data[i]);
            if (byte >= 0x80) {
                return text(begin, end, false) == expected;
            }
            if (byte != expected[i].unicode()) {
                return false;
            }
        }
        return true;
    }
    // UTF-8 never takes fewer bytes than UTF-16 takes code units.
    if (!isEscaped && length < expected.size()) {
        return false;
    }
    return text(begin, end, isEscaped) == expected;
}

bool AgentJsonLine::sameKey(const Node& a, const Node& b) const
{
    if (!a.isKeyEscaped && !b.isKeyEscaped) {
        return QByteArrayView(bytes_.constData() + a.keyBegin, a.keyEnd - a.keyBegin)
            == QByteArrayView(bytes_.constData() + b.keyBegin, b.keyEnd - b.keyBegin);
    }
    return text(a.keyBegin, a.keyEnd, a.isKeyEscaped) == text(b.keyBegin, b.keyEnd, b.isKeyEscaped);
}

// Values

bool AgentJsonValue::isNull() const
{
    // A value with no line behind it is an absent one, for which all these checks are false. A
    // missing key is thereby told apart from a key that holds null.
    return line_ != nullptr && line_->nodes_[std::size_t(node_)].kind == AgentJsonLine::Kind::null;
}

bool AgentJsonValue::isBool() const
{
    return line_ != nullptr && line_->nodes_[std::size_t(node_)].kind == AgentJsonLine::Kind::boolean;
}

bool AgentJsonValue::isDouble() const
{
    return line_ != nullptr && line_->nodes_[std::size_t(node_)].kind == AgentJsonLine::Kind::number;
}

bool AgentJsonValue::isString() const
{
    return line_ != nullptr && line_->nodes_[std::size_t(node_)].kind == AgentJsonLine::Kind::string;
}

bool AgentJsonValue::isObject() const
{
    return line_ != nullptr && line_->nodes_[std::size_t(node_)].kind == AgentJsonLine::Kind::object;
}

bool AgentJsonValue::isArray() const
{
    return line_ != nullptr && line_->nodes_[std::size_t(node_)].kind == AgentJsonLine::Kind::array;
}

bool AgentJsonValue::toBool() const
{
    return isBool() && line_->nodes_[std::size_t(node_)].isTrue;
}

double AgentJsonValue::toDouble() const
{
    // A value of another type gives 0, so a caller that must tell it from a real 0 asks isDouble()
    // first.
    return isDouble() ? line_->nodes_[std::size_t(node_)].number : 0;
}

QString AgentJsonValue::toString() const
{
    if (!isString()) {
        return {};
    }
    const AgentJsonLine::Node& node = line_->nodes_[std::size_t(node_)];
    return line_->text(node.begin, node.end, node.isEscaped);
}

bool AgentJsonValue::isString(QStringView expected) const
{
    if (!isString()) {
        return false;
    }
    const AgentJsonLine::Node& node = line_->nodes_[std::size_t(node_)];
    return line_->textIs(node.begin, node.end, node.isEscaped, expected);
}

AgentJsonObject AgentJsonValue::toObject() const
{
    // A value of another type gives an object without a line, in which each lookup finds nothing.
    return isObject() ? AgentJsonObject(line_, node_) : AgentJsonObject();
}

AgentJsonArray AgentJsonValue::toArray() const
{
    return isArray() ? AgentJsonArray(line_, node_) : AgentJsonArray();
}

// Objects and arrays

AgentJsonValue AgentJsonObject::value(QStringView key) const
{
    if (line_ == nullptr) {
        return {};
    }
    const auto& nodes = line_->nodes_;
    qint32 found = -1;
    // The size has to be checked because the node after an empty object belongs to something else,
    // or lies past the end of the list.
    qint32 member = nodes[std::size_t(node_)].size > 0 ? node_ + 1 : -1;
    for (; member >= 0; member = nodes[std::size_t(member)].next) {
        const AgentJsonLine::Node& node = nodes[std::size_t(member)];
        if (line_->textIs(node.keyBegin, node.keyEnd, node.isKeyEscaped, key)) {
            // The search goes on after a match so that the last of several equal keys wins:
            // {"a":1,"a":2} gives 2 for "a".
            found = member;
        }
    }
    return found < 0 ? AgentJsonValue() : AgentJsonValue(line_, found);
}

// A repeated key keeps its first position but takes its last value, in line with value():
// {"a":1,"b":2,"a":3} gives a=3, then b=2. Each key is compared with the distinct ones before it,
// so the cost grows with the square of their number.
QList<AgentJsonObject::Member> AgentJsonObject::members() const
{
    QList<Member> result;
    if (line_ == nullptr) {
        return result;
    }
    const auto& nodes = line_->nodes_;
    std::vector<qint32> firsts;
    qint32 member = nodes[std::size_t(node_)].size > 0 ? node_ + 1 : -1;
    for (; member >= 0; member = nodes[std::size_t(member)].next) {
        const AgentJsonLine::Node& node = nodes[std::size_t(member)];
        const auto earlier = std::find_if(firsts.cbegin(), firsts.cend(),
            [&](qint32 first) { return line_->sameKey(nodes[std::size_t(first)], node); });
        if (earlier != firsts.cend()) {
            // `firsts` and `result` grow together, so a position in one is the same position in
            // the other.
            result[earlier - firsts.cbegin()].value = AgentJsonValue(line_, member);
            continue;
        }
        firsts.push_back(member);
        result.append({line_->text(node.keyBegin, node.keyEnd, node.isKeyEscaped), AgentJsonValue(line_, member)});
    }
    return result;
}

qsizetype AgentJsonArray::size() const
{
    return line_ == nullptr ? 0 : line_->nodes_[std::size_t(node_)].size;
}

AgentJsonArray::Iterator AgentJsonArray::begin() const
{
    // An index of -1 marks the end, so an empty or absent array has nothing to step through.
    return {line_, size() > 0 ? node_ + 1 : -1};
}

// Follows the sibling link, which skips over whatever is nested inside the present element. It
// must not be called at the end, where there is no node to read.
AgentJsonArray::Iterator& AgentJsonArray::Iterator::operator++()
{
    node_ = line_->nodes_[std::size_t(node_)].next;
    return *this;
}

} // namespace larkspire
