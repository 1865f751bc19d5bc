/*
 * Turns clipboard changes into reported items. A change signal or a timer tick leads to pollNow(),
 * which compares the pasteboard's change count with the last one seen, filters by concealment mark
 * and source, has the reader build an item, asks shouldRecordItem and then calls onItem. The last
 * count, the previous frontmost source and the last fingerprint carry over from one look to the
 * next.
 */
#include "ClipboardMonitor.h"

#include "ClipboardNormalizer.h"

#include "Core/Data/ClipboardConcealment.h"
#include "Foundation/Logging.h"

namespace larkspire {

LARKSPIRE_LOGGER(lcClipboardMonitor, "larkspire.feature.clipboard")

const QString ClipboardMonitor::explicitSourceType = QStringLiteral("org.nspasteboard.source");

ClipboardMonitor::ClipboardMonitor(Pasteboard& pasteboard, ActiveApplicationSource& activeApplications, double interval,
    ClipboardAppExclusions appExclusions, SourceProvider sourceProvider, Reader reader)
    : exclusions(std::move(appExclusions)),
      pasteboard_(pasteboard),
      sourceProvider_(std::move(sourceProvider)),
      reader_(reader ? std::move(reader) : Reader(&ClipboardNormalizer::item))
{
    if (!sourceProvider_) {
        sourceProvider_ = [&activeApplications]() -> std::optional<ClipboardSourceApplication> {
            // With no active application this gives an engaged but empty source, not nullopt. The
            // lambda holds activeApplications by reference, so that object must outlive the
            // monitor.
            const auto active = activeApplications.activeApplication();
            return active ? ClipboardSourceApplication {active->applicationId, active->name}
                          : ClipboardSourceApplication {};
        };
    }
    // The interval is in seconds and is cut to whole milliseconds: 0.5 becomes 500.
    timer_.setInterval(std::chrono::milliseconds(qint64(interval * 1000)));
    connect(&timer_, &QTimer::timeout, this, [this] { pollNow(); });
    lastChangeCount_ = pasteboard_.changeCount();
    previousFrontmostSource_ = sourceProvider_();
    pasteboard_.setChangeHandler([this] {
        // Looked at on the next turn of the loop, outside the clipboard's own signal.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // stop() may have run between the signal and this queued call.
                if (isRunning()) {
                    pollNow();
                }
            },
            Qt::QueuedConnection);
    });
}

ClipboardMonitor::~ClipboardMonitor()
{
    // The handler captures this, and the pasteboard is borrowed and may live on.
    pasteboard_.setChangeHandler({});
}

void ClipboardMonitor::start()
{
    if (timer_.isActive()) {
        return;
    }
    // A fresh baseline makes copies from the stopped time count as seen. lastFingerprint_ is kept,
    // so the last reported content is still dropped after a restart.
    lastChangeCount_ = pasteboard_.changeCount();
    previousFrontmostSource_ = sourceProvider_();
    timer_.start();
}

void ClipboardMonitor::stop()
{
    timer_.stop();
}

std::optional<ClipboardSourceApplication> ClipboardMonitor::explicitSource(const QMimeData& data) const
{
    if (pasteboard_.ownsContents()) {
        return ClipboardAppExclusions::thisProgram();
    }
    if (!data.hasFormat(explicitSourceType)) {
        return std::nullopt;
    }
    const QString identifier = QString::fromUtf8(data.data(explicitSourceType)).trimmed();
    if (identifier.isEmpty()) {
        return std::nullopt;
    }
    // The desktop keeps no register of running applications by id, so the marker gives no name.
    return ClipboardSourceApplication {identifier, std::nullopt};
}

std::optional<ClipboardItem> ClipboardMonitor::pollNow()
{
    const std::optional<ClipboardSourceApplication> previousSource = previousFrontmostSource_;
    const std::optional<ClipboardSourceApplication> currentSource = sourceProvider_();
    // Stored before the count check, so it moves on even when nothing changed. If the last look
    // saw A in front and the user copies there, then switches to B, previousSource is still A and
    // its exclusion applies.
    previousFrontmostSource_ = currentSource;

    const qint64 changeCount = pasteboard_.changeCount();
    if (changeCount == lastChangeCount_) {
        return std::nullopt;
    }
    // Counted as seen before the filters, so a skipped change is not tried again at the next tick.
    lastChangeCount_ = changeCount;

    const QMimeData* data = pasteboard_.contents();
    if (data == nullptr) {
        return std::nullopt;
    }
    if (ClipboardConcealment::isMarked(*data)) {
        qCInfo(lcClipboardMonitor) << "Skipping a copy marked as concealed, transient or generated";
        return std::nullopt;
    }
    const std::optional<ClipboardSourceApplication> marker = explicitSource(*data);
    if (exclusions.contains({marker, previousSource, currentSource})) {
        qCInfo(lcClipboardMonitor) << "Skipping a copy from an excluded application";
        return std::nullopt;
    }
    std::optional<ClipboardItem> item
        = reader_(*data, marker ? marker : currentSource, QDateTime::currentDateTimeUtc());
    if (!item) {
        return std::nullopt;
    }
    if (shouldRecordItem && !shouldRecordItem(*item)) {
        // Refusing the last reported content also forgets it, so a later copy that is accepted
        // gets reported again.
        if (lastFingerprint_ == item->fingerprint) {
            lastFingerprint_.reset();
        }
        return std::nullopt;
    }
    if (lastFingerprint_ == item->fingerprint) {
        return std::nullopt;
    }
    lastFingerprint_ = item->fingerprint;
    if (onItem) {
        onItem(*item);
    }
    return item;
}

} // namespace larkspire
