/*
 * Fetches a progress fraction from an extended attribute, asking for its size before its bytes,
 * and parses the text.
 */
#include "DownloadProgressAttribute.h"

#include "DownloadProgressEstimate.h"

#include <cmath>
#include <sys/xattr.h>

namespace larkspire {

std::optional<double> DownloadProgressAttribute::read(const QByteArray& encodedPath)
{
    const ssize_t size = ::getxattr(encodedPath.constData(), name, nullptr, 0);
    if (size <= 0) {
        return std::nullopt;
    }
    QByteArray value(size, '\0');
    // The attribute may have changed since its size was asked: a longer value makes this call fail
    // and gives none, a shorter one is cut to length below.
    const ssize_t read = ::getxattr(encodedPath.constData(), name, value.data(), static_cast<size_t>(size));
    if (read < 1) {
        return std::nullopt;
    }
    value.truncate(read);
    return parse(value);
}

std::optional<double> DownloadProgressAttribute::parse(const QByteArray& value)
{
    QString text = QString::fromUtf8(value).trimmed();
    text.replace(u',', u'.');
    bool ok = false;
    const double parsed = text.toDouble(&ok);
    if (!ok || !std::isfinite(parsed)) {
        return std::nullopt;
    }
    return DownloadProgressEstimate::clampedFraction(parsed);
}

} // namespace larkspire
