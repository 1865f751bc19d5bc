#pragma once

// How notch content hands its views to the surface.
//
// A content item does not build view objects itself: makeView() and
// makeExpandedView() return a NotchViewDescription naming the QML component
// to create and the C++ object it binds to. The surface creates it with a
// Loader:
//
//   Loader { source: view.component; onLoaded: item.model = view.model ... }
//
// which sets, on the created item, the property "model" to `model` and every
// entry of `properties` by name. Components live in the feature's Views/
// folder and are addressed by their resource path:
//
//   return {QUrl(u"qrc:/Features/Timer/Views/TimerCompactView.qml"_s), viewModel,
//           {{u"timerID"_s, id}}};
//
// The model is held weakly: when its object is gone the surface shows nothing
// for it. An empty description (no component) means "no view".

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

namespace larkspire {

struct NotchViewDescription {
    QUrl component;
    QPointer<QObject> model;
    QVariantMap properties;

    bool isEmpty() const { return component.isEmpty(); }
    bool operator==(const NotchViewDescription& other) const
    {
        return component == other.component && model == other.model && properties == other.properties;
    }
};

} // namespace larkspire

Q_DECLARE_METATYPE(larkspire::NotchViewDescription)
