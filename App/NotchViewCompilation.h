#pragma once

// The notch's QML engine, made before the features are built, with the notch's
// root view loading on the engine's loader thread while they are: its modules'
// types are registered by the time the notch window asks for the view, which
// then waits only for what is left.
//
//   NotchViewCompilation compilation = NotchViewCompilation::start(url);
//   ... build the features, calling compilation.answerLoader() now and then ...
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

    // The loader thread hands each module it imports to the main thread to
    // initialise, and waits until the main thread handles its posted events:
    // answered between the features' construction steps, the view goes on
    // loading while they are built instead of waiting for their end.
    void answerLoader() const;

    std::unique_ptr<QQmlEngine> engine;
    // Holds the loading view in the engine's cache until the view is made;
    // released before the engine.
    std::unique_ptr<QQmlComponent> view;
};

} // namespace larkspire
