#include "Features/Clipboard/ClipboardHistoryModel.h"
#include "Features/Clipboard/ClipboardHistoryPanelModel.h"

#include "Core/Data/ClipboardNormalization.h"
#include "Core/Data/LocalDataStore.h"
#include "Support/TemporaryFolder.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

class ClipboardHistoryModelTest : public ::testing::Test {
protected:
    void add(const QString& text, const char* source = nullptr, int minutesAgo = 0)
    {
        ClipboardItem item {ClipboardText {text, false}, ClipboardNormalization::sha256Hex(text),
            source ? std::optional(ClipboardSourceApplication {std::nullopt, QString::fromUtf8(source)}) : std::nullopt,
            QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo)};
        store.record(item, std::nullopt);
    }
    void addLink(const QString& link)
    {
        store.record({ClipboardLink {QUrl(link)}, ClipboardNormalization::sha256Hex(link), std::nullopt,
                         QDateTime::currentDateTimeUtc()},
            std::nullopt);
    }
    static QString fingerprintOf(const QString& text) { return ClipboardNormalization::sha256Hex(text); }
    static QStringList texts(const QList<ClipboardHistoryRecord>& records)
    {
        QStringList result;
        for (const auto& record : records) {
            result.append(record.text.value_or(QString()));
        }
        return result;
    }

    testing::TemporaryFolder folder;
    LocalDataStore store {folder.file(QStringLiteral("ClipboardHistory.sqlite")), 50};
};

TEST_F(ClipboardHistoryModelTest, SelectsTheFirstEntryAndKeepsTheSelectionVisible)
{
    add(QStringLiteral("oldest"), nullptr, 3);
    add(QStringLiteral("Café au lait"), "Text Editor", 2);
    add(QStringLiteral("newest"), nullptr, 1);
    ClipboardHistoryModel model(&store, true);
    EXPECT_EQ(texts(model.visible()), (QStringList {"newest", "Café au lait", "oldest"}));
    EXPECT_EQ(model.selection(), fingerprintOf(QStringLiteral("newest")));

    model.setQuery(QStringLiteral("cafe EDITOR"));
    EXPECT_EQ(texts(model.visible()), QStringList {"Café au lait"});
    EXPECT_EQ(model.selection(), fingerprintOf(QStringLiteral("Café au lait")));
    model.setQuery(QStringLiteral("nothing like it"));
    EXPECT_EQ(model.selection(), std::nullopt);
    model.setQuery(QString());
    EXPECT_EQ(model.selection(), fingerprintOf(QStringLiteral("newest")));

    model.moveSelection(-1);
    EXPECT_EQ(model.selection(), fingerprintOf(QStringLiteral("newest")));
    model.moveSelection((qint64(1) << 62) - 1);
    EXPECT_EQ(model.selection(), fingerprintOf(QStringLiteral("oldest")));
}

TEST_F(ClipboardHistoryModelTest, CyclesFiltersPinsAndDeletes)
{
    add(QStringLiteral("one"), nullptr, 2);
    addLink(QStringLiteral("https://example.org"));
    ClipboardHistoryModel model(&store, true);
    model.cycleFilter(false);
    EXPECT_EQ(model.filter(), ClipboardHistoryFilter::files);
    EXPECT_EQ(model.selection(), std::nullopt);
    model.cycleFilter(true);
    EXPECT_EQ(model.filter(), ClipboardHistoryFilter::all);
    model.setFilter(ClipboardHistoryFilter::links);
    EXPECT_EQ(texts(model.visible()), QStringList {"https://example.org"});
    model.setFilter(ClipboardHistoryFilter::all);

    model.togglePin(*std::find_if(model.records().begin(), model.records().end(),
        [](const auto& record) { return record.text == QStringLiteral("one"); }));
    EXPECT_EQ(texts(model.visible()).front(), QStringLiteral("one"));
    EXPECT_TRUE(model.visible().front().pinned);

    model.moveSelection(1);
    model.remove(*model.selectedRecord());
    EXPECT_EQ(texts(model.visible()), QStringList {"one"});
    EXPECT_EQ(model.selection(), fingerprintOf(QStringLiteral("one")));
    model.remove(*model.selectedRecord());
    EXPECT_TRUE(model.records().isEmpty());
    EXPECT_EQ(model.selection(), std::nullopt);
}

TEST_F(ClipboardHistoryModelTest, HistoryOffOrNoDatabaseShowsNothing)
{
    add(QStringLiteral("stored"));
    EXPECT_TRUE(ClipboardHistoryModel(&store, false).records().isEmpty());
    ClipboardHistoryModel without(nullptr, true);
    EXPECT_TRUE(without.records().isEmpty());
    EXPECT_EQ(without.selection(), std::nullopt);
}

// The panel's rows follow a pin, a delete and a filter row by row (so that the
// list can move them), and say whether the change is played as motion: not
// for what typing narrows or widens.
TEST_F(ClipboardHistoryModelTest, ThePanelsRowsMoveByFingerprintAndOnlyTypingIsNotPlayedAsMotion)
{
    add(QStringLiteral("oldest"), nullptr, 3);
    add(QStringLiteral("middle"), nullptr, 2);
    add(QStringLiteral("newest"), nullptr, 1);
    ClipboardHistoryModel model(&store, true);
    ClipboardHistoryPanelModel panel(
        model, false, [](const ClipboardHistoryRecord&, ClipboardHistoryDelivery) { }, [] { }, nullptr, {});
    ClipboardHistoryRowsModel* rows = panel.rows();
    QAbstractItemModelTester tester(rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(rows, &QAbstractItemModel::modelReset);
    QSignalSpy moves(rows, &QAbstractItemModel::rowsMoved);
    QSignalSpy removals(rows, &QAbstractItemModel::rowsRemoved);
    const auto shown = [rows] {
        QStringList result;
        for (int row = 0; row < rows->rowCount(); ++row) {
            result.append(rows->records().at(row).text.value_or(QString()));
        }
        return result;
    };
    ASSERT_EQ(shown(), (QStringList {"newest", "middle", "oldest"}));

    panel.togglePin(2);
    EXPECT_EQ(shown(), (QStringList {"oldest", "newest", "middle"}));
    EXPECT_EQ(moves.size(), 1);
    EXPECT_TRUE(rows->animatesChanges());
    panel.remove(2);
    EXPECT_EQ(shown(), (QStringList {"oldest", "newest"}));
    EXPECT_EQ(removals.size(), 1);
    EXPECT_TRUE(rows->animatesChanges());

    model.setQuery(QStringLiteral("new"));
    EXPECT_EQ(shown(), QStringList {"newest"});
    EXPECT_FALSE(rows->animatesChanges());
    model.setQuery(QString());
    EXPECT_EQ(shown(), (QStringList {"oldest", "newest"}));
    EXPECT_FALSE(rows->animatesChanges());
    panel.chooseFilter(QStringLiteral("pinned"));
    EXPECT_EQ(shown(), QStringList {"oldest"});
    EXPECT_TRUE(rows->animatesChanges());
    EXPECT_EQ(resets.size(), 0) << "the rows are never rebuilt as a whole";
}

} // namespace
} // namespace larkspire
