/*
 * Extracts the text of an RTF document in a single pass. run() walks the bytes, keeps a stack of
 * group states and sends backslash sequences to controlSequence(), which sorts them into symbols
 * and words. Text arrives as code page bytes through byte() or as UTF-16 units through
 * character(); both drop what lies in a hidden group. Bytes are collected first and decoded by
 * flushBytes(), which must run before anything else is appended or the code page changes.
 */
#include "RichTextFormatReader.h"

#include <QSet>
#include <QStringDecoder>

#include <array>
#include <memory>
#include <vector>

namespace larkspire {

namespace {

// Windows-1252 from 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> windows1252High {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Destinations whose text is not part of the document's own text.
const QSet<QByteArray>& hiddenDestinations()
{
    // Matched exactly, case included. listtext and pntext hold the ready-made bullet or number of
    // a list item, so these do not appear in the result.
    static const QSet<QByteArray> names {"fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "objdata",
        "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "fldinst",
        "themedata", "colorschememapping", "latentstyles", "datastore", "listtable", "listoverridetable", "rsidtbl",
        "generator", "xmlnstbl", "filetbl", "revtbl", "userprops", "nonshppict", "bkmkstart", "bkmkend", "xe", "tc",
        "annotation", "atnid", "atnauthor", "mmathPr", "pgdsctbl", "wgrffmtfilter", "listtext", "pntext"};
    return names;
}

// Copied when a group opens and discarded when it closes, so a change made inside a group reaches
// its inner groups but ends with it.
struct GroupState {
    bool hidden = false;
    // How many characters stand in for each \u character in readers that lack Unicode.
    int unicodeFallbackLength = 1;
};

class Parser {
public:
    explicit Parser(const QByteArray& document) : input_(document) { }

    std::optional<QString> run()
    {
        // The check also guarantees that the first byte opens a group, on which state() relies.
        if (!input_.startsWith("{\\rtf")) {
            return std::nullopt;
        }
        while (position_ < input_.size()) {
            const char next = input_[position_++];
            if (next == '{') {
                // Bounds the stack for deeply nested input; the whole document is then given up,
                // not just the inner group.
                if (groups_.size() >= std::size_t(RichTextFormatReader::maximumDepth)) {
                    return std::nullopt;
                }
                groups_.push_back(groups_.empty() ? GroupState {} : groups_.back());
            } else if (next == '}') {
                if (groups_.empty()) {
                    return std::nullopt;
                }
                groups_.pop_back();
                if (groups_.empty()) {
                    // Whatever follows the outermost group is ignored. A document that ends before
                    // this point still returns the text read so far.
                    break;
                }
            } else if (next == '\\') {
                // Raw line breaks in the source are mere layout and are passed over; breaks in the
                // text come from control words or an escaped line break.
                controlSequence();
            } else if (next != '\r' && next != '\n') {
                byte(next);
            }
        }
        // Text at the very end may still be waiting as bytes.
        flushBytes();
        return text_;
    }

private:
    // The document is one group, and reading stops where it closes, so there is always a group here.
    GroupState& state() { return groups_.back(); }

    void controlSequence()
    {
        if (position_ >= input_.size()) {
            return;
        }
        const char next = input_[position_];
        if (!isLetter(next)) {
            ++position_;
            controlSymbol(next);
            return;
        }
        const qsizetype start = position_;
        // Both this run and the number below are bounded, and every step checks the end of the
        // input, which may stop in the middle of a word.
        while (position_ < input_.size() && isLetter(input_[position_]) && position_ - start < 32) {
            ++position_;
        }
        const QByteArray word = input_.mid(start, position_ - start);
        std::optional<int> parameter;
        const qsizetype numberStart = position_;
        if (position_ < input_.size() && input_[position_] == '-') {
            ++position_;
        }
        while (position_ < input_.size() && isDigit(input_[position_]) && position_ - numberStart < 10) {
            ++position_;
        }
        // A lone minus or a number too large for int leaves the parameter unset, and words that
        // need one are then ignored.
        if (position_ > numberStart) {
            bool ok = false;
            const int value = input_.mid(numberStart, position_ - numberStart).toInt(&ok);
            if (ok) {
                parameter = value;
            }
        }
        if (position_ < input_.size() && input_[position_] == ' ') {
            ++position_;
        }
        controlWord(word, parameter);
    }

    void controlSymbol(char symbol)
    {
        switch (symbol) {
        case '\'':
            if (position_ + 2 <= input_.size()) {
                bool ok = false;
                const int value = input_.mid(position_, 2).toInt(&ok, 16);
                position_ += 2;
                if (ok) {
                    // Goes through byte() since the value is in the document's code page and may
                    // be one part of a multi-byte character.
                    byte(char(value));
                }
            }
            return;
        case '*':
            // Marks a destination that readers may ignore. It is hidden whatever word follows, up
            // to the end of the group.
            state().hidden = true;
            return;
        case '~':
            character(u'\u00A0');
            return;
        case '_':
            character(u'\u2011');
            return;
        case '\r':
        case '\n':
            // A backslash before a line break means a new paragraph. With CR LF, the LF left over
            // is skipped by run(), so one break results.
            character(u'\n');
            return;
        case '\\':
        case '{':
        case '}':
            byte(symbol);
            return;
        default:
            // The optional hyphen and formula marks stand for nothing.
            return;
        }
    }

