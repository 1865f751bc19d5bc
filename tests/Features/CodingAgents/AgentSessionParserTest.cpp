/*
 * Feeds single JSON log lines to the session parser and checks the session that builds up from
 * them. Helpers pass the lines in order to the entry point of one agent or the other, and order
 * matters because later lines act on what earlier ones left: a tool result completes a step
 * already listed, and a usable record of limits replaces an older one. The remaining tests call
 * the static text and timestamp helpers directly and check what a session derives from its own
 * fields.
 */
#include "Features/CodingAgents/AgentSessionParser.h"
#include "Features/CodingAgents/AgentTimestamp.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. Broken JSON is
// therefore reported, with its text, but the line is still handed on.
AgentJsonLine parserLine(const char* json)
{
    AgentJsonLine line;
    EXPECT_TRUE(line.read(QByteArray(json))) << json;
    return line;
}

// Starts from a fresh Claude session, whose phase is finished, so a test that sees working knows
// that one of the lines caused it. A fresh Codex session is working from the start.
AgentSessionParser claudeFrom(std::initializer_list<const char*> lines)
{
    AgentSessionParser parser(QStringLiteral("/logs/a.jsonl"), AIUsageTool::claudeCode);
    for (const char* line : lines) {
        parser.consumeClaude(parserLine(line));
    }
    return parser;
}

AgentSessionParser codexFrom(std::initializer_list<const char*> lines)
{
    AgentSessionParser parser(QStringLiteral("/logs/c.jsonl"), AIUsageTool::codex);
    for (const char* line : lines) {
        parser.consumeCodex(parserLine(line));
    }
    return parser;
}

double parserStamp(const char* text)
{
    return AgentTimestamp::parse(QString::fromLatin1(text)).value();
}

TEST(AgentSessionTest, HeadlineAndActiveStepFollowPhaseStepsAndStatus)
{
    AgentSession session = AgentSession::fresh(QStringLiteral("/x.jsonl"), AIUsageTool::codex);
    EXPECT_EQ(session.phase, AgentPhase::working);
    EXPECT_EQ(session.lastActivityAt, agentDistantPast);
    EXPECT_EQ(session.headline(), QStringLiteral("Thinking\u2026"));
    EXPECT_FALSE(session.activeStep());
    session.status = QString();
    EXPECT_EQ(session.headline(), QStringLiteral("Thinking\u2026"));
    session.status = QStringLiteral("Planning");
    EXPECT_EQ(session.headline(), QStringLiteral("Planning"));

    const auto step = [](const char* id, bool complete) {
        return AgentStep {QString::fromLatin1(id), AgentStep::Kind::run,
            QStringLiteral("Running ") + QLatin1StringView(id), QStringLiteral("Ran"), complete};
    };
    // The last unfinished step is the active one: C here, then A once C is done, because B is
    // already complete. An active step also outranks the Planning status in the headline.
    session.steps = {step("A", false), step("B", true), step("C", false)};
    EXPECT_EQ(session.activeStep()->id, QStringLiteral("C"));
    EXPECT_EQ(session.headline(), QStringLiteral("Running C"));
    session.steps[2].isComplete = true;
    EXPECT_EQ(session.activeStep()->id, QStringLiteral("A"));
    session.phase = AgentPhase::finished;
    EXPECT_EQ(session.headline(), QStringLiteral("Done \u00B7 your turn"));
    EXPECT_EQ(session.activeStep()->id, QStringLiteral("A"));

    AgentSession other = session;
    other.steps[1].isComplete = false;
    EXPECT_NE(session, other);
    EXPECT_EQ(AgentSession::fresh(QStringLiteral("/y"), AIUsageTool::claudeCode).phase, AgentPhase::finished);
    // The raw value is matched with its case, and a mismatch gives nothing rather than a default
    // kind.
    EXPECT_EQ(AgentStep::kindFromRawValue(QStringLiteral("delegate")), AgentStep::Kind::delegate);
    EXPECT_FALSE(AgentStep::kindFromRawValue(QStringLiteral("Delegate")));
}

