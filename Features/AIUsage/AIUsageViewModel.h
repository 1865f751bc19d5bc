#pragma once

// Behind the AI usage home page: which agent's usage it shows (kept under
// "aiUsage.tool"), the last summary read for it, whether a read runs and
// whether the agent's log folder exists. A read runs off the main thread at
// utility priority, at most once per 300 seconds unless forced, never two at
// once; a result that arrives after a switch of agent or a newer read is
// dropped, and the read that made it stopped. Every new summary goes to
// `onUpdate`. Main thread only.

#include "AIUsageReader.h"

#include <QObject>
#include <QThreadPool>
#include <QVariantList>
#include <QtQmlIntegration>

#include <memory>
#include <stop_token>

namespace larkspire {

class UserDefaults;

class AIUsageViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the AI usage feature")
    Q_PROPERTY(QString tool READ toolRawValue NOTIFY toolChanged)
    Q_PROPERTY(QString toolName READ toolName NOTIFY toolChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool isInstalled READ isInstalled NOTIFY isInstalledChanged)
    Q_PROPERTY(bool hasDays READ hasDays NOTIFY summaryChanged)
    Q_PROPERTY(bool isPartial READ isPartial NOTIFY summaryChanged)
    Q_PROPERTY(QString finePrint READ finePrint NOTIFY summaryChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY summaryChanged)
public:
    static constexpr double throttleSeconds = 300;
    static constexpr int windowDays = 30;
    static QString toolKey() { return QStringLiteral("aiUsage.tool"); }

    using Update = std::function<void(AIUsageTool, const AIUsageSummary&)>;

    AIUsageViewModel(AIUsageReader reader, UserDefaults& defaults, QObject* parent = nullptr);
    ~AIUsageViewModel() override;

    AIUsageTool tool() const { return tool_; }
    const AIUsageSummary& summary() const { return summary_; }
    bool isLoading() const { return isLoading_; }
    bool isInstalled() const { return isInstalled_; }
    const AIUsageReader& reader() const { return reader_; }

    void setOnUpdate(Update update) { onUpdate_ = std::move(update); }
    // Reads again unless a read runs or, unforced, the last began under 300 s before `now`.
    // `done` is called once a read it started was applied or dropped, or at once when it starts none.
    void refresh(bool force, const QDateTime& now, std::function<void()> done = {});
    void select(AIUsageTool tool);

    // "999", "12.3K", "1.23M".
    static QString compact(qint64 count);

    QString toolRawValue() const { return AIUsageTools::rawValue(tool_); }
    QString toolName() const { return AIUsageTools::displayName(tool_); }
    bool hasDays() const { return !summary_.days.isEmpty(); }
    bool isPartial() const { return summary_.skippedFiles > 0 || summary_.omittedFiles > 0; }
    QString finePrint() const;
    QString totalText() const { return compact(summary_.totalTokens()); }

    Q_INVOKABLE void refreshNow(bool force);
    // Selects the agent by raw value, then reads it at once.
    Q_INVOKABLE void choose(const QString& tool);
    // Today's input plus output tokens in short form; empty when the summary has no today.
    Q_INVOKABLE QString todayText() const;
    // The 30 daily token counts, oldest first, today last.
    Q_INVOKABLE QVariantList dailyValues() const;

Q_SIGNALS:
    void toolChanged();
    void isLoadingChanged();
    void isInstalledChanged();
    void summaryChanged();

private:
    void setSummary(AIUsageSummary summary);
    void setLoading(bool loading);
    void setInstalled(bool installed);
    void report();

    AIUsageReader reader_;
    UserDefaults& defaults_;
    AIUsageTool tool_ = AIUsageTool::codex;
    AIUsageSummary summary_;
    bool isLoading_ = false;
    bool isInstalled_ = true;
    Update onUpdate_;
    QDateTime lastRead_;
    quint64 readGeneration_ = 0;
    // Stops the reads begun since the last switch of agent.
    std::stop_source reads_;
    // Reads run here; a switch of agent may leave one stopping beside the new one.
    std::unique_ptr<QThreadPool> pool_;
};

} // namespace larkspire
