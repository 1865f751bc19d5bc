/*
 * Runs one opening of the history panel from start to end. open() remembers the window in front,
 * builds the model and the panel and sends them to the notch; followNotch() takes the keyboard
 * once the panel is really on screen and closes when it leaves. Key presses then come through an
 * application-wide event filter. Choosing an entry writes it to the clipboard, closes the panel
 * and, if it is to be pasted, waits for the earlier window to return before sending the keystroke.
 * `model_` exists exactly while the panel is open.
 */
#include "ClipboardHistoryPresenter.h"

#include "ClipboardHistoryKeyHandler.h"
#include "ClipboardHistoryNotchContent.h"
#include "ClipboardHistoryPanelModel.h"
#include "ClipboardImageReader.h"
#include "TerminalApplications.h"

#include "Core/Data/LocalDataStore.h"
#include "Core/Notch/NotchState.h"
#include "Core/Notch/NotchViewModel.h"
#include "Foundation/BoundedFileReader.h"
#include "Foundation/Logging.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <utility>

namespace larkspire {

LARKSPIRE_LOGGER(lcClipboardPresenter, "larkspire.feature.clipboard")

namespace {

const QString panelID = ClipboardHistoryNotchContent::contentID();

bool isPanel(const NotchContentPointer& content)
{
    return content != nullptr && content->id() == panelID;
}

} // namespace

ClipboardHistoryPresenter::ClipboardHistoryPresenter(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies))
{
    // One notification serves for both directions: toggle() opens or closes by whether `model_` is
    // set.
    toggleObservation_ = dependencies_.notifications.observe(
        QStringLiteral("LarkspireClipboardHistory"), this, [this](const Notification&) { toggle(); });
}

ClipboardHistoryPresenter::~ClipboardHistoryPresenter()
{
    // The filter is installed exactly while `hasKeyboard_` is true.
    if (hasKeyboard_) {
        qApp->removeEventFilter(this);
    }
}

void ClipboardHistoryPresenter::toggle()
{
    if (model_) {
        close(true);
    } else {
        open();
    }
}

bool ClipboardHistoryPresenter::canPaste() const
{
    return previous_.has_value() && dependencies_.pasteKeystroke.isAvailable();
}

void ClipboardHistoryPresenter::open()
{
    if (model_ || (dependencies_.canOpen && !dependencies_.canOpen())) {
        return;
    }
    // Must be read before the panel takes the keyboard, because afterwards our own window could be
    // the active one.
    previous_ = dependencies_.activeApplications.activeApplication();
    // Our own window, or one without a handle, is no place to paste into. With no previous window,
    // canPaste() is false and entries are only copied.
    if (previous_ && (previous_->processId == QCoreApplication::applicationPid() || previous_->window == 0)) {
        previous_.reset();
    }
    const TerminalApplication* terminal = previous_ ? TerminalApplications::find(*previous_) : nullptr;
    // Chosen now, while the target is known; a program that is not found among the terminals gets
    // Ctrl+V.
    pasteKeys_ = terminal ? terminal->pasteKeys : PasteKeys::controlV;
    pastesPrimarySelection_ = terminal && terminal->pastesPrimarySelection;
    const bool historyEnabled = !dependencies_.isHistoryEnabled || dependencies_.isHistoryEnabled();
    model_ = std::make_unique<ClipboardHistoryModel>(
        dependencies_.store ? dependencies_.store() : nullptr, historyEnabled);
    // The callbacks live in the panel, which is deleted on a later turn and so may outlast the
    // presenter; the guarded pointer turns late calls into nothing.
    QPointer<ClipboardHistoryPresenter> self(this);
    auto* panel = new ClipboardHistoryPanelModel(
        *model_, canPaste(),
        [self](const ClipboardHistoryRecord& record, Delivery delivery) {
            if (self) {
                self->deliver(record, delivery);
            }
        },
        [self] {
            if (ClipboardHistoryPresenter* presenter = self.data()) {
                // Focus is not handed back to the earlier window, since the settings window is
                // about to be shown.
                presenter->close(false);
                if (const auto& openSettings = presenter->dependencies_.openSettings) {
                    openSettings();
                }
            }
        },
        model_.get());
    panel_ = panel;
    dependencies_.notchViewModel.send(
        NotchState::showLiveActivity(std::make_shared<ClipboardHistoryNotchContent>(panel)));
    // In place of what an open notch shows, or opening a closed one over it.
    dependencies_.notchViewModel.switchExpanded(panelID);

    // Empty means that no notch state has been seen yet in this opening; followNotch() treats the
    // first one differently.
    wasOnScreen_.reset();
    notchObservation_ = dependencies_.notchViewModel.notchModelPublisher().subscribe(
        this, [this](const NotchModel& model) { followNotch(model); });
    openingTimeoutTask_ = dependencies_.scheduler.schedule(openingTimeout, [self, model = model_.get()] {
        ClipboardHistoryPresenter* presenter = self.data();
        // Comparing the model keeps a timeout from one opening from closing a later one.
        if (presenter == nullptr || presenter->model_.get() != model) {
            return;
        }
        if (presenter->hasKeyboard_) {
            qCInfo(lcClipboardPresenter) << "The history reached the screen in time";
            return;
        }
        qCInfo(lcClipboardPresenter) << "The history did not reach the screen in time; it closes";
        presenter->close(false);
    });
}

