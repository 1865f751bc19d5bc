/*
 * Turns log lines, one at a time and in log order, into the state of a single session.
 * consumeClaude sorts a line by its type: a user prompt opens a turn and clears the previous one's
 * steps and files, an assistant message appends a step per tool call, a later tool result
 * completes the step with the same id and may record a file change, and an end reason finishes the
 * turn. The text helpers keep no session state; they derive titles, project names and step labels.
 */
#include "AgentSessionParser.h"

#include "AgentJson.h"
#include "AgentTimestamp.h"

#include "Foundation/PerceivedCharacters.h"

#include <QFileInfo>

#include <algorithm>

namespace larkspire {

namespace {

// Steps kept per session: the newest ones.
constexpr qsizetype agentParserStepLimit = 12;
// In perceived characters, the closing ellipsis included.
constexpr int agentTitleLimit = 80;

bool agentParserIsNewline(char32_t c)
{
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Horizontal whitespace: the space separators and the tab, not the newlines.
bool agentParserIsWhitespace(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

// The result points into text, which must outlive it; text of whitespace alone gives an empty
// view.
QStringView agentParserTrimmedView(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && agentParserIsWhitespace(text[start])) {
        ++start;
    }
    while (end > start && agentParserIsWhitespace(text[end - 1])) {
        --end;
    }
    return text.sliced(start, end - start);
}

QString agentParserTrimmed(const QString& text)
{
    return agentParserTrimmedView(text).toString();
}

// The first non-empty piece of `text` between breaks; every break character
// lies in the basic plane, so the text is walked by code units.
QString agentParserFirstLine(const QString& text, bool (*isBreak)(char32_t))
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isBreak(text[i].unicode())) {
            // An empty piece is passed over: in "\n\nfix" both breaks only move start, to 2, and
            // the rest, "fix", is returned after the loop.
            if (i > start) {
                return text.mid(start, i - start);
            }
            start = i + 1;
        }
    }
    return text.mid(start);
}

bool agentParserIsLineFeed(char32_t c)
{
    return c == 0x0A;
}

QString agentParserWithoutTrailingSlashes(QString path)
{
    while (path.size() > 1 && path.endsWith(u'/')) {
        path.chop(1);
    }
    return path;
}

QString agentParserLastComponent(const QString& path)
{
    const QString trimmed = agentParserWithoutTrailingSlashes(path);
    if (trimmed == u"/") {
        return trimmed;
    }
    return trimmed.mid(trimmed.lastIndexOf(u'/') + 1);
}

QString agentParserRemovingLastComponent(const QString& path)
{
    const QString trimmed = agentParserWithoutTrailingSlashes(path);
    const qsizetype slash = trimmed.lastIndexOf(u'/');
    if (slash < 0) {
        return {};
    }
    // "/a" leads to "/", and "/" to itself; a caller that climbs must stop there.
    return slash == 0 ? QStringLiteral("/") : trimmed.left(slash);
}

// Recognises a shell assignment before a command: "CI=1" passes, while "=1" has no name and
// "--jobs=4" fails on its dashes.
bool agentParserIsAssignment(QStringView word)
{
    const qsizetype equals = word.indexOf(u'=');
    if (equals <= 0) {
        return false;
    }
    return std::all_of(
        word.cbegin(), word.cbegin() + equals, [](QChar c) { return c.isLetterOrNumber() || c == u'_'; });
}

QString agentParserFileName(const AgentJsonObject& input)
{
    if (const auto path = AgentJson::string(input, u"file_path")) {
        return agentParserLastComponent(*path);
    }
    if (const auto path = AgentJson::string(input, u"notebook_path")) {
        return agentParserLastComponent(*path);
    }
    return QStringLiteral("a file");
}

} // namespace

AgentSessionParser::AgentSessionParser(const QString& path, AIUsageTool tool)
    : session_(AgentSession::fresh(path, tool))
{
}

// Session operations

void AgentSessionParser::beginTurn(std::optional<AgentDate> at)
{
    session_.phase = AgentPhase::working;
    if (at) {
        session_.turnStartedAt = at;
    }
    session_.finishedAt.reset();
    // Only the turn's own data goes; title, project and limits belong to the whole session.
    session_.steps.clear();
    session_.files.clear();
    session_.status.reset();
}

