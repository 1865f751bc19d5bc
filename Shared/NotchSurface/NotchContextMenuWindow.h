#pragma once

// One opening of the notch's context menu: a frameless popup window of its own
// (override-redirect on X11, so the notch window's input shape cannot cut it
// off) showing NotchContextMenuView.qml over the entries, placed at a point on
// the screen and kept inside it. While open it holds the pointer and keyboard
// grabs as a popup menu does. It closes on a triggered entry (running the
// entry's action after closing), on Escape and on a press outside it; Up and
// Down move between the choosable entries and Return triggers the current one.
// Closing hides it and deletes it later, since it may be delivering an event.
// Every press it takes while open is told (`pressTaken`), with its timestamp.
// Main thread only.

#include "Shared/NotchSurface/NotchContextMenuItem.h"

#include <QList>
#include <QPointF>
#include <QQuickWindow>
#include <QTimer>

class QQmlEngine;

namespace larkspire {

class NotchContextMenuEntries;

class NotchContextMenuWindow : public QQuickWindow {
    Q_OBJECT
public:
    // `engine` must outlive the window.
    NotchContextMenuWindow(QQmlEngine& engine, QList<NotchContextMenuItem> items);
    ~NotchContextMenuWindow() override;

    // Shows the menu with its top left corner at `globalPosition`, flipped or
    // shifted where the screen ends. False when the view could not be made.
    bool openAt(const QPointF& globalPosition);
    void dismiss();
    // Dismissed and waiting to be deleted.
    bool isClosing() const { return isClosing_; }

    NotchContextMenuEntries& entries() const { return *entries_; }
    QQuickItem* view() const { return view_; }

Q_SIGNALS:
    void pressTaken(quint64 timestamp);

protected:
    bool event(QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;

private:
    bool handleKey(const QKeyEvent& event);
    void run(int row);
    void grabInput();
    void releaseInput();

    NotchContextMenuEntries* entries_;
    QQmlEngine& engine_;
    QQuickItem* view_ = nullptr;
    // A grab fails while the window is not yet viewable or another client
    // holds one (the press that opened the menu): it is retried for a while.
    QTimer grabRetry_;
    int grabAttempts_ = 0;
    bool isClosing_ = false;
};

} // namespace larkspire