TEST(AgentTimestampTest, AcceptsOnlyInternetDateTimes)
{
    EXPECT_EQ(AgentTimestamp::parse(u"2025-03-01T10:00:00Z"), 1740823200.0);
    EXPECT_DOUBLE_EQ(*AgentTimestamp::parse(u"2025-01-31T09:15:27.123Z"), 1738314927.123);
    // Noon at two hours ahead of UTC is 10:00 UTC, the same instant as the first case.
    EXPECT_EQ(AgentTimestamp::parse(u"2025-03-01T12:00:00+02:00"), 1740823200.0);
    // In order: a space for the T and no seconds, no zone, a day that does not exist, hour 24, a
    // dot without digits, text after the zone, nothing, and a word.
    for (const char16_t* bad : {u"2025-03-01 10:00", u"2025-03-01T10:00:00", u"2025-02-30T10:00:00Z",
             u"2025-03-01T24:00:00Z", u"2025-03-01T10:00:00.Z", u"2025-03-01T10:00:00Zjunk", u"", u"yesterday"}) {
        EXPECT_FALSE(AgentTimestamp::parse(bad)) << QString::fromUtf16(bad).toStdString();
    }
}

TEST(AgentSessionParserTest, TextHelpers)
{
    // The limit of 80 includes the ellipsis, so 200 letters become 79 and the mark, while exactly
    // 80 pass unchanged.
    EXPECT_EQ(AgentSessionParser::clippedTitle(QString(200, u'a'))->size(), 80);
    EXPECT_TRUE(AgentSessionParser::clippedTitle(QString(200, u'a'))->endsWith(u'\u2026'));
    EXPECT_EQ(AgentSessionParser::clippedTitle(QString(80, u'b')), QString(80, u'b'));
    // A first line holding only blanks gives no title and the next line is not tried; in the case
    // below, empty lines at the start are skipped. Trimming takes the no-break space as well.
    EXPECT_FALSE(AgentSessionParser::clippedTitle(QStringLiteral("   \t\nsecond")));
    EXPECT_EQ(
        AgentSessionParser::clippedTitle(QStringLiteral("\r\n\n  Fix it \u00A0\nmore")), QStringLiteral("Fix it"));
    // A flag is one character: clipping never splits it.
    const QString flags
        = QString(78, u'x') + QStringLiteral("\U0001F1E9\U0001F1EA\U0001F1E9\U0001F1EA\U0001F1E9\U0001F1EA");
    // The text has 81 characters, 78 letters and three flags, so it is one over the limit. 79 of
    // them stay, which leaves room for the first flag, and the ellipsis is the eightieth. Counting
    // UTF-16 units, four to a flag, would cut elsewhere.
    EXPECT_EQ(
        *AgentSessionParser::clippedTitle(flags), QString(78, u'x') + QStringLiteral("\U0001F1E9\U0001F1EA\u2026"));

    // The file check is passed in, so no real repository is needed. The search climbs from the
    // folder to a parent holding .git, here from sub/dir up to repo; without one the last folder's
    // name is used, and the root has none.
    const auto exists = [](const QString& path) { return path == u"/Users/me/repo/.git"; };
    EXPECT_EQ(
        AgentSessionParser::projectName(QStringLiteral("/Users/me/repo/sub/dir"), exists), QStringLiteral("repo"));
    EXPECT_EQ(AgentSessionParser::projectName(QStringLiteral("/other/dir/"), exists), QStringLiteral("dir"));
    EXPECT_FALSE(AgentSessionParser::projectName(QStringLiteral("/"), exists));

    EXPECT_EQ(AgentSessionParser::lineCount(QString()), 0);
    EXPECT_EQ(AgentSessionParser::lineCount(QStringLiteral("a\nb\n")), 2);
    EXPECT_EQ(AgentSessionParser::lineCount(QStringLiteral("a\nb")), 2);
    // The pair is added, then removed: +x and +w against -y. The --- and +++ file headers, the @@
    // line and the context line are left out.
    EXPECT_EQ(AgentSessionParser::diffCounts(QStringLiteral("--- a\n+++ b\n@@\n+x\n-y\n z\n+w")),
        (std::pair<qint64, qint64> {2, 1}));
    EXPECT_EQ(AgentSessionParser::toolLabel(QStringLiteral("mcp__github__create_issue")), QStringLiteral("github"));
    EXPECT_EQ(AgentSessionParser::toolLabel(QStringLiteral("Custom")), QStringLiteral("Custom"));

    // Directory changes and leading assignments are passed over, and in both rows with $( ) the
    // inner command is the one named. npm, git and cargo keep their subcommand, but git -C shows
    // git alone. Paths shrink to the file name, quotes go, the bare number is skipped, and a lone
    // export falls back to the general text.
    const std::pair<const char*, const char*> commands[] = {
        {"cd app && npm run build", "npm run"},
        {"FOO=1 BAR=2 make", "make"},
        {"VERSION=$(git describe --tags) ./build.sh", "git describe"},
        {"FOO=1 echo $(date)", "date"},
        {"ls -la | head", "ls"},
        {"export PATH=/x", "a command"},
        {"git -C repo status", "git"},
        {"/opt/tools/bin/fmt src", "fmt"},
        {"\"./run.sh\" --fast", "run.sh"},
        {"123 || cargo test", "cargo test"},
    };
    for (const auto& [command, name] : commands) {
        EXPECT_EQ(AgentSessionParser::commandName(QString::fromUtf8(command)), QString::fromUtf8(name)) << command;
    }
    EXPECT_EQ(AgentSessionParser::commandName(std::nullopt), QStringLiteral("a command"));
}