void AgentSessionParser::finish(std::optional<AgentDate> at)
{
    session_.phase = AgentPhase::finished;
    // A line without a time falls back to the newest activity seen.
    session_.finishedAt = at ? *at : session_.lastActivityAt;
    session_.status.reset();
    // Steps whose result never came are closed too, so activeStep() finds none in a finished
    // session.
    for (AgentStep& step : session_.steps) {
        step.isComplete = true;
    }
}

void AgentSessionParser::completeStep(const QString& id)
{
    const auto step
        = std::find_if(session_.steps.begin(), session_.steps.end(), [&id](const AgentStep& s) { return s.id == id; });
    // A result may name a step already trimmed away or logged before the reading began; it is then
    // ignored.
    if (step != session_.steps.end()) {
        step->isComplete = true;
    }
}

void AgentSessionParser::append(const AgentStep& step)
{
    const auto existing = std::find_if(
        session_.steps.begin(), session_.steps.end(), [&step](const AgentStep& s) { return s.id == step.id; });
    // A repeated id replaces its step in place, so the order stays and no duplicate arises.
    if (existing != session_.steps.end()) {
        *existing = step;
    } else {
        session_.steps.append(step);
    }
    // Drops from the front: a thirteenth step pushes out the first.
    if (session_.steps.size() > agentParserStepLimit) {
        session_.steps.remove(0, session_.steps.size() - agentParserStepLimit);
    }
}

void AgentSessionParser::recordChange(const QString& path, qint64 added, qint64 removed)
{
    if (added < 1 && removed < 1) {
        return;
    }
    for (AgentFileChange& change : session_.files) {
        if (change.path == path) {
            // Summed as unsigned, where two values up to 2^63-1 cannot overflow, then capped at
            // the largest qint64.
            change.added = qint64(std::min<quint64>(quint64(change.added) + quint64(std::max<qint64>(added, 0)),
                quint64(std::numeric_limits<qint64>::max())));
            change.removed = qint64(std::min<quint64>(quint64(change.removed) + quint64(std::max<qint64>(removed, 0)),
                quint64(std::numeric_limits<qint64>::max())));
            return;
        }
    }
    session_.files.append({path, added, removed});
}

void AgentSessionParser::noteActivity(std::optional<AgentDate> at)
{
    if (at) {
        // A line can carry an older time than one before it; the maximum keeps activity from
        // moving back.
        session_.lastActivityAt = std::max(session_.lastActivityAt, *at);
    }
}

void AgentSessionParser::noteWorkingDirectory(const AgentJsonObject& object)
{
    // Most lines repeat the directory: it is compared where it lies, not decoded.
    const AgentJsonValue directory = object.value(u"cwd");
    if (!directory.isString() || (lastWorkingDirectory_ && directory.isString(*lastWorkingDirectory_))) {
        return;
    }
    // Remembered even when no project name results, so the file system is asked only when the
    // directory changes.
    lastWorkingDirectory_ = directory.toString();
    session_.project = projectName(*lastWorkingDirectory_, [](const QString& path) { return QFileInfo::exists(path); });
}

// Text helpers

std::optional<AgentDate> AgentSessionParser::date(const AgentJsonValue& value)
{
    if (!value.isString()) {
        return std::nullopt;
    }
    return AgentTimestamp::parse(value.toString());
}

std::optional<QString> AgentSessionParser::clippedTitle(const QString& text)
{
    const QString line = agentParserTrimmed(agentParserFirstLine(text, agentParserIsNewline));
    if (line.isEmpty()) {
        return std::nullopt;
    }
    // 81 characters become 79 plus the ellipsis, which makes 80; exactly 80 stay whole.
    if (PerceivedCharacters::count(line) > agentTitleLimit) {
        return PerceivedCharacters::prefix(line, agentTitleLimit - 1) + QStringLiteral("\u2026");
    }
    return line;
}

std::optional<QString> AgentSessionParser::projectName(const QString& directory, const ExistenceCheck& exists)
{
    // Climbs to the nearest folder holding .git: /work/app/src with /work/app/.git gives "app".
    // The length bound ends the climb at "/", whose parent is "/" again.
    for (QString candidate = directory; candidate.size() >= 2;
        candidate = agentParserRemovingLastComponent(candidate)) {
        if (exists(candidate + QStringLiteral("/.git"))) {
            return agentParserLastComponent(candidate);
        }
    }
    // No repository above: the directory's own name serves, and the root or an empty path gives
    // none.
    const QString last = agentParserLastComponent(directory);
    if (last.isEmpty() || last == u"/") {
        return std::nullopt;
    }
    return last;
}

