/*
 * Sets up a history panel over a real database in a temporary folder, for tests of the view.
 * open() creates the folder, the store with its sample records, the model and the panel in that
 * order, each built on the one before, and then announces the new panel. What the panel delivers
 * is only counted and signalled, so nothing reaches a clipboard.
 */
#include "ClipboardHistoryFixture.h"
#include "Foundation/UtcZone.h"

#include "Core/Data/ClipboardNormalization.h"

#include <QBuffer>
#include <QImage>

using namespace larkspire;

namespace {

// Used both for the records' dates and as the panel's clock, so the age of an entry is the same in
// every run.
const QDateTime now = QDateTime(QDate(2026, 3, 4), QTime(12, 0), utcZone());

QByteArray redPng()
{
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

ClipboardHistoryFixture::ClipboardHistoryFixture() = default;
ClipboardHistoryFixture::~ClipboardHistoryFixture() = default;

// A name other than "many" or "mixed" leaves the store empty, which gives the empty history.
void ClipboardHistoryFixture::fill(const QString& fixture)
{
    // Raised before each use, so every record is a minute older than the one before: in "many",
    // entry 0 is dated 11:59 and entry 59 is dated 11:00.
    int minutesAgo = 0;
    const auto record = [&](const ClipboardPayload& payload, std::optional<QString> source = std::nullopt) {
        store_->record(
            {payload, ClipboardNormalization::sha256Hex(ClipboardNormalization::normalizedRepresentation(payload)),
                source ? std::optional(ClipboardSourceApplication {std::nullopt, *source}) : std::nullopt,
                now.addSecs(-60 * ++minutesAgo)},
            std::nullopt);
    };
    if (fixture == QStringLiteral("many")) {
        for (int number = 0; number < 60; ++number) {
            record(ClipboardText {QStringLiteral("entry %1").arg(number), false});
        }
    } else if (fixture == QStringLiteral("mixed")) {
        record(ClipboardText {QStringLiteral("first line\n\n   indented second\t\n"), false}, QStringLiteral("Kate"));
        record(ClipboardText {QStringLiteral("#FF8800"), false});
        record(ClipboardLink {QUrl(QStringLiteral("https://example.org/page"))});
        record(ClipboardFile {QUrl::fromLocalFile(QStringLiteral("/tmp/Report.pdf"))}, QStringLiteral("Files"));
        // Has valid dimensions but bytes that are no picture, so the view meets a thumbnail it
        // can't decode.
        ClipboardImageReference undecodable;
        undecodable.thumbnailData = QByteArray("not an image at all");
        undecodable.pixelWidth = 10;
        undecodable.pixelHeight = 10;
        record(undecodable);
        ClipboardImageReference red;
        red.thumbnailData = redPng();
        red.pixelWidth = 40;
        red.pixelHeight = 20;
        record(red);
    }
}

void ClipboardHistoryFixture::open(const QString& fixture, bool isHistoryEnabled, bool canPaste)
{
    // The view lets go of the old panel before it goes.
    auto previousPanel = std::move(panel_);
    // The old objects move into locals that last to the end of this method, past the signal that
    // lets the view switch over.
    auto previousModel = std::move(model_);
    auto previousStore = std::move(store_);
    folder_ = std::make_unique<testing::TemporaryFolder>();
    store_ = std::make_unique<LocalDataStore>(folder_->file(QStringLiteral("ClipboardHistory.sqlite")), 100);
    fill(fixture);
    model_ = std::make_unique<ClipboardHistoryModel>(store_.get(), isHistoryEnabled);
    copies_ = 0;
    lastCopied_.clear();
    settingsOpened_ = 0;
    panel_ = std::make_unique<ClipboardHistoryPanelModel>(
        *model_, canPaste,
        [this](const ClipboardHistoryRecord& record, ClipboardHistoryDelivery delivery) {
            // Other kinds of delivery are ignored. A record without text, such as a picture, still
            // counts as a copy but leaves the last copied text empty.
            if (delivery == ClipboardHistoryDelivery::copy) {
                ++copies_;
                lastCopied_ = record.text.value_or(QString());
                Q_EMIT delivered();
            }
        },
        [this] {
            ++settingsOpened_;
            Q_EMIT delivered();
        },
        nullptr, [] { return now; });
    // Comes last, when the panel and the reset counters are ready to be read.
    Q_EMIT reopened();
}

void ClipboardHistoryFixture::setQuery(const QString& query)
{
    // Goes to the model that the panel shares. open() has to have run first, as the model doesn't
    // exist before.
    model_->setQuery(query);
}

void ClipboardHistoryFixture::moveSelection(int step)
{
    model_->moveSelection(step);
}
