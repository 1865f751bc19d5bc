#pragma once

// The window of one of Qt Quick's file dialogs (a view of Larkspire.Dialogs
// whose `answered` signal gives the chosen file, or an empty url), made on the
// first request and kept, and the one request it is answering. A new request
// cancels the one still open; each is answered exactly once, with the chosen
// local path or none.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QQuickWindow;

namespace larkspire {

class DialogFileWindow final : public QObject {
    Q_OBJECT
public:
    using Answer = std::function<void(const std::optional<QString>& path)>;

    // `view`: the window's file in the dialogs' module ("SaveFileWindow.qml").
    explicit DialogFileWindow(QString view);
    ~DialogFileWindow() override;

    // The dialog for a new request, its window made first when there is none;
    // null when it did not load, and then `answer` has had its none.
    QObject* begin(Answer answer);
    // Null before the first request.
    QQuickWindow* window() const;

    // The file as a local path; none for an empty answer or one that names no local file.
    static std::optional<QString> localPath(const QUrl& file);

private Q_SLOTS:
    void answer(const QUrl& file);

private:
    QString view_;
    QPointer<QQuickWindow> window_;
    Answer answer_;
};

} // namespace larkspire
