#pragma once

// The CLIPBOARD selection through Qt's clipboard, whose change signal comes
// from XFixes selection events on X11: no polling of the selection owner.

#include "Platform/Pasteboard.h"

#include <QObject>

namespace larkspire {

class QtClipboardPasteboard final : public QObject, public Pasteboard {
    Q_OBJECT
public:
    explicit QtClipboardPasteboard(QObject* parent = nullptr);

    qint64 changeCount() const override { return changeCount_; }
    bool ownsContents() const override;
    const QMimeData* contents() const override;
    bool write(std::unique_ptr<QMimeData> data) override;
    void clear() override;
    bool writePrimarySelection(std::unique_ptr<QMimeData> data) override;
    void setChangeHandler(std::function<void()> handler) override { handler_ = std::move(handler); }

private:
    void changed();

    qint64 changeCount_ = 0;
    std::function<void()> handler_;
};

} // namespace larkspire
