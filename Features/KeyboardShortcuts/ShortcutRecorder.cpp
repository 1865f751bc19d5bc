/*
 * Records a shortcut for one settings row. Starting raises the store's recording flag and installs
 * an event filter on the application; the filter follows the modifiers and hands other key presses
 * to record, which stores the combination or leaves a message and waits for the next. Each way out
 * goes through stopRecording, which undoes what the start set up. One signal, stateChanged, covers
 * all the displayed values except store and action, so a path that alters one has to emit it.
 */
#include "ShortcutRecorder.h"

#include "Platform/KeyboardLayout.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

namespace larkspire {
namespace {

// Qt also reports flags such as the keypad's; this mask keeps them out of the held modifiers
// shown.
constexpr Qt::KeyboardModifiers recordedModifiers
    = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// The modifier a modifier key stands for; none for any other key.
std::optional<Qt::KeyboardModifier> modifierOfKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return Qt::AltModifier;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return Qt::MetaModifier;
    // Lock keys count as modifier keys, so they are not recorded as a combination, yet they add
    // nothing to the modifiers held.
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return Qt::NoModifier;
    default:
        return std::nullopt;
    }
}

// Compared with the layout's key code for the native scan code, so these match by key position and
// not by the character typed.
constexpr quint32 escapeKey = 53;
constexpr quint32 deleteKey = 51;
constexpr quint32 forwardDeleteKey = 117;

} // namespace

ShortcutRecorder::ShortcutRecorder(QObject* parent) : QObject(parent)
{
}

ShortcutRecorder::~ShortcutRecorder()
{
    // Otherwise a row destroyed while recording would leave the store's flag on, and with it every
    // hot key unregistered.
    stopRecording();
}

void ShortcutRecorder::setStore(KeyboardShortcutsStore* store)
{
    if (store_ == store) {
        return;
    }
    // Has to run while store_ is still the old store, whose flag it lowers.
    stopRecording();
    disconnect(storeWatch_);
    store_ = store;
    if (store_) {
        storeWatch_ = connect(store_, &KeyboardShortcutsStore::changed, this, &ShortcutRecorder::stateChanged);
    }
    Q_EMIT storeChanged();
    Q_EMIT stateChanged();
}

void ShortcutRecorder::setAction(const QString& action)
{
    // An unknown raw value leaves no action, and startRecording then does nothing.
    const std::optional<ShortcutAction> found = fromRawValue<ShortcutAction>(action);
    if (found == action_) {
        return;
    }
    stopRecording();
    action_ = found;
    Q_EMIT actionChanged();
    Q_EMIT stateChanged();
}

QString ShortcutRecorder::shortcutText() const
{
    return store_ ? store_->displayText(action()) : QString();
}

bool ShortcutRecorder::isUnavailable() const
{
    return store_ && store_->isUnavailable(action());
}

QString ShortcutRecorder::heldModifiers() const
{
    return HotKey::symbols(HotKey::carbonModifiers(liveModifiers_));
}

void ShortcutRecorder::activate()
{
    // A click on the button during a recording passes the event filter first, which stops the
    // recording and starts the timer, so it arrives here with isRecording_ already false. The
    // pause keeps it from starting again: after 200 ms nothing happens, after 601 ms a recording
    // starts. A timer that was never started is invalid and holds nothing back.
    if (isRecording_) {
        stopRecording();
    } else if (!sinceClickStop_.isValid() || sinceClickStop_.elapsed() > clickStopPauseMilliseconds) {
        startRecording();
    }
}

void ShortcutRecorder::startRecording()
{
    KeyboardShortcutsStore* const store = store_.data();
    if (isRecording_ || !store || !action_) {
        return;
    }
    isRecording_ = true;
    liveModifiers_ = {};
    message_.clear();
    messageArgument_.clear();
    // A running controller drops its hot keys on this, so a combination already in use can be
    // typed here without performing its action.
    store->isRecording.set(true);
    qApp->installEventFilter(this);
    // The window losing the keyboard ends it, as switching to another program does.
    focusWatch_ = connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { stopRecording(); });
    Q_EMIT stateChanged();
}

