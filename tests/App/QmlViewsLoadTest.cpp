#include "Shared/Runtime/QmlModuleImports.h"

#include <QDirIterator>
#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// Every view of every QML module linked into the program.
QStringList everyView()
{
    QStringList views;
    QDirIterator files(
        QStringLiteral(":/Larkspire"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        views.append(QStringLiteral("qrc") + files.next());
    }
    views.sort();
    return views;
}

// Each view compiles: its imports, types and property assignments resolve on
// this Qt; any QML warning meanwhile fails the test (see the test main).
TEST(QmlViewsLoadTest, EveryViewOfTheProgramLoads)
{
    const QStringList views = everyView();
    for (const char* known :
        {"qrc:/Larkspire/NotchSurface/NotchRootView.qml", "qrc:/Larkspire/Onboarding/OnboardingNotchView.qml",
            "qrc:/Larkspire/SettingsWindow/SettingsWindowRoot.qml", "qrc:/Larkspire/UIKit/PrimaryButton.qml",
            "qrc:/Larkspire/Gestures/NotchScrollableContentHover.qml"}) {
        EXPECT_TRUE(views.contains(QString::fromLatin1(known))) << known;
    }
    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    for (const QString& view : views) {
        SCOPED_TRACE(view.toStdString());
        QQmlComponent component(&engine, QUrl(view));
        EXPECT_TRUE(component.isReady()) << component.errorString().toStdString();
    }
}

} // namespace
} // namespace larkspire
