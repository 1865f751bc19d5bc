/*
 * Loads a small QML object over the real view model and reads its properties back in C++. This
 * covers the path that a C++ test of the view model would miss: the transition's nested values
 * have to be readable from QML, and its animations have to pass through AnimationCurves as QML
 * values.
 */
#include "Core/Notch/NotchViewModelFixture.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace larkspire::testing {
namespace {

// What the notch surface reads of the view model's transitions, read from QML
// as the surface reads it.
TEST_F(NotchViewModelFixture, QmlReadsTheContentTransitionsAndTheirCurves)
{
    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQml
import Larkspire.Motion
QtObject {
    required property QtObject viewModel
    readonly property var transition: viewModel.contentTransition(198, 38, true)
    readonly property real insertionBlur: transition.insertion.blur
    readonly property bool insertionAnchorsTop: transition.insertion.anchorsTop
    readonly property real insertionDelay: transition.insertionDelay
    readonly property real removalOffset: transition.removal.offsetY
    readonly property int insertionMilliseconds: AnimationCurves.of(transition.insertionAnimation).duration
    readonly property int strokeMilliseconds: AnimationCurves.of(viewModel.strokeVisibilityAnimation()).duration
    readonly property int noneMilliseconds: AnimationCurves.of(undefined).duration
}
)",
        QUrl(QStringLiteral("qrc:/tests/TransitionProbe.qml")));
    // The view model is a required property, so it has to be given at creation; setting it
    // afterwards would be too late and create() would return null.
    std::unique_ptr<QObject> probe(component.createWithInitialProperties(
        {{QStringLiteral("viewModel"), QVariant::fromValue(static_cast<QObject*>(viewModel.get()))}}));
    ASSERT_NE(probe, nullptr) << component.errorString().toStdString();
    EXPECT_DOUBLE_EQ(probe->property("insertionBlur").toDouble(), 8);
    EXPECT_TRUE(probe->property("insertionAnchorsTop").toBool());
    EXPECT_DOUBLE_EQ(probe->property("insertionDelay").toDouble(), 0.07);
    // Y grows downwards in Qt Quick, so a negative offset moves the removed content up.
    EXPECT_DOUBLE_EQ(probe->property("removalOffset").toDouble(), -20);
    EXPECT_GT(probe->property("insertionMilliseconds").toInt(), 0);
    EXPECT_GT(probe->property("strokeMilliseconds").toInt(), 0);
    // An undefined animation gives a duration of 0 instead of an error, so a binding without an
    // animation still gets a number.
    EXPECT_EQ(probe->property("noneMilliseconds").toInt(), 0);
}

} // namespace
} // namespace larkspire::testing
