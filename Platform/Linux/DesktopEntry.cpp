/*
 * Reads a desktop entry into plain fields and splits its Exec value into an argument list. Escapes
 * are undone in two passes: parse() handles those of values in general, and execArguments() later
 * handles quoting and field codes. For example, the file text "\\$5" in quotes becomes "\$5" after
 * the first pass and the argument $5 after the second. Loading is bounded in size, and a file that
 * cannot be read gives no entry, like one without the main group.
 */
#include "Platform/Linux/DesktopEntry.h"

#include "Foundation/BoundedFileReader.h"

namespace larkspire {

namespace {

// 1 MiB (1,048,576), the limit handed to the bounded reader.
constexpr qint64 maximumFileSize = 1 << 20;

QString unescapeValue(const QString& raw)
{
    QString value;
    value.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        // A lone backslash at the very end has nothing to escape and is kept as it is.
        if (c != u'\\' || i + 1 == raw.size()) {
            value.append(c);
            continue;
        }
        // The pair is consumed together, so an escaped backslash followed by n stays a backslash
        // and an n instead of becoming a line break.
        const QChar next = raw.at(++i);
        switch (next.unicode()) {
        case 's':
            value.append(u' ');
            break;
        case 'n':
            value.append(u'\n');
            break;
        case 't':
            value.append(u'\t');
            break;
        case 'r':
            value.append(u'\r');
            break;
        case '\\':
            value.append(u'\\');
            break;
        default:
            // Not a value escape: left for the Exec quoting rules.
            value.append(u'\\');
            value.append(next);
            break;
        }
    }
    return value;
}

// Just the lower-case word counts; "True" and "1" are false.
bool isTrue(const QString& value)
{
    return value.trimmed() == QLatin1String("true");
}

// Removes the field codes of one argument; false when it held only a field code
// that expands to nothing here (files, URLs, icon, name, location).
QString withoutFieldCodes(const QString& argument, bool& onlyFieldCode)
{
    QString result;
    bool sawFieldCode = false;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        const QChar c = argument.at(i);
        // Any character after a percent sign is taken as a code and dropped, known or not:
        // "--file=%f" becomes "--file=" and "%U" becomes nothing. A percent sign at the very end
        // is kept.
        if (c == u'%' && i + 1 < argument.size()) {
            const QChar code = argument.at(++i);
            if (code == u'%') {
                result.append(u'%');
            } else {
                sawFieldCode = true;
            }
            continue;
        }
        result.append(c);
    }
    // An argument that was empty from the start, such as a quoted "", saw no code and is therefore
    // kept.
    onlyFieldCode = sawFieldCode && result.isEmpty();
    return result;
}

} // namespace

std::optional<DesktopEntry> DesktopEntry::parse(const QByteArray& contents)
{
    DesktopEntry entry;
    bool inEntryGroup = false;
    bool sawEntryGroup = false;
    for (const QByteArray& rawLine : contents.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        if (line.startsWith(u'[')) {
            // Any other header ends the group, so the Name or Exec of an action group cannot
            // overwrite the main one.
            inEntryGroup = line == QLatin1String("[Desktop Entry]");
            sawEntryGroup = sawEntryGroup || inEntryGroup;
            continue;
        }
        if (!inEntryGroup) {
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0) {
            continue;
        }
        const QString key = line.left(equals).trimmed();
        // Trimming comes before unescaping, so a leading space written as \s survives. A repeated
        // key overwrites the earlier value, and a localised key such as Name[de] matches none of
        // the names below.
        const QString value = unescapeValue(line.mid(equals + 1).trimmed());
        if (key == QLatin1String("Type")) {
            entry.type = value;
        } else if (key == QLatin1String("Name")) {
            entry.name = value;
        } else if (key == QLatin1String("Icon")) {
            entry.icon = value;
        } else if (key == QLatin1String("NoDisplay")) {
            entry.noDisplay = isTrue(value);
        } else if (key == QLatin1String("Exec")) {
            entry.exec = value;
        } else if (key == QLatin1String("StartupWMClass")) {
            entry.startupWmClass = value;
        } else if (key == QLatin1String("Hidden")) {
            entry.hidden = isTrue(value);
        } else if (key == QLatin1String("DBusActivatable")) {
            entry.dbusActivatable = isTrue(value);
        }
    }
    if (!sawEntryGroup) {
        return std::nullopt;
    }
    return entry;
}

std::optional<DesktopEntry> DesktopEntry::load(const QString& path)
{
    const BoundedFileReader::Result file = BoundedFileReader::read(path, maximumFileSize);
    return file.isRead() ? parse(file.contents) : std::nullopt;
}

// Splits at unquoted blanks and strips field codes: app "a b" %U gives "app" and "a b". Returns no
// value when a quote is left open or no program name remains, so callers can rely on a non-empty
// first element.
std::optional<QStringList> DesktopEntry::execArguments(const QString& exec)
{
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    const auto finishArgument = [&] {
        if (!inArgument) {
            return;
        }
        // Quoting does not hide a percent sign: "%%" is one inside quotes too.
        bool onlyFieldCode = false;
        QString argument = withoutFieldCodes(current, onlyFieldCode);
        if (!onlyFieldCode) {
            arguments.append(argument);
        }
        current.clear();
        inArgument = false;
    };
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        // Inside quotes, blanks are ordinary text, and a backslash escapes just the double quote,
        // backtick, dollar sign and backslash; before anything else it is kept.
        if (quoted) {
            if (c == u'"') {
                quoted = false;
            } else if (c == u'\\' && i + 1 < exec.size() && QStringView(u"\"`$\\").contains(exec.at(i + 1))) {
                current.append(exec.at(++i));
            } else {
                current.append(c);
            }
            continue;
        }
        if (c == u' ' || c == u'\t' || c == u'\n') {
            finishArgument();
            continue;
        }
        // Set before the quote is looked at, so that "" counts as an argument although it adds no
        // characters.
        inArgument = true;
        if (c == u'"') {
            quoted = true;
        } else {
            current.append(c);
        }
    }
    if (quoted) {
        return std::nullopt;
    }
    // The last argument usually has no blank after it to finish it.
    finishArgument();
    if (arguments.isEmpty() || arguments.front().isEmpty()) {
        return std::nullopt;
    }
    return arguments;
}

} // namespace larkspire