void ClipboardHistoryPresenter::followNotch(const NotchModel& model)
{
    if (!model_) {
        return;
    }
    const NotchContentPointer& shown = model.presentedContent();
    const bool onScreen = model.isLiveActivityExpanded && shown != nullptr && shown->isExpandable() && isPanel(shown);
    // An empty optional equals neither true nor false, so the first state gets past this test, and
    // after that only changes do.
    if (wasOnScreen_ == onScreen) {
        return;
    }
    // A typical run is empty, false, true, false. The first false is the notch before it has
    // expanded and is ignored, true takes the keyboard, and the last false closes the panel.
    const bool first = !wasOnScreen_.has_value();
    wasOnScreen_ = onScreen;
    if (onScreen) {
        if (!hasKeyboard_) {
            takeKeyboard();
        }
    } else if (hasKeyboard_ && !first) {
        // If the notch only folded up, no focus is restored to the earlier window. If other
        // content took the panel's place, close() gives that window its focus back.
        const bool merelyCollapsed
            = model.temporaryNotificationContent == nullptr && isPanel(model.liveActivityContent);
        close(!merelyCollapsed);
    }
}

void ClipboardHistoryPresenter::takeKeyboard()
{
    // Set even if taking the keyboard fails: it records that the panel reached the screen and the
    // filter is on, which the opening timeout relies on. Whether typing works is told to the panel
    // separately.
    hasKeyboard_ = true;
    const bool taken = dependencies_.keyboard.take();
    if (!taken) {
        qCInfo(lcClipboardPresenter) << "The notch window cannot take the keyboard; the panel's keys are not available";
    }
    if (panel_) {
        panel_->setCanType(taken);
    }
    // A filter on the application sees key presses before the object they are meant for, so the
    // panel's keys work whichever item has the focus.
    qApp->installEventFilter(this);
}

bool ClipboardHistoryPresenter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !model_) {
        return QObject::eventFilter(watched, event);
    }
    // Qt hands one key press to the window and then to its items: take it once, at the window.
    if (!watched->isWindowType()) {
        // Swallowed, so that a focused item does not act on the same press as well.
        return true;
    }
    QPointer<ClipboardHistoryPresenter> self(this);
    ClipboardHistoryKeyHandler::handle(*static_cast<QKeyEvent*>(event), *model_,
        {
            .deliver =
                [self](const ClipboardHistoryRecord& record, Delivery delivery) {
                    if (self) {
                        self->deliver(record, delivery);
                    }
                },
            .close =
                [self] {
                    if (self) {
                        self->close(true);
                    }
                },
            .canPaste = [self] { return self && self->canPaste(); },
        });
    // Consumed even if the key did nothing or has just closed the panel, so that it triggers
    // nothing else in our windows.
    return true;
}

void ClipboardHistoryPresenter::close(bool restoringFocus)
{
    if (!model_) {
        return;
    }
    // Observation and timeout end first, so that hiding the panel below is not followed as another
    // change.
    notchObservation_ = {};
    openingTimeoutTask_.cancel();
    if (hasKeyboard_) {
        qApp->removeEventFilter(this);
    }
    const bool hadKeyboard = std::exchange(hasKeyboard_, false);
    // The panel's view may still be leaving the notch: let its model go on a later turn.
    model_.release()->deleteLater();
    dependencies_.notchViewModel.send(NotchState::hideLiveActivity(panelID));
    // Focus is moved only if it is still ours. If the user has gone to another window meanwhile,
    // pulling the earlier one forward would disturb them.
    const bool weAreActive = dependencies_.keyboard.isActive();
    if (restoringFocus && weAreActive && previous_) {
        dependencies_.activeApplications.activate(previous_->window);
    } else if (hadKeyboard && weAreActive) {
        dependencies_.keyboard.release();
    }
    // Callers that still need the target have to copy it before calling close().
    previous_.reset();
}

