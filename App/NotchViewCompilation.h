#pragma once

// The notch's QML engine, made before the features are built, with the notch's
// root view loading on the engine's loader thread while they are: its modules'
// types are registered by the time the notch window asks for the view, which
// then waits only for what is left.
//
//   NotchViewCompilation compilation = NotchViewCompilation::start(url);
//   ... build the features ...
//   QQmlComponent view(compilation.engine.get(), url);
//   compilation.view.reset();

#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>

#include <memory>

namespace larkspire {

struct NotchViewCompilation {
    // An engine with the program's modules as imports, loading `view`.
    static NotchViewCompilation start(const QUrl& view);

    std::unique_ptr<QQmlEngine> engine;
    // Holds the loading view in the engine's cache until the view is made;
    // released before the engine.
    std::unique_ptr<QQmlComponent> view;
};

} // namespace larkspire
