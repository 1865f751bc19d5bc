/*
 * Finds an agent's icon through the installed applications and remembers the resulting source per
 * agent, so later calls skip the lookup.
 */
#include "CodingAgentIcons.h"

#include <QUrl>

namespace larkspire {

QStringList CodingAgentIcons::applicationIDs(AIUsageTool tool)
{
    if (tool == AIUsageTool::claudeCode) {
        return {
            QStringLiteral("com.anthropic.claudefordesktop"), QStringLiteral("com.anthropic.claude-code-url-handler")};
    }
    return {QStringLiteral("com.openai.codex"), QStringLiteral("com.openai.chat")};
}

QString CodingAgentIcons::iconSource(AIUsageTool tool) const
{
    // An empty source is a cached answer too, hence the test for the entry and not for its text.
    if (const auto cached = cache_.constFind(static_cast<int>(tool)); cached != cache_.cend()) {
        return *cached;
    }
    QString source;
    for (const QString& id : applicationIDs(tool)) {
        if (const auto application = applications_.find(id)) {
            const QString& icon = application->iconName;
            if (icon.startsWith(u'/')) {
                source = QUrl::fromLocalFile(icon).toString();
            } else if (!icon.isEmpty()) {
                source = QStringLiteral("image://themeIcon/") + QString::fromLatin1(QUrl::toPercentEncoding(icon));
            }
            // The first application found decides, even when its icon name is empty; later ids are
            // not tried.
            break;
        }
    }
    cache_.insert(static_cast<int>(tool), source);
    return source;
}

} // namespace larkspire
