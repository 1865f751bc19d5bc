#pragma once

// GNOME's file previewer (the sushi program), reached on the session bus as
// org.gnome.NautilusPreviewer at /org/gnome/NautilusPreviewer. A toggle asks
// whether its window is shown (the Visible property of
// org.gnome.NautilusPreviewer2) and then closes it, or shows the file over
// our window (ShowFile: the file's URI, the window's X11 id, no close when
// shown). Calls are sent without waiting; an error is logged. Main thread only.

#include "Platform/FilePreviewer.h"

#include <QDBusConnection>

namespace larkspire {

class SushiFilePreviewer final : public FilePreviewer {
public:
    explicit SushiFilePreviewer(QDBusConnection bus);

    void togglePreview(const QUrl& fileURL, quint64 windowID) override;

private:
    static void callSushi(const QDBusConnection& bus, const QString& method, const QVariantList& arguments);

    QDBusConnection bus_;
};

} // namespace larkspire
