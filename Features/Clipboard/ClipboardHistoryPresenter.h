#pragma once

// Opens and closes the clipboard history panel, the "clipboard.history" live
// activity shown expanded, and drives it from the keyboard. It remembers the
// window in front when the panel opens, takes the keyboard once the panel is
// on screen (or has the panel say that typing cannot reach it), hands every key press to the panel's key handler, and
// delivers a chosen entry: onto the clipboard, and for a paste also back into that window with its paste keys once the
// window manager reports it active again (polled every 0.06 s, at most 11 times; the keys go to no other window). The
// keys are Ctrl+V, and a terminal's own in a terminal (TerminalApplications): Ctrl+Shift+V, or Shift+Insert in xterm
// and its kin, which paste the primary selection, so the text goes there too (and replaces what was selected last).
// Without the XTEST extension, without a window to go back to, or for an
// image or file into xterm, Return only copies.
//
// The notification "LarkspireClipboardHistory" (the tray menu's Clipboard
// History) and toggle() open a closed panel and close an open one. Main thread only.

#include "ClipboardHistoryDelivery.h"
#include "ClipboardHistoryModel.h"
#include "ClipboardHistoryPanelModel.h"

#include "Foundation/NotificationCenter.h"
#include "Foundation/Scheduler.h"
#include "Foundation/Subscription.h"
#include "Platform/ActiveApplicationSource.h"
#include "Platform/OverlayKeyboardFocus.h"
#include "Platform/PasteKeystroke.h"
#include "Platform/Pasteboard.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

class LocalDataStore;
class NotchViewModel;
struct NotchModel;

class ClipboardHistoryPresenter : public QObject {
    Q_OBJECT
public:
    using Delivery = ClipboardHistoryDelivery;

    static constexpr double openingTimeout = 1.5;
    static constexpr double pastePollInterval = 0.06;
    static constexpr int lastPasteAttempt = 10;

    struct Dependencies {
        NotchViewModel& notchViewModel;
        Scheduler& scheduler;
        NotificationCenter& notifications;
        Pasteboard& pasteboard;
        ActiveApplicationSource& activeApplications;
        PasteKeystroke& pasteKeystroke;
        OverlayKeyboardFocus& keyboard;
        // Called at each opening; null when there is no database.
        std::function<LocalDataStore*()> store;
        std::function<bool()> isHistoryEnabled;
        // False while the first-run walk-through runs.
        std::function<bool()> canOpen;
        // Shows the settings window at the Smart section.
        std::function<void()> openSettings;
    };

    explicit ClipboardHistoryPresenter(Dependencies dependencies, QObject* parent = nullptr);
    ~ClipboardHistoryPresenter() override;

    void toggle();
    void open();
    void close(bool restoringFocus);

    // The model of the open panel; null while it is closed.
    ClipboardHistoryModel* model() const { return model_.get(); }
    ClipboardHistoryPanelModel* panel() const { return panel_; }
    const std::optional<ActiveApplication>& previousApplication() const { return previous_; }
    bool canPaste() const;

    // Puts the entry on the clipboard: text and links as text, files as their
    // URL, images as their PNG data. False when nothing was written.
    static bool write(const ClipboardHistoryRecord& record, Pasteboard& pasteboard);
    // The entry as the clipboard holds it; null when it cannot be read.
    static std::unique_ptr<QMimeData> mimeData(const ClipboardHistoryRecord& record);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void deliver(const ClipboardHistoryRecord& record, Delivery delivery);
    void takeKeyboard();
    void followNotch(const NotchModel& model);
    void paste(const ActiveApplication& target, PasteKeys keys, int attempt);

    Dependencies dependencies_;
    std::unique_ptr<ClipboardHistoryModel> model_;
    // The open panel's view model, which the notch content holds.
    QPointer<ClipboardHistoryPanelModel> panel_;
    std::optional<ActiveApplication> previous_;
    // How the previous window takes a paste.
    PasteKeys pasteKeys_ = PasteKeys::controlV;
    bool pastesPrimarySelection_ = false;
    bool hasKeyboard_ = false;
    std::optional<bool> wasOnScreen_;
    Subscription notchObservation_;
    Subscription toggleObservation_;
    DelayedTask openingTimeoutTask_;
    DelayedTask pastePoll_;
};

} // namespace larkspire
