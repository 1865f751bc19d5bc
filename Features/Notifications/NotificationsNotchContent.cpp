/*
 * Works out how large the notch must be for the last one or two notifications, and hands the view
 * a model of those same items. Both size methods add extraHeight() to the base height; it takes
 * the text width of the form and picks fixed heights by the kind of content, measuring text only
 * where that does not settle it. The width offsets in the size methods and in availableTextWidth()
 * must change together, or text is measured for a room the notch does not have.
 */
#include "NotificationsNotchContent.h"

#include "NotificationsListModel.h"

#include "Shared/Runtime/QmlModuleImports.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace larkspire {

namespace {

const QFont& rowTextFont()
{
    // Built on the first call from the application's font at that moment, then shared by all later
    // measurements.
    static const QFont font = [] {
        QFont made;
        made.setPixelSize(12);
        made.setWeight(QFont::Medium);
        return made;
    }();
    return font;
}

QString joinedTrimmed(const QStringList& parts, const QString& separator)
{
    return parts.join(separator).trimmed();
}

QString messageText(const MessagesMessage& message)
{
    QStringList texts;
    for (const MessagesMessagePart& part : message.parts) {
        if (const QString* text = std::get_if<QString>(&part)) {
            texts.append(*text);
        }
    }
    // The line break between parts matters for the height: "Hi" and "there" become "Hi\nthere",
    // which fitsOnOneLine() refuses however short it is. Parts that are not text are left out, so
    // a message without text gives an empty string.
    return joinedTrimmed(texts, QStringLiteral("\n"));
}

// 75 / 72 for a text that needs two lines, 60 for one line or none.
double textExtraHeight(const QString& text, bool isPill, double width)
{
    if (text.isEmpty() || NotificationsNotchContent::fitsOnOneLine(text, width)) {
        return 60;
    }
    return isPill ? 72 : 75;
}

} // namespace

NotificationsNotchContent::NotificationsNotchContent(
    QList<AppNotificationItem> items, NotificationsNotchCallbacks callbacks)
    : items_(std::move(items))
{
    // The model copies only the displayed items. It is released through deleteLater(), so it is
    // destroyed from the event loop and not in the middle of a call that QML may still be making
    // on it.
    model_ = std::shared_ptr<NotificationsListModel>(new NotificationsListModel(displayedItems(), std::move(callbacks)),
        [](NotificationsListModel* model) { model->deleteLater(); });
}

NotificationsNotchContent::~NotificationsNotchContent() = default;

QList<AppNotificationItem> NotificationsNotchContent::displayedItems() const
{
    // With five items this is mid(3), the items at index 3 and 4.
    return items_.size() <= 2 ? items_ : items_.mid(items_.size() - 2);
}

bool NotificationsNotchContent::isWidePill() const
{
    const QList<AppNotificationItem> shown = displayedItems();
    if (shown.size() >= 2) {
        return true;
    }
    // An empty list gives false here, so the pill stays narrow.
    return std::any_of(shown.cbegin(), shown.cend(), [](const AppNotificationItem& item) {
        return item.hasPlayableAudio() || item.hasAttachmentPreview() || item.hasMailSummary();
    });
}

bool NotificationsNotchContent::fitsOnOneLine(const QString& text, double width)
{
    if (text.contains(QLatin1Char('\n'))) {
        return false;
    }
    // No visible character is narrower than a pixel, so a line holds no more
    // than this many; a longer text is measured no further than a line shows.
    const qsizetype lineCapacity = 4 * (qsizetype(std::ceil(std::max(width, 0.0))) + 1);
    // At a width of 210 the limit is 4 * 211 = 844 UTF-16 units; anything longer is refused
    // without the cost of measuring it.
    if (text.size() > lineCapacity) {
        return false;
    }
    return QFontMetricsF(rowTextFont()).horizontalAdvance(text) <= width;
}