TEST(AgentSessionParserTest, ClaudeTurnsStepsAndTitles)
{
    AgentSessionParser parser = claudeFrom({
        R"({"type":"user","timestamp":"2025-03-01T10:00:00Z","cwd":"/nowhere/proj","message":{"content":"Fix the login bug\nplease"}})",
        R"({"type":"assistant","timestamp":"2025-03-01T10:00:05Z","message":{"content":[{"type":"thinking"},{"type":"text"},{"type":"tool_use","id":"t1","name":"Read","input":{"file_path":"/repo/docs/README.md"}}]}})",
    });
    const AgentSession& session = parser.session();
    EXPECT_EQ(session.phase, AgentPhase::working);
    EXPECT_EQ(session.title, QStringLiteral("Fix the login bug"));
    EXPECT_EQ(session.project, QStringLiteral("proj"));
    // The turn keeps the prompt's time, while lastActivityAt below has moved on to the assistant's
    // line five seconds later.
    EXPECT_EQ(session.turnStartedAt, parserStamp("2025-03-01T10:00:00Z"));
    EXPECT_FALSE(session.status);
    ASSERT_EQ(session.steps.size(), 1);
    EXPECT_EQ(session.steps[0].activeText, QStringLiteral("Reading README.md"));
    EXPECT_EQ(session.steps[0].doneText, QStringLiteral("Read README.md"));
    EXPECT_EQ(session.lastActivityAt, parserStamp("2025-03-01T10:00:05Z"));

    // The result completes the step whose id it names. Its text block is no prompt, since it comes
    // with a tool result. The created file has no patch, so its content is counted: two lines
    // added, none removed.
    parser.consumeClaude(parserLine(
        R"({"type":"user","timestamp":"2025-03-01T10:00:06Z","message":{"content":[{"type":"tool_result","tool_use_id":"t1"},{"type":"text","text":"not a prompt"}]},"toolUseResult":{"filePath":"/repo/a.txt","type":"create","content":"a\nb\n"}})"));
    EXPECT_TRUE(parser.session().steps[0].isComplete);
    EXPECT_EQ(parser.session().files, (QList<AgentFileChange> {{QStringLiteral("/repo/a.txt"), 2, 0}}));
    // Counts add up per path: to the 2 added and 0 removed so far come +x and +++z on one side and
    // -y on the other, giving 4 and 1. Unlike in diffCounts, +++z is an added line here, not a
    // file header. The id t2 matches no step, yet the file change still counts.
    parser.consumeClaude(parserLine(
        R"({"type":"user","message":{"content":[{"type":"tool_result","tool_use_id":"t2"}]},"toolUseResult":{"filePath":"/repo/a.txt","structuredPatch":[{"lines":["+x","-y","+++z"," c"]}]}})"));
    EXPECT_EQ(parser.session().files, (QList<AgentFileChange> {{QStringLiteral("/repo/a.txt"), 4, 1}}));
    // A patch without added or removed lines leaves no entry, so b.txt is not listed.
    parser.consumeClaude(parserLine(
        R"({"type":"user","message":{"content":[{"type":"tool_result"}]},"toolUseResult":{"filePath":"/repo/b.txt","structuredPatch":[{"lines":[" only context"]}]}})"));
    EXPECT_EQ(parser.session().files.size(), 1);

    parser.consumeClaude(parserLine(
        R"({"type":"assistant","timestamp":"2025-03-01T10:01:00Z","message":{"stop_reason":"end_turn","content":[{"type":"text"}]}})"));
    EXPECT_EQ(parser.session().phase, AgentPhase::finished);
    EXPECT_EQ(parser.session().finishedAt, parserStamp("2025-03-01T10:01:00Z"));
    EXPECT_FALSE(parser.session().status);
    EXPECT_EQ(parser.session().headline(), QStringLiteral("Done \u00B7 your turn"));

    // Later prompts keep the title; a summary replaces it.
    parser.consumeClaude(parserLine(R"({"type":"user","message":{"content":"Another task"}})"));
    EXPECT_EQ(parser.session().title, QStringLiteral("Fix the login bug"));
    parser.consumeClaude(parserLine(R"({"type":"summary","summary":"Login fixed"})"));
    EXPECT_EQ(parser.session().title, QStringLiteral("Login fixed"));
    parser.consumeClaude(parserLine(R"({"type":"custom-title","customTitle":"Mine","summary":"Other"})"));
    EXPECT_EQ(parser.session().title, QStringLiteral("Mine"));
}

