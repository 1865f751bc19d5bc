#pragma once

// The coding agent a session or a usage summary belongs to. Its raw value is
// also its stored form; any other text reads as no agent.

#include <QColor>
#include <QString>

#include <optional>

namespace larkspire {

enum class AIUsageTool { codex, claudeCode };

struct AIUsageTools {
    static QString rawValue(AIUsageTool tool)
    {
        return tool == AIUsageTool::codex ? QStringLiteral("codex") : QStringLiteral("claudeCode");
    }
    static std::optional<AIUsageTool> fromRawValue(const QString& raw)
    {
        if (raw == u"codex") {
            return AIUsageTool::codex;
        }
        if (raw == u"claudeCode") {
            return AIUsageTool::claudeCode;
        }
        return std::nullopt;
    }
    static QString displayName(AIUsageTool tool)
    {
        return tool == AIUsageTool::codex ? QStringLiteral("Codex") : QStringLiteral("Claude Code");
    }
    // The agent's accent, at full opacity.
    static QColor accentColor(AIUsageTool tool)
    {
        return tool == AIUsageTool::codex ? QColor::fromRgbF(0.55f, 0.62f, 1.0f)
                                          : QColor::fromRgbF(0.85f, 0.47f, 0.34f);
    }
};

} // namespace larkspire
