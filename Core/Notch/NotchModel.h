#pragma once

// What the notch presents: the engine's published state, and the sizes and
// corner radii derived from it on every read.
//
// The presented content is the temporary notification when there is one,
// otherwise the live activity; every derived value follows it. While a
// temporary notification is on screen the live activity waits in the stack.
// `updateToken` changes whenever the content on screen is refreshed in place
// (a new value under the same id); a change from one item to another keeps it.
//
// The engine writes the content fields, the expanded flag and the token; the
// view model writes the geometry (base size, scale, pill form).

#include "Core/Notch/NotchContentProtocol.h"
#include "Core/Notch/NotchCornerRadii.h"

#include <QMetaType>
#include <QObject>
#include <QSizeF>
#include <QUuid>

#include <optional>

namespace larkspire {

struct NotchModel {
    Q_GADGET
    Q_PROPERTY(bool isLiveActivityExpanded MEMBER isLiveActivityExpanded)
    Q_PROPERTY(double baseWidth MEMBER baseWidth)
    Q_PROPERTY(double baseHeight MEMBER baseHeight)
    Q_PROPERTY(double scale MEMBER scale)
    Q_PROPERTY(bool isDynamicIsland MEMBER isDynamicIsland)
    Q_PROPERTY(QUuid updateToken MEMBER updateToken)
    Q_PROPERTY(bool hasPresentedContent READ hasPresentedContent)
    Q_PROPERTY(bool isPresentingExpandedLiveActivity READ isPresentingExpandedLiveActivity)
    // Empty when nothing is presented.
    Q_PROPERTY(QString presentationID READ presentationIDText)
    Q_PROPERTY(QSizeF size READ size)
    Q_PROPERTY(larkspire::NotchCornerRadii cornerRadius READ cornerRadius)
public:
    NotchContentPointer liveActivityContent;
    NotchContentPointer temporaryNotificationContent;
    bool isLiveActivityExpanded = false;
    // Points; the size of the bare notch.
    double baseWidth = 190;
    double baseHeight = 38;
    double scale = 1;
    // Drawn as a floating pill instead of over a camera housing.
    bool isDynamicIsland = false;
    QUuid updateToken = newUpdateToken();

    // A random version-4 UUID from the process's fast generator: the token
    // only tells refreshes apart and guards nothing, so it needs no system entropy.
    static QUuid newUpdateToken();

    // The temporary notification if present, else the live activity, else null.
    const NotchContentPointer& presentedContent() const;
    bool hasPresentedContent() const { return presentedContent() != nullptr; }
    // Expanded, with presented content that is expandable.
    bool isPresentingExpandedLiveActivity() const;
    // The presented content's id, with ".expanded" while it is presented expanded.
    std::optional<QString> presentationID() const;
    QString presentationIDText() const { return presentationID().value_or(QString()); }
    // Of the presented content, from the unscaled base size; the pill sizes when
    // the notch is a pill and the content has them.
    QSizeF size() const;
    // Of the presented content, from the base radius baseHeight / 3.
    NotchCornerRadii cornerRadius() const;
};

} // namespace larkspire

Q_DECLARE_METATYPE(larkspire::NotchModel)