qint64 AgentSessionParser::lineCount(const QString& text)
{
    if (text.isEmpty()) {
        return 0;
    }
    // A last line without a line feed counts too: "a\nb" and "a\nb\n" both give 2.
    return text.count(u'\n') + (text.endsWith(u'\n') ? 0 : 1);
}

std::pair<qint64, qint64> AgentSessionParser::diffCounts(const QString& diff)
{
    qint64 added = 0;
    qint64 removed = 0;
    for (const QStringView line : QStringView(diff).split(u'\n')) {
        // These are the file headers of a unified diff, which would otherwise count as one added
        // and one removed line per file.
        if (line.startsWith(u"+++") || line.startsWith(u"---")) {
            continue;
        }
        if (line.startsWith(u'+')) {
            ++added;
        } else if (line.startsWith(u'-')) {
            ++removed;
        }
    }
    return {added, removed};
}

QString AgentSessionParser::toolLabel(const QString& name)
{
    if (name.startsWith(u"mcp__")) {
        // "mcp__files__read_text" splits into mcp, files and read_text, and files is the label.
        const QStringList pieces = name.split(QStringLiteral("__"));
        if (pieces.size() >= 2) {
            return pieces[1];
        }
    }
    return name;
}

QString AgentSessionParser::commandName(const std::optional<QString>& command)
{
    const QString fallback = QStringLiteral("a command");
    if (!command) {
        return fallback;
    }
    // Commands are separated by ";", "&&" and "||"; the text is walked once,
    // without copying the pieces.
    const QString line = agentParserFirstLine(*command, agentParserIsLineFeed);
    const QStringView text(line);
    qsizetype pieceStart = 0;
    // Runs one past the last character, so the end of the text closes the last piece like a
    // separator. For "cd app && CI=1 npm test" the piece "cd app" yields no name and the next one
    // yields "npm test".
    for (qsizetype i = 0; i <= text.size(); ++i) {
        qsizetype separator = 0;
        if (i == text.size() || text[i] == u';') {
            separator = 1;
        } else if (i + 1 < text.size() && (text[i] == u'&' || text[i] == u'|') && text[i + 1] == text[i]) {
            // A single & or | is no separator here, so "ls | wc" is one piece named "ls".
            separator = 2;
        } else {
            continue;
        }
        const QStringView segment = agentParserTrimmedView(text.sliced(pieceStart, i - pieceStart));
        if (!segment.isEmpty()) {
            if (const auto name = programName(segment)) {
                return *name;
            }
        }
        pieceStart = i + separator;
        // With the loop's own step this passes over the second character of && or ||.
        i += separator - 1;
    }
    return fallback;
}

std::optional<QString> AgentSessionParser::programName(QStringView segment)
{
    static const QStringList programsWithSubcommands {QStringLiteral("npm"), QStringLiteral("npx"),
        QStringLiteral("git"), QStringLiteral("swift"), QStringLiteral("cargo"), QStringLiteral("make"),
        QStringLiteral("go"), QStringLiteral("bun"), QStringLiteral("pnpm"), QStringLiteral("yarn"),
        QStringLiteral("gh")};
    QList<QStringView> words = segment.split(u' ', Qt::SkipEmptyParts);
    qsizetype first = 0;
    while (first < words.size() && agentParserIsAssignment(words[first])) {
        // A value run by substitution names the program: "OUT=$(git log -1)" recurses on "git log
        // -1" and gives "git log". The recursion ends because each piece is shorter than the one
        // before.
        const qsizetype substitution = segment.indexOf(u"$(");
        if (substitution >= 0) {
            const QStringView rest = segment.sliced(substitution + 2);
            const qsizetype close = rest.indexOf(u')');
            return programName(close < 0 ? rest : rest.first(close));
        }
        ++first;
    }
    if (first == words.size()) {
        return std::nullopt;
    }
    QStringView word = words[first];
    const auto isTrimmed = [](QChar c) { return c == u'"' || c == u'\'' || c == u'('; };
    // A quote or a subshell's opening parenthesis would otherwise become part of the name.
    while (!word.isEmpty() && isTrimmed(word.front())) {
        word = word.sliced(1);
    }
    while (!word.isEmpty() && isTrimmed(word.back())) {
        word.chop(1);
    }
    // These words say nothing about the work done, nor does one without letters such as "[";
    // commandName then tries the next piece.
    if (word.isEmpty() || word == u"cd" || word == u"export"
        || std::none_of(word.cbegin(), word.cend(), [](QChar c) { return c.isLetter(); })) {
        return std::nullopt;
    }
    const QString name = agentParserLastComponent(word.toString());
    // "git status" keeps both words, "git -C dir" only "git", and "ls src" only "ls", as it is not
    // in the list.
    if (programsWithSubcommands.contains(name) && words.size() - first >= 2) {
        const QStringView second = words[first + 1];
        if (!second.startsWith(u'-')
            && std::any_of(second.cbegin(), second.cend(), [](QChar c) { return c.isLetter(); })) {
            return name + u' ' + second;
        }
    }
    return name;
}

