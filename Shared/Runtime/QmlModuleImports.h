#pragma once

// The program's QML modules ("Larkspire.UIKit", "Larkspire.NotchSurface",
// "Larkspire.Features.<Name>"…) are linked in and served from the resource root,
// their files at "qrc:/<uri as a path>/". An engine finds them by URI once it
// has that root as an import path:
//
//   QQmlEngine engine;
//   QmlModuleImports::addTo(engine);
//   QQmlComponent root(&engine, QmlModuleImports::url("Larkspire.NotchSurface", "NotchRootView.qml"));
//
// addTo() also gives the engine the icon theme's images ("image://themeIcon/<name>").

#include <QString>
#include <QUrl>

class QQmlEngine;

namespace larkspire {

class QmlModuleImports {
public:
    static void addTo(QQmlEngine& engine);
    // "qrc:/Larkspire/NotchSurface/NotchRootView.qml" for ("Larkspire.NotchSurface", "NotchRootView.qml").
    static QUrl url(const QString& uri, const QString& file);
};

} // namespace larkspire
