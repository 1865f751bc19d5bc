#pragma once

// The screens Qt knows (on X11: the RandR outputs).
//
// Identity: the display UUID is a name-based UUID of the screen's EDID
// manufacturer, model and serial number when the platform read a serial from
// the EDID, so the same monitor keeps its identity on any connector; otherwise
// of the output name with manufacturer and model, stable while it stays on that
// connector. Screens that would share an identity (the screens of one X server
// started with several -screen options carry the same output name and no
// EDID) are told apart by their place among them: the second gets the identity
// with "#2" appended, and so on. The display number is taken from the UUID's
// first 32 bits.
// Built-in panels are the eDP, LVDS and DSI outputs. No Linux screen reports a
// camera housing, so the notch is drawn in its pill form.

#include "Platform/ScreenProvider.h"

class QScreen;

namespace larkspire {

class QtScreenProvider final : public ScreenProvider {
    Q_OBJECT
public:
    explicit QtScreenProvider(QObject* parent = nullptr);

    QList<ScreenDescription> screens() const override;
    std::optional<quint32> primaryDisplayID() const override;
    std::optional<quint32> focusedWindowDisplayID() const override;
    std::optional<QPointF> pointerLocation() const override;

    // The description of one Qt screen; public for the tests.
    static ScreenDescription describe(const QScreen& screen);
    // `occurrence`: how many earlier screens share the identity.
    static QString displayUUID(const QString& outputName, const QString& manufacturer, const QString& model,
        const QString& serialNumber, int occurrence = 0);
    static bool isBuiltInOutput(const QString& outputName);

private:
    void watch(QScreen* screen);
};

} // namespace larkspire
