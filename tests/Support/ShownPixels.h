#pragma once

// For Qt Quick Tests: the colour a window's last frame left on the screen at
// a point of the window, as the window system shows it. Unlike grabImage(),
// which draws the scene anew, it sees what the window's own frames drew; read
// on each frameSwapped it tells what every frame showed. Registered by a
// test's setup as the singleton "ShownPixels" of "LarkspireTest":
//
//   Connections { target: testCase.Window.window; function onFrameSwapped() {
//       frames.push(ShownPixels.at(testCase.Window.window, 50, 50)) } }

#include <QColor>
#include <QObject>

class QWindow;

namespace larkspire::testing {

class ShownPixels : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE QColor at(QWindow* window, int x, int y) const;
};

} // namespace larkspire::testing
