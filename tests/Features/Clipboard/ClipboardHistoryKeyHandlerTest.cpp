#include "Features/Clipboard/ClipboardHistoryKeyHandler.h"
#include "Features/Clipboard/ClipboardHistoryModel.h"

#include "Core/Data/ClipboardNormalization.h"
#include "Core/Data/LocalDataStore.h"
#include "Support/TemporaryFolder.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

struct Delivered {
    QString text;
    ClipboardHistoryDelivery delivery;
    bool operator==(const Delivered&) const = default;
};

// The panel's keys on a model over a real database of three texts, newest "gamma" first.
class ClipboardHistoryKeyHandlerTest : public ::testing::Test {
protected:
    ClipboardHistoryKeyHandlerTest()
    {
        for (int age = 3; age >= 1; --age) {
            const QString text = QStringList {"gamma", "beta", "alpha"}[age - 1];
            store.record({ClipboardText {text, false}, ClipboardNormalization::sha256Hex(text), std::nullopt,
                             QDateTime::currentDateTimeUtc().addSecs(-60 * age)},
                std::nullopt);
        }
        model = std::make_unique<ClipboardHistoryModel>(&store, true);
    }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
    {
        const QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        ClipboardHistoryKeyHandler::handle(event, *model,
            {
                .deliver = [this](const ClipboardHistoryRecord& record,
                               ClipboardHistoryDelivery delivery) { delivered.append({*record.text, delivery}); },
                .close = [this] { ++closed; },
                .canPaste = [this] { return canPaste; },
            });
    }
    QString selectedText() const
    {
        const auto record = model->selectedRecord();
        return record ? record->text.value_or(QString()) : QString();
    }

    testing::TemporaryFolder folder;
    LocalDataStore store {folder.file(QStringLiteral("ClipboardHistory.sqlite")), 50};
    std::unique_ptr<ClipboardHistoryModel> model;
    QList<Delivered> delivered;
    int closed = 0;
    bool canPaste = true;
};

TEST_F(ClipboardHistoryKeyHandlerTest, ArrowsAndPagesMoveTheSelectionWithinTheList)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* selected;
    };
    const Case cases[] = {
        {Qt::Key_Up, Qt::NoModifier, "gamma"},
        {Qt::Key_Down, Qt::NoModifier, "beta"},
        {Qt::Key_Down, Qt::ControlModifier, "alpha"},
        {Qt::Key_Down, Qt::NoModifier, "alpha"},
        {Qt::Key_Up, Qt::ControlModifier, "gamma"},
        {Qt::Key_PageDown, Qt::NoModifier, "alpha"},
        {Qt::Key_PageUp, Qt::NoModifier, "gamma"},
    };
    for (const Case& step : cases) {
        press(step.key, step.modifiers);
        EXPECT_EQ(selectedText(), QString::fromLatin1(step.selected)) << step.key;
    }
}

TEST_F(ClipboardHistoryKeyHandlerTest, TypingFiltersAndDeleteKeysEditTheQuery)
{
    press(Qt::Key_G, Qt::NoModifier, QStringLiteral("g"));
    press(Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    EXPECT_EQ(model->query(), QStringLiteral("gA"));
    EXPECT_EQ(selectedText(), QStringLiteral("gamma"));
    // Special keys and Ctrl or Super chords add nothing.
    press(Qt::Key_F5, Qt::NoModifier, QString(QChar(0xF708)));
    press(Qt::Key_Left, Qt::NoModifier);
    press(Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
    press(Qt::Key_Q, Qt::MetaModifier, QStringLiteral("q"));
    EXPECT_EQ(model->query(), QStringLiteral("gA"));
    press(Qt::Key_Backspace);
    EXPECT_EQ(model->query(), QStringLiteral("g"));
    model->setQuery(QStringLiteral("two words  "));
    press(Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(model->query(), QStringLiteral("two "));
    model->setQuery(QString());
    press(Qt::Key_Backspace);
    EXPECT_EQ(model->query(), QString());
    EXPECT_EQ(model->records().size(), 3);
}

TEST_F(ClipboardHistoryKeyHandlerTest, BackspaceRemovesOneWholeCharacter)
{
    struct Case {
        QString query;
        QString left;
    };
    const Case cases[] = {
        // A thumbs-up with a skin tone: four UTF-16 units, one character.
        {QStringLiteral("ab\U0001F44D\U0001F3FD"), QStringLiteral("ab")},
        {QStringLiteral("x\U0001F1E9\U0001F1EA"), QStringLiteral("x")},
        {QStringLiteral("cafe\u0301"), QStringLiteral("caf")},
        {QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"), QString()},
        {QStringLiteral("ab"), QStringLiteral("a")},
    };
    for (const Case& entry : cases) {
        model->setQuery(entry.query);
        press(Qt::Key_Backspace);
        EXPECT_EQ(model->query(), entry.left) << entry.query.toStdString();
    }
}

TEST_F(ClipboardHistoryKeyHandlerTest, EscapeClearsTheQueryBeforeItCloses)
{
    model->setQuery(QStringLiteral("zzz"));
    EXPECT_EQ(model->selection(), std::nullopt);
    press(Qt::Key_Escape);
    EXPECT_EQ(model->query(), QString());
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(selectedText(), QStringLiteral("gamma"));
    press(Qt::Key_Escape);
    EXPECT_EQ(closed, 1);
}

TEST_F(ClipboardHistoryKeyHandlerTest, ReturnPastesWhereItCanAndCtrlReturnCopies)
{
    press(Qt::Key_Return);
    press(Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    canPaste = false;
    press(Qt::Key_Return);
    EXPECT_EQ(delivered,
        (QList<Delivered> {{"gamma", ClipboardHistoryDelivery::paste}, {"gamma", ClipboardHistoryDelivery::copy},
            {"gamma", ClipboardHistoryDelivery::copy}}));
    model->setQuery(QStringLiteral("no such entry"));
    press(Qt::Key_Return);
    EXPECT_EQ(delivered.size(), 3);
}

TEST_F(ClipboardHistoryKeyHandlerTest, CtrlPPinsCtrlDeleteDeletesAndTabCyclesTheFilter)
{
    press(Qt::Key_Down);
    press(Qt::Key_P, Qt::ControlModifier, QStringLiteral("\x10"));
    EXPECT_EQ(model->visible().front().text, QStringLiteral("beta"));
    EXPECT_TRUE(model->visible().front().pinned);
    press(Qt::Key_P, Qt::NoModifier, QStringLiteral("p"));
    EXPECT_EQ(model->query(), QStringLiteral("p"));
    model->setQuery(QString());

    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(model->records().size(), 2);
    press(Qt::Key_Tab);
    EXPECT_EQ(model->filter(), ClipboardHistoryFilter::pinned);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(model->filter(), ClipboardHistoryFilter::files);
    EXPECT_EQ(model->selection(), std::nullopt);
}

TEST(ClipboardHistoryKeyTextTest, RemovingTheLastWordAndTypedText)
{
    EXPECT_EQ(
        ClipboardHistoryKeyHandler::removingLastWord(QStringLiteral("open the door  ")), QStringLiteral("open the "));
    EXPECT_EQ(ClipboardHistoryKeyHandler::removingLastWord(QStringLiteral("single")), QString());
    EXPECT_EQ(ClipboardHistoryKeyHandler::removingLastWord(QString()), QString());
    EXPECT_EQ(ClipboardHistoryKeyHandler::typedText(QStringLiteral("a\tb\u00E9\x7F") + QChar(0xF700)),
        QStringLiteral("ab\u00E9"));
}

} // namespace
} // namespace larkspire
