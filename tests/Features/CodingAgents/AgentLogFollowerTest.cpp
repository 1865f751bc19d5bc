/*
 * Appends to a session log and checks what a follower makes of it between reads. A follower keeps
 * its offset, the unfinished last line and the session parsed so far; `readAppended` takes the new
 * bytes, passes whole lines to the parser and holds back the rest. The tests go through the limits
 * on that: the window of the first read, the backlog, the length of a held line and the kinds of
 * file.
 */
#include "Features/CodingAgents/AgentLogFollower.h"

#include "Support/TemporaryFolder.h"

#include <QFile>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace larkspire {
namespace {

// A Claude Code prompt line: it begins a turn titled `title`.
QByteArray followerPrompt(const QString& title)
{
    return QByteArrayLiteral(R"({"type":"user","timestamp":"2025-03-01T10:00:00Z","message":{"content":")")
        + title.toUtf8() + QByteArrayLiteral("\"}}\n");
}

class AgentLogFollowerTest : public ::testing::Test {
protected:
    void append(const QByteArray& bytes)
    {
        // Written straight to the file, with no buffer in between, so the next read sees the
        // bytes. The first call creates the file.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
        ::close(fd);
    }
    // Padding of `size` bytes made of whole lines the parser ignores.
    static QByteArray filler(qint64 size)
    {
        // For example, 250 bytes become two lines of 100 and one of 49 letters with a line feed.
        QByteArray bytes;
        const QByteArray line = QByteArray(99, 'x') + '\n';
        while (bytes.size() + line.size() <= size) {
            bytes += line;
        }
        if (bytes.size() < size) {
            bytes += QByteArray(size - bytes.size() - 1, 'y') + '\n';
        }
        return bytes;
    }

    testing::TemporaryFolder folder;
    QString path = folder.file(QStringLiteral("session.jsonl"));
    AgentLogFollower follower {path, AIUsageTool::claudeCode};
};

TEST_F(AgentLogFollowerTest, ReadsOnlyWhatWasAppendedAndWaitsForWholeLines)
{
    append(followerPrompt(QStringLiteral("First")));
    EXPECT_TRUE(follower.readAppended());
    EXPECT_EQ(follower.session().title, QStringLiteral("First"));
    EXPECT_FALSE(follower.readAppended());

    const QByteArray summary = R"({"type":"summary","summary":"Second"})";
    append(summary.left(10));
    // New bytes without a line end do not change the session, so the read returns false and keeps
    // them for the next one.
    EXPECT_FALSE(follower.readAppended());
    EXPECT_EQ(follower.remainder(), summary.left(10));
    append(summary.mid(10) + "\r\n");
    EXPECT_TRUE(follower.readAppended());
    EXPECT_EQ(follower.session().title, QStringLiteral("Second"));
    EXPECT_TRUE(follower.remainder().isEmpty());

    // Broken JSON, an array, short lines and invalid UTF-8 are skipped; the next line still counts.
    append("{broken\n[1,2,3]\n{}\n\n[]\n{\"type\":\"summary\",\"summary\":\"\xff\xfe\"}\n");
    append(R"({"type":"summary","summary":"Third"})"
           "\n");
    EXPECT_TRUE(follower.readAppended());
    EXPECT_EQ(follower.session().title, QStringLiteral("Third"));
}

TEST_F(AgentLogFollowerTest, TheFirstReadTakesTheLastMebibyteAndDropsItsPartialLine)
{
    // The first log fills the window to the byte, so the read starts at 0 and takes the old
    // prompt. One byte more and it starts at 1, inside the old prompt, which is dropped as a
    // partial line. -1 leaves the start unchecked.
    const struct {
        qint64 padding;
        qint64 expectedStart;
        bool seesFirstPrompt;
    } cases[] = {
        {AgentLogFollower::firstReadWindow - followerPrompt(QStringLiteral("Old")).size()
                - followerPrompt(QStringLiteral("New")).size(),
            0, true},
        {AgentLogFollower::firstReadWindow - followerPrompt(QStringLiteral("Old")).size()
                - followerPrompt(QStringLiteral("New")).size() + 1,
            1, false},
        {3 * 1048576, -1, false},
    };
    for (const auto& c : cases) {
        ::unlink(QFile::encodeName(path).constData());
        AgentLogFollower fresh(path, AIUsageTool::claudeCode);
        append(followerPrompt(QStringLiteral("Old")) + filler(c.padding) + followerPrompt(QStringLiteral("New")));
        fresh.readAppended();
        const qint64 size = QFileInfo(path).size();
        EXPECT_EQ(fresh.offset(), quint64(size));
        if (c.expectedStart >= 0) {
            EXPECT_EQ(size - AgentLogFollower::firstReadWindow, c.expectedStart == 0 ? 0 : 1);
        }
        // The title is the first prompt read: the old one only when the window reaches it whole.
        EXPECT_EQ(fresh.session().title, c.seesFirstPrompt ? QStringLiteral("Old") : QStringLiteral("New"));
    }
}

TEST_F(AgentLogFollowerTest, ABacklogOverFourMebibytesIsCutAndATruncatedLogIsRebuilt)
{
    append(followerPrompt(QStringLiteral("Start")));
    follower.readAppended();
    // Left unfinished so that half a line is held when the next read jumps over the backlog; the
    // line at the end must not be joined to it.
    append(R"({"type":"summary","summary":"pending)");
    follower.readAppended();
    append(filler(5 * 1048576) + "\n"
        + R"({"type":"summary","summary":"Late"})"
          "\n");
    EXPECT_TRUE(follower.readAppended());
    EXPECT_EQ(follower.session().title, QStringLiteral("Late"));

    // Exactly 4 MiB more is read in full from the old offset.
    const quint64 before = *follower.offset();
    const QByteArray whole = QByteArray(R"({"type":"summary","summary":"Whole"})") + '\n';
    // The line stands right at the old offset, so it would be lost if a backlog of exactly the
    // limit were cut.
    append(whole + filler(AgentLogFollower::backlogLimit - whole.size()));
    follower.readAppended();
    EXPECT_EQ(*follower.offset(), before + quint64(AgentLogFollower::backlogLimit));
    EXPECT_EQ(follower.session().title, QStringLiteral("Whole"));

    ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), 0), 0);
    append(followerPrompt(QStringLiteral("Rebuilt")));
    EXPECT_TRUE(follower.readAppended());
    // A later prompt does not replace the title of an earlier one, so this title shows that the
    // session was started anew and not just read on.
    EXPECT_EQ(follower.session().title, QStringLiteral("Rebuilt"));
    EXPECT_EQ(follower.offset(), quint64(QFileInfo(path).size()));
}

