/*
 * Passes each Qt message on to the handler installed before, then adds a GoogleTest failure when
 * the message comes from QML.
 */
#include "Support/QmlWarningFailures.h"

#include <QMessageLogContext>
#include <QString>

#include <gtest/gtest.h>

namespace larkspire::testing {

bool QmlWarningFailures::isQmlWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtWarningMsg && type != QtCriticalMsg) {
        return false;
    }
    const QLatin1String category(context.category != nullptr ? context.category : "");
    const QString file = QString::fromUtf8(context.file != nullptr ? context.file : "");
    // The context's file is null where the logging code was built without message context, so the
    // text counts too: "qrc:/Scene.qml:3: ..." matches by ".qml:" alone.
    return category == QLatin1String("qml") || category == QLatin1String("js") || file.endsWith(QLatin1String(".qml"))
        || file.endsWith(QLatin1String(".js")) || message.contains(QLatin1String(".qml:"))
        || message.startsWith(QLatin1String("QQmlComponent"));
}

namespace {

QtMessageHandler previousHandler = nullptr;

void failOnQmlWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (previousHandler != nullptr) {
        previousHandler(type, context, message);
    }
    if (QmlWarningFailures::isQmlWarning(type, context, message)) {
        ADD_FAILURE() << "QML warning: " << message.toStdString();
    }
}

} // namespace

void QmlWarningFailures::install()
{
    // Call it once: a second call would store failOnQmlWarning as its own predecessor, and the
    // next message would recurse without end.
    previousHandler = qInstallMessageHandler(failOnQmlWarning);
}

} // namespace larkspire::testing
