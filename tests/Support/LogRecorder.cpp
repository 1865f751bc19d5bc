/*
 * Hooks into Qt's process-wide message handler and category filter and keeps the messages of
 * chosen categories. The filter turns on their info level, the handler stores what arrives, and
 * the destructor puts both hooks back. The state is global, so only one recorder may live at a
 * time.
 */
#include "Support/LogRecorder.h"

#include <QList>

#include <algorithm>

namespace larkspire::testing {

namespace {

// The one recorder alive; Qt's handler and filter are plain functions.
LogRecorder* current = nullptr;
QList<QByteArray> currentCategories;
QLoggingCategory::CategoryFilter filterBefore = nullptr;

void enableInfo(QLoggingCategory* category)
{
    // Still null during the pass installFilter makes at once, so categories then keep the levels
    // they have.
    if (filterBefore != nullptr) {
        filterBefore(category);
    }
    if (currentCategories.contains(category->categoryName())) {
        category->setEnabled(QtInfoMsg, true);
    }
}

} // namespace

// The braces choose the list constructor; without them this one would delegate to itself.
LogRecorder::LogRecorder(const char* category) : LogRecorder({category})
{
}

LogRecorder::LogRecorder(std::initializer_list<const char*> categories)
{
    Q_ASSERT(current == nullptr);
    for (const char* category : categories) {
        categories_.append(category);
    }
    current = this;
    // Set before the filter goes in, because Qt applies it immediately to categories already
    // registered.
    currentCategories = categories_;
    previousHandler_ = qInstallMessageHandler(record);
    previousFilter_ = QLoggingCategory::installFilter(enableInfo);
    filterBefore = previousFilter_;
}

LogRecorder::~LogRecorder()
{
    // Reinstalling the old filter also runs it again over the registered categories.
    QLoggingCategory::installFilter(previousFilter_);
    qInstallMessageHandler(previousHandler_);
    current = nullptr;
    currentCategories.clear();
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
    // A recorded message stops here and does not reach the previous handler.
    if (context.category != nullptr && current->categories_.contains(context.category)) {
        current->messages_.append(message);
        return;
    }
    if (current->previousHandler_ != nullptr) {
        current->previousHandler_(type, context, message);
    }
}

} // namespace larkspire::testing
