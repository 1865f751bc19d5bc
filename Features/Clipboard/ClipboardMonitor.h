#pragma once

// Watches the clipboard and reports each new capture once. A change is looked
// at as soon as the clipboard announces it (and, as a safety net, on every
// tick of the timer); nothing present at start or copied while stopped is
// reported. Copies marked as concealed, transient or generated are skipped,
// and so are copies whose source (the explicit source marker, the application
// active at this tick or at the one before) is excluded. The owner may refuse
// an item before it is reported; the same content as the last reported item is
// dropped. Every change is looked at once, whatever follows. Main thread only.

#include "ClipboardAppExclusions.h"

#include "Core/Data/ClipboardItem.h"
#include "Platform/ActiveApplicationSource.h"
#include "Platform/Pasteboard.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

namespace larkspire {

class ClipboardMonitor : public QObject {
    Q_OBJECT
public:
    using SourceProvider = std::function<std::optional<ClipboardSourceApplication>()>;
    using Reader = std::function<std::optional<ClipboardItem>(
        const QMimeData&, const std::optional<ClipboardSourceApplication>&, const QDateTime&)>;

    static const QString explicitSourceType;

    // `sourceProvider` and `reader` default to the active application of
    // `activeApplications` and ClipboardNormalizer::item.
    ClipboardMonitor(Pasteboard& pasteboard, ActiveApplicationSource& activeApplications, double interval,
        ClipboardAppExclusions appExclusions, SourceProvider sourceProvider = {}, Reader reader = {});
    ~ClipboardMonitor() override;

    std::function<void(const ClipboardItem&)> onItem;
    std::function<bool(const ClipboardItem&)> shouldRecordItem;
    ClipboardAppExclusions exclusions;

    bool isRunning() const { return timer_.isActive(); }
    void start();
    void stop();
    // One look at the clipboard; the reported item, or none.
    std::optional<ClipboardItem> pollNow();

private:
    std::optional<ClipboardSourceApplication> explicitSource(const QMimeData& data) const;

    Pasteboard& pasteboard_;
    SourceProvider sourceProvider_;
    Reader reader_;
    QTimer timer_;
    qint64 lastChangeCount_ = 0;
    std::optional<ClipboardSourceApplication> previousFrontmostSource_;
    std::optional<QString> lastFingerprint_;
};

} // namespace larkspire