// Claude Code

void AgentSessionParser::consumeClaude(const AgentJsonLine& text)
{
    const AgentJsonObject line = text.root();
    const auto type = AgentJson::string(line, u"type");
    const auto at = date(line.value(u"timestamp"));
    // Done before the type is looked at, so a line without one still sets the project.
    noteWorkingDirectory(line);
    if (!type) {
        return;
    }
    if (type == u"custom-title" || type == u"summary") {
        const AgentJsonValue title
            = line.contains(u"customTitle") ? line.value(u"customTitle") : line.value(u"summary");
        if (title.isString()) {
            session_.title = clippedTitle(title.toString());
        }
        // Titles return before noteActivity: renaming a session does not make it recent.
        return;
    }
    if (type == u"user") {
        consumeClaudeUser(line, at);
    } else if (type == u"assistant") {
        consumeClaudeAssistant(line, at);
    } else {
        return;
    }
    noteActivity(at);
}

// An accepted line has one of three outcomes: tool results complete steps, an interruption ends
// the turn, and a prompt begins one.
void AgentSessionParser::consumeClaudeUser(const AgentJsonObject& line, std::optional<AgentDate> at)
{
    // Taking such a line for a prompt would wipe the current turn's steps.
    if (AgentJson::isTrue(line, u"isMeta") || AgentJson::isTrue(line, u"isCompactSummary")) {
        return;
    }
    const auto message = AgentJson::object(line, u"message");
    if (!message) {
        return;
    }
    // Content that is no list of blocks leaves this empty; a plain string is read further down.
    const QList<AgentJsonObject> blocks = AgentJson::objects(*message, u"content").value_or(QList<AgentJsonObject> {});
    bool hasToolResults = false;
    for (const AgentJsonObject& block : blocks) {
        if (AgentJson::stringIs(block, u"type", u"tool_result")) {
            hasToolResults = true;
            if (const auto id = AgentJson::string(block, u"tool_use_id")) {
                completeStep(*id);
            }
        }
    }
    if (hasToolResults) {
        if (const auto result = AgentJson::object(line, u"toolUseResult")) {
            recordClaudeFileChange(*result);
        }
        // Must return before the prompt code: text beside a result would begin a turn and clear
        // the steps.
        return;
    }
    std::optional<QString> text = AgentJson::string(*message, u"content");
    if (!text) {
        const auto block = std::find_if(blocks.cbegin(), blocks.cend(),
            [](const AgentJsonObject& b) { return AgentJson::stringIs(b, u"type", u"text"); });
        if (block != blocks.cend()) {
            text = AgentJson::string(*block, u"text");
        }
    }
    if (!text) {
        return;
    }
    if (text->startsWith(u"[Request interrupted")) {
        finish(at);
        return;
    }
    // Text opening with a tag is not taken as a prompt, so it neither begins a turn nor names the
    // session.
    if (text->startsWith(u'<')) {
        return;
    }
    beginTurn(at);
    if (!session_.title) {
        session_.title = clippedTitle(*text);
    }
}

