/*
 * Turns stored version values into display text, with a fixed fallback for each value that does
 * not hold a string.
 */
#include "Features/GeneralSettings/ProgramVersion.h"

namespace larkspire {

namespace {

QString textOr(const QVariant& value, const char* fallback)
{
    // The type must be a string, not merely convertible to one: the number 87 gives the fallback,
    // while an empty string stays empty.
    return value.typeId() == QMetaType::QString ? value.toString() : QString::fromLatin1(fallback);
}

} // namespace

QString ProgramVersion::shortVersion(const QVariant& shortVersion)
{
    return textOr(shortVersion, "1.0.0");
}

QString ProgramVersion::withBuild(const QVariant& shortVersion, const QVariant& build)
{
    return ProgramVersion::shortVersion(shortVersion) + QStringLiteral(" (") + textOr(build, "1") + QLatin1Char(')');
}

} // namespace larkspire