TEST(AgentSessionParserTest, ClaudeLinesThatDoNotStartTurns)
{
    struct Case {
        const char* line;
        AgentPhase phase;
        bool hasTitle;
    };
    // Rows expecting finished and no title must leave the fresh session alone: command markup,
    // flagged lines, a text block without text, and a message or type of the wrong kind. The row
    // with Go shows that block content can start a turn too.
    const Case cases[] = {
        {R"({"type":"user","message":{"content":"<command-name>/clear</command-name>"}})", AgentPhase::finished, false},
        {R"({"type":"user","isMeta":true,"message":{"content":"Hello"}})", AgentPhase::finished, false},
        {R"({"type":"user","isCompactSummary":true,"message":{"content":"Hello"}})", AgentPhase::finished, false},
        {R"({"type":"user","message":{"content":[{"type":"text"}]}})", AgentPhase::finished, false},
        {R"({"type":"user","message":"not an object"})", AgentPhase::finished, false},
        {R"({"type":"user","message":{"content":[{"type":"text","text":"Go"}]}})", AgentPhase::working, true},
        {R"({"message":{"content":"no type"}})", AgentPhase::finished, false},
        {R"({"type":42,"message":{"content":"wrong type"}})", AgentPhase::finished, false},
    };
    for (const Case& c : cases) {
        const AgentSessionParser parser = claudeFrom({c.line});
        EXPECT_EQ(parser.session().phase, c.phase) << c.line;
        EXPECT_EQ(parser.session().title.has_value(), c.hasTitle) << c.line;
    }
    // An interruption finishes at its own time, or at the last activity without one.
    const AgentSessionParser interrupted = claudeFrom({
        R"({"type":"user","timestamp":"2025-03-01T10:00:00Z","message":{"content":"Go"}})",
        R"({"type":"user","message":{"content":"[Request interrupted by user]"}})",
    });
    EXPECT_EQ(interrupted.session().phase, AgentPhase::finished);
    EXPECT_EQ(interrupted.session().finishedAt, parserStamp("2025-03-01T10:00:00Z"));
    // A stamp that is not an internet date-time does not count as activity.
    const AgentSessionParser unstamped
        = claudeFrom({R"({"type":"user","timestamp":"2025-03-01 10:00","message":{"content":"Go"}})"});
    EXPECT_EQ(unstamped.session().lastActivityAt, agentDistantPast);
}