TEST_F(AgentLogFollowerTest, AnUnendedLineIsHeldToEightMebibytesAndItsRestDropped)
{
    append(followerPrompt(QStringLiteral("Before")));
    follower.readAppended();
    append(QByteArray(R"({"type":"summary","summary":")") + QByteArray(2 * 1048576, 'a'));
    for (int i = 0; i < 4; ++i) {
        follower.readAppended();
        // Each step stays below the backlog limit of 4 MiB, so nothing is cut there and the line
        // keeps growing: a little over 10 MiB in all, more than may be held.
        append(QByteArray(2 * 1048576 + 1, 'a'));
    }
    follower.readAppended();
    EXPECT_LE(follower.remainder().size(), AgentLogFollower::remainderLimit);
    // This ends the overlong line. Its last bytes have to go with the rest of it, and the next
    // line counts again.
    append(QByteArray("\"}\n")
        + R"({"type":"summary","summary":"After"})"
          "\n");
    EXPECT_TRUE(follower.readAppended());
    EXPECT_EQ(follower.session().title, QStringLiteral("After"));
    EXPECT_TRUE(follower.remainder().isEmpty());
}

TEST_F(AgentLogFollowerTest, OnlyRegularFilesAreRead)
{
    const QString fifo = folder.file(QStringLiteral("fifo.jsonl"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString directory = folder.file(QStringLiteral("dir.jsonl"));
    ASSERT_EQ(::mkdir(QFile::encodeName(directory).constData(), 0700), 0);
    const QString zero = folder.file(QStringLiteral("zero.jsonl"));
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(zero).constData()), 0);
    // A pipe without a writer can block whoever opens it and /dev/zero has no end, so neither may
    // be read like a log. The offset stays unset, since nothing was taken from them.
    for (const QString& other : {fifo, directory, zero, folder.file(QStringLiteral("missing.jsonl"))}) {
        AgentLogFollower reader(other, AIUsageTool::codex);
        EXPECT_FALSE(reader.readAppended()) << other.toStdString();
        EXPECT_FALSE(reader.offset());
    }
}

TEST_F(AgentLogFollowerTest, LinesGoToTheParserOfTheSessionsAgent)
{
    const QByteArray codexLine
        = R"({"type":"event_msg","timestamp":"2025-03-01T10:00:00Z","payload":{"type":"user_message","message":"Codex task"}})";
    AgentSessionParser claude(path, AIUsageTool::claudeCode);
    AgentSessionParser codex(path, AIUsageTool::codex);
    // What follows the last line feed is handed back unparsed, to go before the bytes of a later
    // read.
    EXPECT_EQ(AgentLogFollower::consumeLines(codexLine + "\nrest", claude), QByteArray("rest"));
    // The Claude parser finds no title in a Codex line, so the tool given decides which form is
    // understood.
    EXPECT_FALSE(claude.session().title);
    AgentLogFollower::consumeLines(codexLine + "\n", codex);
    EXPECT_EQ(codex.session().title, QStringLiteral("Codex task"));
}

} // namespace
} // namespace larkspire
