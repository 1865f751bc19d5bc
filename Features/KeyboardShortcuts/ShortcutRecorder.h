#pragma once

// What one row's record button does: recording takes the next combination
// typed anywhere in the program and stores it for the row's action, or keeps
// recording and says in `message` why it was refused ("shortcuts.error.…";
// the used-by text names the other action in `messageArgument`, a title key).
// While recording the store's `isRecording` is on (no hot key is active), an
// application-wide event filter takes every key press with its shortcut
// override, so no control or menu command sees it, and follows the modifiers
// held (`heldModifiers`, "Ctrl+Shift+"); Escape alone ends it, Delete or
// Forward Delete alone clears the shortcut. A mouse press anywhere in the
// program, a change of the focused window, or the recorder's end stop it; a
// press on the button that stopped it starts nothing for 0.6 s. Main thread only.

#include "KeyboardShortcutsStore.h"
#include "ShortcutAction.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QKeyEvent;

namespace larkspire {

class ShortcutRecorder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(larkspire::KeyboardShortcutsStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString action READ action WRITE setAction NOTIFY actionChanged)
    // The display form of the action's combination; empty without one.
    Q_PROPERTY(QString shortcutText READ shortcutText NOTIFY stateChanged)
    // The desktop refused the stored combination.
    Q_PROPERTY(bool isUnavailable READ isUnavailable NOTIFY stateChanged)
    Q_PROPERTY(bool isRecording READ isRecording NOTIFY stateChanged)
    Q_PROPERTY(QString heldModifiers READ heldModifiers NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
    Q_PROPERTY(QString messageArgument READ messageArgument NOTIFY stateChanged)
public:
    explicit ShortcutRecorder(QObject* parent = nullptr);
    ~ShortcutRecorder() override;

    KeyboardShortcutsStore* store() const { return store_; }
    void setStore(KeyboardShortcutsStore* store);
    QString action() const { return action_ ? rawValue(*action_) : QString(); }
    void setAction(const QString& action);
    QString shortcutText() const;
    bool isUnavailable() const;
    bool isRecording() const { return isRecording_; }
    QString heldModifiers() const;
    QString message() const { return message_; }
    QString messageArgument() const { return messageArgument_; }

    // The record button: stops a recording, else starts one.
    Q_INVOKABLE void activate();
    Q_INVOKABLE void startRecording();
    Q_INVOKABLE void stopRecording();
    // The clear button.
    Q_INVOKABLE void clear();

    static constexpr qint64 clickStopPauseMilliseconds = 600;

Q_SIGNALS:
    void storeChanged();
    void actionChanged();
    void stateChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void record(const QKeyEvent& event);
    void setMessage(const QString& message, const QString& argument = {});
    void clearShortcut();

    QPointer<KeyboardShortcutsStore> store_;
    std::optional<ShortcutAction> action_;
    bool isRecording_ = false;
    Qt::KeyboardModifiers liveModifiers_;
    QString message_;
    QString messageArgument_;
    QElapsedTimer sinceClickStop_;
    QMetaObject::Connection focusWatch_;
    QMetaObject::Connection storeWatch_;
};

} // namespace larkspire
