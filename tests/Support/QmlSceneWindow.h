#pragma once

// A window a test makes from QML text, with the program's modules importable
// (`import Larkspire.UIKit`); a failure to make it is a test failure, and the
// window is then null.
//
//   testing::QmlSceneWindow scene(R"(import QtQuick
//       Window { visible: true; width: 100; height: 100 })");
//   ASSERT_NE(scene.window(), nullptr);

#include <QByteArray>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace larkspire::testing {

class QmlSceneWindow {
public:
    explicit QmlSceneWindow(const QByteArray& qml)
    {
        engine_.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine_);
        component.setData(qml, QUrl(QStringLiteral("qrc:/Scene.qml")));
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (window_ == nullptr) {
            ADD_FAILURE() << component.errorString().toStdString();
        }
    }

    QQuickWindow* window() const { return window_.get(); }

private:
    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
};

} // namespace larkspire::testing
