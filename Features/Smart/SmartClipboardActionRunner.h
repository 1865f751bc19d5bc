#pragma once

// Carries out the action the user picked on a clipboard suggestion, on the
// capture behind it. Failures are swallowed: a link that does not parse, a
// colour that is not one, a history store that refuses, all do nothing.
// Links open, files are shown and the terminal starts through the desktop;
// the colour preview and the image saving are the owner's views. Main thread only.

#include "Features/Clipboard/ClipboardAnalysis.h"
#include "Shared/Colors/LocalColorConversion.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace larkspire {

class ClipboardActionController;
class DesktopWorkspace;
class LocalDataStore;
class Pasteboard;

class SmartClipboardActionRunner {
public:
    struct Dependencies {
        Pasteboard& pasteboard;
        // None when the local database did not open.
        ClipboardActionController* actions = nullptr;
        std::function<LocalDataStore*()> historyStore;
        DesktopWorkspace& workspace;
        std::function<void(const SrgbColor&)> previewColor;
        // Gets PNG data to offer for saving.
        std::function<void(const QByteArray&)> saveImage;
    };

    static constexpr const char* mapsHost = "maps.google.com";
    static constexpr const char* searchHost = "www.google.com";

    explicit SmartClipboardActionRunner(Dependencies dependencies);

    void run(const QString& id, const ClipboardObservation& observation);
    // Also when the capture behind the warning is long forgotten.
    void clearClipboard();

    // The text the actions work on; none for an image.
    static std::optional<QString> workingText(const ClipboardObservation& observation);
    // A mailto link for an address the analysis judged an e-mail address: percent-encoded, no query.
    static std::optional<QUrl> mailtoURL(const ClipboardObservation& observation, const QString& text);
    static QUrl queryURL(const char* host, const QString& path, const QString& text);
    // PNG data of the image's original, converted when it is another format; none when it cannot be.
    static std::optional<QByteArray> pngData(const ClipboardObservation& observation);

private:
    void copy(const QString& text);
    void openLink(const ClipboardObservation& observation, const std::optional<QString>& text);
    void reveal(const ClipboardObservation& observation, const std::optional<QString>& text);
    void saveForLater(const ClipboardObservation& observation, const std::optional<QString>& text);

    Dependencies dependencies_;
};

} // namespace larkspire