void ClipboardHistoryPresenter::deliver(const ClipboardHistoryRecord& record, Delivery delivery)
{
    // If the entry can't be written, nothing else happens and the panel stays open.
    if (!model_ || !record.isReplayable() || !write(record, dependencies_.pasteboard)) {
        return;
    }
    if (LocalDataStore* store = model_->store()) {
        // The new copy time is a convenience: a database failure is logged and the delivery goes
        // on.
        try {
            store->markCopied(record.fingerprint, QDateTime::currentDateTimeUtc());
        } catch (const LocalDataStoreError& error) {
            qCWarning(lcClipboardPresenter) << "Could not move a history entry to the top:" << error.text();
        }
    }
    // xterm pastes the primary selection: the entry goes there too, and only text goes.
    const auto takesPrimarySelection = [&] {
        const bool isText = record.kind == ClipboardContentKind::text || record.kind == ClipboardContentKind::url;
        return isText && dependencies_.pasteboard.writePrimarySelection(mimeData(record));
    };
    // The order of the tests matters: the primary selection is overwritten only once a paste is
    // otherwise certain. If it can't take the entry, as with an image, the result is a plain copy.
    if (delivery == Delivery::paste && canPaste() && (!pastesPrimarySelection_ || takesPrimarySelection())) {
        // Copied out because close() clears `previous_`.
        const ActiveApplication target = *previous_;
        const PasteKeys keys = pasteKeys_;
        close(true);
        paste(target, keys, 0);
        return;
    }
    close(true);
}

void ClipboardHistoryPresenter::paste(const ActiveApplication& target, PasteKeys keys, int attempt)
{
    // The target does not come to the front at once, so each round waits one interval, looks, and
    // then sends, gives up or schedules the next round. Attempts count from 0, so there are at
    // most lastPasteAttempt + 1 looks.
    pastePoll_
        = dependencies_.scheduler.schedule(pastePollInterval, [this, target, keys, attempt] {
              const std::optional<ActiveApplication> front = dependencies_.activeApplications.activeApplication();
              const bool targetInFront = front && front->window == target.window;
              // Our window may still hold the keyboard while the window manager already names the target.
              const bool stillOurs = dependencies_.keyboard.isActive()
                  || (front && front->processId == QCoreApplication::applicationPid());
              if (targetInFront && !stillOurs) {
                  dependencies_.pasteKeystroke.sendPaste(keys);
                  return;
              }
              if (attempt >= lastPasteAttempt) {
                  qCInfo(lcClipboardPresenter)
                      << "The window to paste into did not come to the front; the entry stays on the clipboard";
                  return;
              }
              // Goes on only while the change of focus is under way. If some third window is in
              // front, polling ends without a keystroke, which would otherwise land in the wrong
              // program.
              if (stillOurs || targetInFront) {
                  paste(target, keys, attempt + 1);
              }
          });
}

bool ClipboardHistoryPresenter::write(const ClipboardHistoryRecord& record, Pasteboard& pasteboard)
{
    std::unique_ptr<QMimeData> data = mimeData(record);
    // No data means that the record lacks what its kind needs; the clipboard is then left
    // untouched.
    return data && pasteboard.write(std::move(data));
}

std::unique_ptr<QMimeData> ClipboardHistoryPresenter::mimeData(const ClipboardHistoryRecord& record)
{
    auto data = std::make_unique<QMimeData>();
    switch (record.kind) {
    case ClipboardContentKind::text:
    // Links are offered as plain text, just like text entries.
    case ClipboardContentKind::url:
        if (!record.text) {
            return nullptr;
        }
        data->setText(*record.text);
        break;
    case ClipboardContentKind::file:
        if (!record.fileURL) {
            return nullptr;
        }
        // Only the file's URL goes on the clipboard; its contents are not read.
        data->setUrls({*record.fileURL});
        break;
    case ClipboardContentKind::image: {
        if (!record.keptImageURL) {
            return nullptr;
        }
        // Images are read from the kept file and not from the thumbnail. A file that is gone or
        // can't be read within the size limit makes the entry undeliverable.
        const BoundedFileReader::Result file
            = BoundedFileReader::read(record.keptImageURL->toLocalFile(), ClipboardImageReader::maximumDataBytes);
        if (!file.isRead()) {
            return nullptr;
        }
        data->setData(QStringLiteral("image/png"), file.contents);
        break;
    }
    }
    return data;
}

} // namespace larkspire
