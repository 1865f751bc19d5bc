// Claude Code sessions and Codex transcripts, line by line as the follower
// hands them over: the session keeps only the latest steps and a short title.

#include "Features/CodingAgents/AgentJsonLine.h"
#include "Features/CodingAgents/AgentSessionParser.h"
#include "Foundation/PerceivedCharacters.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using larkspire::AIUsageTool;
    const AIUsageTool tool = larkspire::fuzzChoice(data, size, 2) == 0 ? AIUsageTool::claudeCode : AIUsageTool::codex;
    larkspire::AgentSessionParser parser(QStringLiteral("/nonexistent/session.jsonl"), tool);
    for (const QByteArray& text : larkspire::fuzzBytes(data, size).split('\n')) {
        larkspire::AgentJsonLine line;
        if (!line.read(text)) {
            continue;
        }
        if (tool == AIUsageTool::claudeCode) {
            parser.consumeClaude(line);
        } else {
            parser.consumeCodex(line);
        }
    }
    const larkspire::AgentSession& session = parser.session();
    LARKSPIRE_FUZZ_CHECK(session.steps.size() <= 12);
    LARKSPIRE_FUZZ_CHECK(!session.title || larkspire::PerceivedCharacters::count(*session.title) <= 80);
    static_cast<void>(session.headline());
    static_cast<void>(session.activeStep());
    return 0;
}