TEST(AgentSessionParserTest, ClaudeStepsAreNamedByToolAndCappedAtTwelve)
{
    const std::tuple<const char*, const char*, const char*> tools[] = {
        {R"({"name":"Read"})", "Reading a file", "Read a file"},
        {R"({"name":"NotebookEdit","input":{"notebook_path":"/n/b.ipynb"}})", "Editing b.ipynb", "Edited b.ipynb"},
        {R"({"name":"Write","input":{"file_path":"/r/new.txt"}})", "Writing new.txt", "Wrote new.txt"},
        {R"({"name":"Bash","input":{"command":"git -C repo status"}})", "Running git", "Ran git"},
        {R"({"name":"Glob"})", "Searching the code", "Searched the code"},
        {R"({"name":"WebFetch"})", "Reading the web", "Read the web"},
        {R"({"name":"Task"})", "Running a subagent", "Ran a subagent"},
        {R"({"name":"TodoWrite"})", "Updating the plan", "Updated the plan"},
        {R"({"name":"mcp__linear__list_issues"})", "Using linear", "Used linear"},
    };
    for (const auto& [block, active, done] : tools) {
        const AgentJsonLine line = parserLine(block);
        const AgentJsonObject object = line.root();
        const AgentStep step = AgentSessionParser::claudeStep(
            QStringLiteral("id"), object.value(u"name").toString(), object.value(u"input").toObject());
        EXPECT_EQ(step.activeText, QString::fromUtf8(active)) << block;
        EXPECT_EQ(step.doneText, QString::fromUtf8(done)) << block;
        EXPECT_FALSE(step.isComplete);
    }

    AgentSessionParser parser(QStringLiteral("/l.jsonl"), AIUsageTool::claudeCode);
    // Thirteen steps, s0 to s12, exceed the limit of twelve by one, so s0 is dropped.
    for (int i = 0; i < 13; ++i) {
        parser.consumeClaude(parserLine(QStringLiteral(
            R"({"type":"assistant","message":{"content":[{"type":"tool_use","id":"s%1","name":"Grep"}]}})")
                .arg(i)
                .toUtf8()
                .constData()));
    }
    // Repeats the id s12 with another tool. Had this added a step, the oldest would have gone and
    // the list would start at s2 instead of s1.
    parser.consumeClaude(
        parserLine(R"({"type":"assistant","message":{"content":[{"type":"tool_use","id":"s12","name":"Glob"}]}})"));
    ASSERT_EQ(parser.session().steps.size(), 12);
    EXPECT_EQ(parser.session().steps.first().id, QStringLiteral("s1"));
    EXPECT_EQ(parser.session().steps.last().id, QStringLiteral("s12"));
}

