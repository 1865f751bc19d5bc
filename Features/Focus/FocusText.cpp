/*
 * Trims, folds and decodes text so that the Focus readers compare values in one form.
 */
#include "FocusText.h"

#include <QStringDecoder>

namespace larkspire {

QString FocusText::cleaned(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto isEdge = [](QChar c) { return c.isSpace() || c == u'\'' || c == u'"'; };
    // Text made only of quotes and blanks brings begin up to end, so the second loop does nothing
    // and the result is empty.
    while (begin < end && isEdge(text.at(begin))) {
        ++begin;
    }
    while (end > begin && isEdge(text.at(end - 1))) {
        --end;
    }
    return text.mid(begin, end - begin);
}

QString FocusText::folded(const QString& text)
{
    // Decomposition splits "É" into "E" and a combining accent; the loop drops the accent and case
    // folding leaves "e".
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString result;
    result.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing) {
            result.append(c);
        }
    }
    return result.toCaseFolded();
}

std::optional<QString> FocusText::utf8(QByteArrayView bytes)
{
    QString text;
    if (!decodeUtf8(bytes, text)) {
        return std::nullopt;
    }
    return text;
}

bool FocusText::decodeUtf8(QByteArrayView bytes, QString& text)
{
    // Stateless makes a sequence cut off at the end an error instead of being kept for a next
    // call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // UTF-8 never takes fewer bytes than UTF-16 takes code units.
    text.resize(bytes.size());
    const QChar* end = decoder.appendToBuffer(text.data(), bytes);
    // The two bytes of "é" fill one code unit, so the spare one is cut off.
    text.truncate(end - text.constData());
    return !decoder.hasError();
}

} // namespace larkspire