void ShortcutRecorder::stopRecording()
{
    if (!isRecording_) {
        return;
    }
    // Lowered before anything is published, so a call that comes back here through a signal
    // returns at once.
    isRecording_ = false;
    liveModifiers_ = {};
    qApp->removeEventFilter(this);
    disconnect(focusWatch_);
    if (KeyboardShortcutsStore* store = store_.data()) {
        store->isRecording.set(false);
    }
    Q_EMIT stateChanged();
}

void ShortcutRecorder::clear()
{
    clearShortcut();
    setMessage({});
}

void ShortcutRecorder::clearShortcut()
{
    if (store_ && action_) {
        store_->set(std::nullopt, *action_);
    }
}

void ShortcutRecorder::setMessage(const QString& message, const QString& argument)
{
    // Both are replaced together, so the argument of an earlier refusal does not linger.
    message_ = message;
    messageArgument_ = argument;
    Q_EMIT stateChanged();
}

bool ShortcutRecorder::eventFilter(QObject* watched, QEvent* event)
{
    if (!isRecording_) {
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // Claimed for the key press (whichever object has the focus), so no shortcut of the program runs.
        event->accept();
        return true;
    }
    // The window receives a key or mouse event before its items: only that first delivery counts.
    if (!watched->isWindowType()) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        // The press is passed on and does its usual work; on the record button it becomes the
        // click that activate has to ignore.
        if (press->button() == Qt::LeftButton || press->button() == Qt::RightButton) {
            sinceClickStop_.start();
            stopRecording();
        }
        return false;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The event's modifiers may not yet count the key itself, so its flag is set on a press
        // and removed on a release. Pressing Shift with Control held gives both; releasing Control
        // then leaves Shift.
        if (const std::optional<Qt::KeyboardModifier> modifier = modifierOfKey(key->key())) {
            Qt::KeyboardModifiers held = key->modifiers();
            held.setFlag(*modifier, event->type() == QEvent::KeyPress);
            liveModifiers_ = held & recordedModifiers;
            Q_EMIT stateChanged();
            return false;
        }
        if (event->type() == QEvent::KeyPress) {
            record(*key);
        }
        // Releases are taken too while the recording lasts, as their presses were not passed on.
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

void ShortcutRecorder::record(const QKeyEvent& event)
{
    KeyboardShortcutsStore* const store = store_.data();
    if (!store || !action_) {
        return;
    }
    // These three keys have their own meaning only without a modifier; with one they are tried as
    // a combination. A scan code without a position equals none of the constants and falls through
    // as well.
    if (HotKey::carbonModifiers(event.modifiers()) == 0) {
        const std::optional<quint32> position = store->layout().keyCode(event.nativeScanCode());
        if (position == escapeKey) {
            stopRecording();
            return;
        }
        if (position == deleteKey || position == forwardDeleteKey) {
            clearShortcut();
            stopRecording();
            return;
        }
    }
    const std::optional<HotKey> hotKey = HotKey::fromKeyEvent(event, store->layout());
    if (!hotKey) {
        setMessage(QStringLiteral("shortcuts.error.needsModifier"));
        return;
    }
    // A refusal returns without stopping, so the user can try another combination at once.
    if (const std::optional<ShortcutConflict> conflict = store->conflict(*hotKey, *action_)) {
        switch (conflict->kind) {
        case ShortcutConflict::Kind::system:
            setMessage(QStringLiteral("shortcuts.error.system"));
            break;
        case ShortcutConflict::Kind::reserved:
            setMessage(QStringLiteral("shortcuts.error.reserved"));
            break;
        // For a combination held by nextTrack the argument is "shortcuts.action.nextTrack.title".
        case ShortcutConflict::Kind::usedBy:
            setMessage(QStringLiteral("shortcuts.error.usedBy "),
                QStringLiteral("shortcuts.action.") + rawValue(conflict->action) + QStringLiteral(".title"));
            break;
        }
        return;
    }
    // Stored while the flag is still up, so the controller registers nothing yet; lowering it in
    // stopRecording registers the new set once.
    store->set(hotKey, *action_);
    setMessage({});
    stopRecording();
}

} // namespace larkspire