void AgentSessionParser::consumeClaudeAssistant(const AgentJsonObject& line, std::optional<AgentDate> at)
{
    const auto message = AgentJson::object(line, u"message");
    if (!message) {
        return;
    }
    // Blocks are taken in order and the last recognised one decides: thinking followed by tool_use
    // leaves no status, so the headline shows the step.
    for (const AgentJsonObject& block : AgentJson::objects(*message, u"content").value_or(QList<AgentJsonObject> {})) {
        const AgentJsonValue type = block.value(u"type");
        if (type.isString(u"tool_use")) {
            const auto id = AgentJson::string(block, u"id");
            const auto name = AgentJson::string(block, u"name");
            // Without an id no later result could complete the step, and without a name it has no
            // label.
            if (!id || !name) {
                continue;
            }
            append(claudeStep(*id, *name, AgentJson::object(block, u"input").value_or(AgentJsonObject {})));
            session_.phase = AgentPhase::working;
            session_.status.reset();
        } else if (type.isString(u"thinking")) {
            session_.status = QStringLiteral("Thinking\u2026");
            session_.phase = AgentPhase::working;
        } else if (type.isString(u"text")) {
            session_.status = QStringLiteral("Writing a reply\u2026");
            session_.phase = AgentPhase::working;
        }
    }
    // Checked after the blocks, since they set the phase back to working.
    if (claudeTurnEnded(line, *message)) {
        finish(at);
    }
}

bool AgentSessionParser::claudeTurnEnded(const AgentJsonObject& line, const AgentJsonObject& message)
{
    if (AgentJson::isTrue(line, u"isApiErrorMessage") || AgentJson::stringIs(message, u"model", u"<synthetic>")) {
        return true;
    }
    const auto reason = AgentJson::string(message, u"stop_reason");
    // A missing reason equals none of these, and neither does "tool_use": the turn goes on while a
    // result is awaited.
    return reason == u"end_turn" || reason == u"stop_sequence" || reason == u"refusal";
}

AgentStep AgentSessionParser::claudeStep(const QString& id, const QString& name, const AgentJsonObject& input)
{
    using Kind = AgentStep::Kind;
    const auto step = [&id](Kind kind, const QString& active, const QString& done) {
        return AgentStep {id, kind, active, done, false};
    };
    if (name == u"Read") {
        // For file_path "/src/a.cpp" the texts are "Reading a.cpp" and "Read a.cpp".
        const QString file = agentParserFileName(input);
        return step(Kind::read, u"Reading " + file, u"Read " + file);
    }
    if (name == u"Edit" || name == u"MultiEdit" || name == u"NotebookEdit") {
        const QString file = agentParserFileName(input);
        return step(Kind::edit, u"Editing " + file, u"Edited " + file);
    }
    if (name == u"Write") {
        const QString file = agentParserFileName(input);
        return step(Kind::create, u"Writing " + file, u"Wrote " + file);
    }
    if (name == u"Bash") {
        const QString command = commandName(AgentJson::string(input, u"command"));
        return step(Kind::run, u"Running " + command, u"Ran " + command);
    }
    if (name == u"Grep" || name == u"Glob") {
        return step(Kind::search, QStringLiteral("Searching the code"), QStringLiteral("Searched the code"));
    }
    if (name == u"WebFetch" || name == u"WebSearch") {
        return step(Kind::web, QStringLiteral("Reading the web"), QStringLiteral("Read the web"));
    }
    if (name == u"Task" || name == u"Agent") {
        return step(Kind::delegate, QStringLiteral("Running a subagent"), QStringLiteral("Ran a subagent"));
    }
    if (name == u"TodoWrite" || name == u"TaskCreate" || name == u"TaskUpdate") {
        return step(Kind::plan, QStringLiteral("Updating the plan"), QStringLiteral("Updated the plan"));
    }
    const QString label = toolLabel(name);
    return step(Kind::tool, u"Using " + label, u"Used " + label);
}

void AgentSessionParser::recordClaudeFileChange(const AgentJsonObject& result)
{
    const auto path = AgentJson::string(result, u"filePath");
    if (!path) {
        return;
    }
    qint64 added = 0;
    qint64 removed = 0;
    for (const AgentJsonObject& hunk :
        AgentJson::objects(result, u"structuredPatch").value_or(QList<AgentJsonObject> {})) {
        for (const QString& line : AgentJson::strings(hunk, u"lines").value_or(QStringList {})) {
            // Unlike in diffCounts no header is skipped: a line "+++i;" counts as added.
            if (line.startsWith(u'+')) {
                ++added;
            } else if (line.startsWith(u'-')) {
                ++removed;
            }
        }
    }
    // A created file may come without patch lines; then its whole content counts as added, so
    // "a\nb\n" records 2.
    if (added == 0 && removed == 0 && AgentJson::stringIs(result, u"type", u"create")) {
        if (const auto content = AgentJson::string(result, u"content")) {
            added = lineCount(*content);
        }
    }
    recordChange(*path, added, removed);
}

} // namespace larkspire
