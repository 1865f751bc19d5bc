#pragma once

// A view of one of the program's QML modules, made from its file with its
// initial properties and shown on black in a window of its own, at the size
// the notch gives it. Where it cannot be made, error() tells why.
//
//   ModuleViewWindow shown(engine, u"Larkspire.Features.NowPlaying"_s, u"Views/PlayerView.qml"_s,
//       {{u"viewModel"_s, QVariant::fromValue(&viewModel)}}, {390, 198});
//   if (!shown.isMade()) {
//       state.SkipWithError(qPrintable(shown.error()));
//   }
//   renderFor(shown.window(), 1.5, frames);

#include "Shared/Runtime/QmlModuleImports.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QVariantMap>

#include <memory>

namespace larkspire::bench {

class ModuleViewWindow {
public:
    // `engine` imports the program's modules.
    ModuleViewWindow(
        QQmlEngine& engine, const QString& module, const QString& file, const QVariantMap& properties, QSize size)
    {
        QQmlComponent component(&engine, QmlModuleImports::url(module, file));
        root_.reset(component.isReady() ? component.createWithInitialProperties(properties) : nullptr);
        auto* item = qobject_cast<QQuickItem*>(root_.get());
        if (item == nullptr) {
            error_ = component.errorString();
            return;
        }
        isMade_ = true;
        window_.setColor(Qt::black);
        window_.resize(size);
        item->setParentItem(window_.contentItem());
        item->setSize(size);
        window_.show();
    }

    bool isMade() const { return isMade_; }
    QString error() const { return error_; }
    QQuickWindow& window() { return window_; }

private:
    std::unique_ptr<QObject> root_;
    QQuickWindow window_;
    bool isMade_ = false;
    QString error_;
};

} // namespace larkspire::bench
