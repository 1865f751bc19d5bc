#pragma once

// A clipboard that never changes and takes no writes.

#include "Platform/Pasteboard.h"

namespace larkspire {

class InactivePasteboard final : public Pasteboard {
public:
    qint64 changeCount() const override { return 0; }
    bool ownsContents() const override { return false; }
    const QMimeData* contents() const override { return nullptr; }
    bool write(std::unique_ptr<QMimeData>) override { return false; }
    void clear() override { }
    void setChangeHandler(std::function<void()>) override { }
};

} // namespace larkspire
