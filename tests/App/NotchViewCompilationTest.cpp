#include "App/NotchViewCompilation.h"

#include "Shared/Runtime/QmlModuleImports.h"

#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// The features are built without an event loop: answering the loader between
// their steps is all the main thread does for the view meanwhile.
TEST(NotchViewCompilationTest, TheNotchViewLoadsWhileTheMainThreadOnlyAnswersTheLoader)
{
    NotchViewCompilation compilation = NotchViewCompilation::start(
        QmlModuleImports::url(QStringLiteral("Larkspire.NotchSurface"), QStringLiteral("NotchRootView.qml")));
    const QDeadlineTimer deadline(60000);
    while (compilation.view->isLoading() && !deadline.hasExpired()) {
        compilation.answerLoader();
        QThread::yieldCurrentThread();
    }
    EXPECT_TRUE(compilation.view->isReady()) << compilation.view->errorString().toStdString();
    compilation.view.reset();
}

} // namespace
} // namespace larkspire