TEST(AgentSessionParserTest, CodexRecords)
{
    AgentSessionParser parser = codexFrom({
        R"({"type":"session_meta","timestamp":"2025-03-01T09:00:00Z","payload":{"cwd":"/w/api"}})",
        R"({"type":"response_item","timestamp":"2025-03-01T09:30:00Z","payload":{}})",
    });
    EXPECT_EQ(parser.session().project, QStringLiteral("api"));
    // Neither line counts as activity, though both are stamped; the metadata only supplies the
    // project.
    EXPECT_EQ(parser.session().lastActivityAt, agentDistantPast);
    EXPECT_EQ(parser.session().phase, AgentPhase::working);

    parser.consumeCodex(
        parserLine(R"({"type":"event_msg","timestamp":"2025-03-01T10:00:00Z","payload":{"type":"task_started"}})"));
    parser.consumeCodex(parserLine(
        R"({"type":"event_msg","timestamp":"2025-03-01T10:00:01Z","payload":{"type":"user_message","message":"Add tests"}})"));
    // The status is the first line of the reasoning, without its bold marks.
    parser.consumeCodex(parserLine(
        R"({"type":"event_msg","timestamp":"2025-03-01T10:00:02Z","payload":{"type":"agent_reasoning","text":"**Planning the fix**\n\nDetails"}})"));
    EXPECT_EQ(parser.session().title, QStringLiteral("Add tests"));
    EXPECT_EQ(parser.session().status, QStringLiteral("Planning the fix"));
    parser.consumeCodex(
        parserLine(R"({"type":"event_msg","timestamp":"2025-03-01T09:00:00Z","payload":{"type":"something_new"}})"));
    // The event just read is stamped an hour earlier, and the last activity does not move back.
    EXPECT_EQ(parser.session().lastActivityAt, parserStamp("2025-03-01T10:00:02Z"));

    // The shell and its -lc flag are unwrapped, so the step names npm test, not bash.
    parser.consumeCodex(parserLine(
        R"({"type":"event_msg","payload":{"type":"item_completed","item":{"id":"i1","type":"CommandExecution","command":["bash","-lc","npm test"]}}})"));
    // One item yields a step for each file, with the item's id and the path joined to keep ids
    // distinct. Added content counts as added lines, deleted content as removed, and an update is
    // counted from its diff. The entry for d.txt is a number, not an object, and is skipped.
    parser.consumeCodex(parserLine(
        R"({"type":"event_msg","payload":{"type":"item_completed","item":{"id":"i2","type":"FileChange","changes":{"/r/a.txt":{"type":"add","content":"x\ny"},"/r/b.txt":{"type":"update","unified_diff":"--- a\n+++ b\n+n\n-o"},"/r/c.txt":{"type":"delete","content":"1\n2\n3\n"},"/r/d.txt":7}}}})"));
    parser.consumeCodex(parserLine(
        R"({"type":"event_msg","payload":{"type":"item_completed","item":{"id":"i3","type":"McpToolCall"}}})"));
    parser.consumeCodex(parserLine(
        R"({"type":"event_msg","payload":{"type":"item_completed","item":{"type":"Reasoning","summary_text":[]}}})"));
    const AgentSession& session = parser.session();
    QStringList texts;
    for (const AgentStep& step : session.steps) {
        EXPECT_TRUE(step.isComplete);
        texts.append(step.id + u'=' + step.activeText);
    }
    EXPECT_EQ(texts,
        (QStringList {"i1=Running npm test", "i2/r/a.txt=Writing a.txt", "i2/r/b.txt=Editing b.txt",
            "i2/r/c.txt=Deleting c.txt", "i3=Using a tool"}));
    EXPECT_EQ(session.files,
        (QList<AgentFileChange> {{QStringLiteral("/r/a.txt"), 2, 0}, {QStringLiteral("/r/b.txt"), 1, 1},
            {QStringLiteral("/r/c.txt"), 0, 3}}));
    EXPECT_EQ(session.status, QStringLiteral("Planning the fix"));

    parser.consumeCodex(
        parserLine(R"({"type":"event_msg","timestamp":"2025-03-01T10:05:00Z","payload":{"type":"task_complete"}})"));
    EXPECT_EQ(parser.session().phase, AgentPhase::finished);
    EXPECT_EQ(parser.session().finishedAt, parserStamp("2025-03-01T10:05:00Z"));
    // Neither search has an id, yet each becomes its own step: five so far plus two makes seven.
    // Items that arrive after the turn's end do not reopen it.
    parser.consumeCodex(
        parserLine(R"({"type":"event_msg","payload":{"type":"item_completed","item":{"type":"WebSearch"}}})"));
    parser.consumeCodex(
        parserLine(R"({"type":"event_msg","payload":{"type":"item_completed","item":{"type":"WebSearch"}}})"));
    EXPECT_EQ(parser.session().phase, AgentPhase::finished);
    EXPECT_EQ(parser.session().steps.size(), 7);
}

TEST(AgentSessionParserTest, CodexRateLimits)
{
    AgentSessionParser parser = codexFrom({
        R"({"type":"event_msg","payload":{"type":"token_count","rate_limits":{"secondary":{"used_percent":120,"window_minutes":10080,"resets_at":1740823200},"plan_type":"plus"}}})",
    });
    ASSERT_TRUE(parser.session().limits);
    EXPECT_FALSE(parser.session().limits->primary);
    // 120 percent is capped at 100, and further down -5 is raised to 0. The 10080 minutes are
    // seven days.
    EXPECT_EQ(parser.session().limits->secondary, (AgentRateLimits::Window {100, qint64(10080), 1740823200.0}));
    EXPECT_EQ(parser.session().limits->planType, QStringLiteral("plus"));
    parser.consumeCodex(parserLine(
        R"({"type":"event_msg","payload":{"type":"token_count","rate_limits":{"primary":{"window_minutes":300}}}})"));
    // The record just read has a window without used_percent, so it gives no usable limits and the
    // earlier ones stand.
    EXPECT_EQ(parser.session().limits->secondary->usedPercent, 100);
    parser.consumeCodex(parserLine(
        R"({"type":"event_msg","payload":{"type":"token_count","rate_limits":{"primary":{"used_percent":-5}}}})"));
    EXPECT_EQ(parser.session().limits->primary, (AgentRateLimits::Window {0, std::nullopt, std::nullopt}));
    // A usable record replaces the limits as a whole, so the secondary window it does not mention
    // is gone.
    EXPECT_FALSE(parser.session().limits->secondary);
}

} // namespace
} // namespace larkspire