double NotificationsNotchContent::availableTextWidth(bool isPill, double baseWidth) const
{
    // For a base width of 200 this leaves 200 + 160 - 150 = 210 in the notch form, 200 + 210 - 92
    // = 318 in the wide pill and 288 in the narrow one. A small base width could make it negative,
    // hence the clamp below.
    const double width
        = isPill ? baseWidth + (isWidePill() ? 210 : 180) - 12 - 20 - 45 - 15 : baseWidth + 160 - 45 - 45 - 45 - 15;
    return std::max(0.0, width);
}

double NotificationsNotchContent::singleItemExtraHeight(const AppNotificationItem& item, bool isPill, double textWidth)
{
    const double twoLines = isPill ? 72 : 75;
    if (const MessagesMessage* message = item.message()) {
        // Audio is tested before the attachment preview, so a message with both gets the taller
        // audio height.
        if (item.hasPlayableAudio()) {
            return isPill ? 77 : 80;
        }
        if (item.hasAttachmentPreview()) {
            return isPill ? 67 : 70;
        }
        return textExtraHeight(messageText(*message), isPill, textWidth);
    }
    if (const MailMessage* mail = item.mail()) {
        // A subject and a summary take a line each, however short they are, so nothing is
        // measured. With only one of them, the trimmed join below drops the spare separator and
        // the text is measured alone.
        if (!mail->subject.trimmed().isEmpty() && item.hasMailSummary()) {
            return twoLines;
        }
        return textExtraHeight(
            joinedTrimmed({mail->subject, mail->summary.value_or(QString())}, QStringLiteral(" ")), isPill, textWidth);
    }
    const SystemNotificationModel& banner = *item.system();
    if (!trimmedText(banner.subtitle).isEmpty() && !trimmedText(banner.body).isEmpty()) {
        return twoLines;
    }
    return textExtraHeight(
        joinedTrimmed(
            {banner.title, banner.subtitle.value_or(QString()), banner.body.value_or(QString())}, QStringLiteral(" ")),
        isPill, textWidth);
}

double NotificationsNotchContent::extraHeight(bool isPill, double baseWidth) const
{
    const QList<AppNotificationItem> shown = displayedItems();
    if (shown.isEmpty()) {
        return 60;
    }
    const double textWidth = availableTextWidth(isPill, baseWidth);
    if (shown.size() == 1) {
        return singleItemExtraHeight(shown.front(), isPill, textWidth);
    }
    const double spacing = isPill ? 12 : 15;
    const AppNotificationItem& older = shown.front();
    // Only the older item is looked at, and it adds height just where its needs exceed its row and
    // the spacing. In the notch form, if both rows were 50 high and the older item needed 75, the
    // excess would be 75 - 50 - 15 = 10 and the total 15 + 10 + 100 + 10 = 135.
    const double excess = std::max(0.0, singleItemExtraHeight(older, isPill, textWidth) - older.rowHeight() - spacing);
    double rows = 0;
    for (const AppNotificationItem& item : shown) {
        rows += item.rowHeight();
    }
    return spacing + excess + rows + 10 * double(shown.size() - 1);
}

QSizeF NotificationsNotchContent::size(double baseWidth, double baseHeight) const
{
    return {baseWidth + 160, baseHeight + extraHeight(false, baseWidth)};
}

NotchCornerRadii NotificationsNotchContent::cornerRadius(double) const
{
    return {28, 38};
}

QSizeF NotificationsNotchContent::dynamicIslandSize(double baseWidth, double baseHeight) const
{
    return {baseWidth + (isWidePill() ? 210 : 180), baseHeight + extraHeight(true, baseWidth)};
}

double NotificationsNotchContent::dynamicIslandCornerRadius(double baseHeight) const
{
    // Counting all items gives the same answer as counting the displayed ones, since both reach
    // two together. A base height of 40 gives 16 for one item and 8 for more.
    return baseHeight * (items_.size() < 2 ? 0.4 : 0.2);
}

NotchViewDescription NotificationsNotchContent::makeView() const
{
    return {QmlModuleImports::url(
                QStringLiteral("Larkspire.Features.Notifications"), QStringLiteral("Views/NotificationsListView.qml")),
        model_.get(), {}};
}

} // namespace larkspire