    void controlWord(const QByteArray& word, std::optional<int> parameter)
    {
        // The count is clamped to the remaining input, and a missing or negative one counts as 0.
        // The jump is needed in hidden groups too: a brace among the raw bytes would upset the
        // group stack.
        if (word == "bin") {
            // Raw bytes follow; they are never text.
            position_ = std::min(input_.size(), position_ + qsizetype(std::max(0, parameter.value_or(0))));
        } else if (hiddenDestinations().contains(word)) {
            state().hidden = true;
        } else if (word == "ansicpg" && parameter) {
            setCodePage(*parameter);
        } else if (word == "uc" && parameter) {
            state().unicodeFallbackLength = std::max(0, *parameter);
        } else if (word == "u" && parameter) {
            character(char16_t(*parameter < 0 ? *parameter + 65536 : *parameter));
            skipFallback();
        } else if (word == "par" || word == "line" || word == "sect" || word == "page" || word == "row") {
            character(u'\n');
        } else if (word == "tab" || word == "cell") {
            character(u'\t');
        } else if (word == "emdash") {
            character(u'\u2014');
        } else if (word == "endash") {
            character(u'\u2013');
        } else if (word == "lquote") {
            character(u'\u2018');
        } else if (word == "rquote") {
            character(u'\u2019');
        } else if (word == "ldblquote") {
            character(u'\u201C');
        } else if (word == "rdblquote") {
            character(u'\u201D');
        } else if (word == "bullet") {
            character(u'\u2022');
        }
    }

    // Skips the characters that stand in for a \u character: plain bytes,
    // \'hh escapes and control symbols each count as one.
    void skipFallback()
    {
        for (int skipped = 0; skipped < state().unicodeFallbackLength && position_ < input_.size(); ++skipped) {
            const char next = input_[position_];
            // A brace ends the fallback early and is left unread, so that run() can keep its stack
            // balanced. An escaped brace begins with a backslash and is counted below.
            if (next == '{' || next == '}') {
                return;
            }
            ++position_;
            if (next == '\\' && position_ < input_.size()) {
                const char escaped = input_[position_++];
                if (escaped == '\'') {
                    position_ = std::min(input_.size(), position_ + 2);
                } else if (isLetter(escaped)) {
                    // A control word stands for one character too.
                    while (position_ < input_.size()
                        && (isLetter(input_[position_]) || isDigit(input_[position_]) || input_[position_] == '-')) {
                        ++position_;
                    }
                    if (position_ < input_.size() && input_[position_] == ' ') {
                        ++position_;
                    }
                }
            }
        }
    }

    void setCodePage(int codePage)
    {
        // Bytes collected so far belong to the old code page.
        flushBytes();
        // No decoder means Windows-1252. That holds for page 1252 itself and for a page whose
        // name, such as "windows-1251", Qt cannot resolve.
        decoder_.reset();
        if (codePage == 65001) {
            decoder_ = std::make_unique<QStringDecoder>(QStringDecoder::Utf8);
        } else if (codePage != 1252) {
            auto named = std::make_unique<QStringDecoder>(QByteArray("windows-" + QByteArray::number(codePage)));
            if (named->isValid()) {
                decoder_ = std::move(named);
            }
        }
    }

    void byte(char value)
    {
        if (!state().hidden) {
            // Held back, not decoded singly, because a character may span several bytes.
            pendingBytes_.append(value);
        }
    }

    void character(char16_t value)
    {
        if (!state().hidden) {
            // Keeps the order: bytes read before this character must reach the text before it.
            flushBytes();
            text_.append(QChar(value));
        }
    }

    void flushBytes()
    {
        if (pendingBytes_.isEmpty()) {
            return;
        }
        if (decoder_) {
            text_.append(decoder_->decode(pendingBytes_));
        } else {
            for (const char value : std::as_const(pendingBytes_)) {
                const auto unit = uchar(value);
                // Only 0x80 to 0x9F go through the table: 0x80 is entry 0 and 0x9F entry 31. Other
                // bytes equal their code point, so 0xE9 becomes U+00E9.
                text_.append(QChar(unit >= 0x80 && unit < 0xA0 ? windows1252High[unit - 0x80] : char16_t(unit)));
            }
        }
        pendingBytes_.clear();
    }

    static bool isLetter(char value) { return (value >= 'a' && value <= 'z') || (value >= 'A' && value <= 'Z'); }
    static bool isDigit(char value) { return value >= '0' && value <= '9'; }

    // Borrowed, so the document must outlive the parser; in plainText() the parser is a temporary
    // and ends first.
    const QByteArray& input_;
    qsizetype position_ = 0;
    std::vector<GroupState> groups_;
    std::unique_ptr<QStringDecoder> decoder_;
    QByteArray pendingBytes_;
    QString text_;
};

} // namespace

std::optional<QString> RichTextFormatReader::plainText(const QByteArray& document)
{
    return Parser(document).run();
}

} // namespace larkspire
