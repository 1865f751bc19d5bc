#include "Support/LogRecorder.h"

#include <algorithm>

namespace larkspire::testing {

namespace {

// The one recorder alive; Qt's handler and filter are plain functions.
LogRecorder* current = nullptr;
QByteArray currentCategory;
QLoggingCategory::CategoryFilter filterBefore = nullptr;

void enableInfo(QLoggingCategory* category)
{
    if (filterBefore != nullptr) {
        filterBefore(category);
    }
    if (currentCategory == category->categoryName()) {
        category->setEnabled(QtInfoMsg, true);
    }
}

} // namespace

LogRecorder::LogRecorder(const char* category) : category_(category)
{
    Q_ASSERT(current == nullptr);
    current = this;
    currentCategory = category_;
    previousHandler_ = qInstallMessageHandler(record);
    previousFilter_ = QLoggingCategory::installFilter(enableInfo);
    filterBefore = previousFilter_;
}

LogRecorder::~LogRecorder()
{
    QLoggingCategory::installFilter(previousFilter_);
    qInstallMessageHandler(previousHandler_);
    current = nullptr;
    currentCategory.clear();
    filterBefore = nullptr;
}

bool LogRecorder::contains(const QString& text) const
{
    return count(text) > 0;
}

qsizetype LogRecorder::count(const QString& text) const
{
    return std::count_if(
        messages_.cbegin(), messages_.cend(), [&text](const QString& message) { return message.contains(text); });
}

void LogRecorder::record(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (current == nullptr) {
        return;
    }
    if (context.category != nullptr && current->category_ == context.category) {
        current->messages_.append(message);
        return;
    }
    if (current->previousHandler_ != nullptr) {
        current->previousHandler_(type, context, message);
    }
}

} // namespace larkspire::testing
