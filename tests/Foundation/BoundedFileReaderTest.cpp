/*
 * Checks that a file is read whole when it fits a byte cap, and that anything else comes back as
 * an outcome, not as partial contents. Plain files, a missing path, a looping link, a folder and a
 * kernel file are tried one by one. A parameterized suite then plants each hostile file in a fresh
 * temporary folder and expects a refusal with empty contents.
 */
#include "Foundation/BoundedFileReader.h"

#include "Support/HostileFiles.h"
#include "Support/TemporaryFolder.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::TemporaryFolder;

void writeBoundedReaderFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    // A failed ASSERT leaves only this helper, so the calling test still goes on to its read.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(contents), contents.size());
}

TEST(BoundedFileReader, ReadsAFileUpToItsCapWhole)
{
    TemporaryFolder folder;
    const QString path = folder.file(QStringLiteral("state"));
    // The size equals the cap exactly, so the cap is inclusive: 4096 bytes under a cap of 4096 are
    // not too many.
    writeBoundedReaderFile(path, QByteArray(4096, 'x'));
    const BoundedFileReader::Result result = BoundedFileReader::read(path, 4096);
    EXPECT_EQ(result.outcome, BoundedFileReader::Outcome::read);
    EXPECT_EQ(result.contents, QByteArray(4096, 'x'));
}

TEST(BoundedFileReader, TellsAMissingFileFromAnUnopenableOne)
{
    TemporaryFolder folder;
    EXPECT_EQ(
        BoundedFileReader::read(folder.file(QStringLiteral("none")), 10).outcome, BoundedFileReader::Outcome::missing);
    const QString loop = folder.file(QStringLiteral("loop"));
    // The link names itself, so following it never reaches a file and opening fails with ELOOP.
    ASSERT_TRUE(QFile::link(loop, loop));
    const BoundedFileReader::Result looped = BoundedFileReader::read(loop, 10);
    EXPECT_EQ(looped.outcome, BoundedFileReader::Outcome::unopenable);
    EXPECT_EQ(looped.errorNumber, ELOOP);
    EXPECT_EQ(BoundedFileReader::read(folder.path(), 10).outcome, BoundedFileReader::Outcome::notRegularFile);
}

TEST(BoundedFileReader, ReadsAFileThatReportsNoSize)
{
    // Kernel files say 0 bytes and still have contents.
    const BoundedFileReader::Result result = BoundedFileReader::read(QStringLiteral("/proc/self/stat"), 64 * 1024);
    EXPECT_EQ(result.outcome, BoundedFileReader::Outcome::read);
    EXPECT_FALSE(result.contents.isEmpty());
}

class BoundedFileReaderHostile : public ::testing::TestWithParam<testing::HostileFile> { };

TEST_P(BoundedFileReaderHostile, IsRefusedWithoutBlockingOrFillingMemory)
{
    TemporaryFolder folder;
    const QString path = folder.file(QStringLiteral("state"));
    ASSERT_TRUE(GetParam().plant(path, 1024));
    const BoundedFileReader::Result result = BoundedFileReader::read(path, 1024);
    // Which refusal comes back depends on the kind of file, so any outcome but a successful read
    // passes.
    EXPECT_NE(result.outcome, BoundedFileReader::Outcome::read);
    EXPECT_TRUE(result.contents.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BoundedFileReaderHostile, ::testing::ValuesIn(testing::hostileFiles()),
    [](const ::testing::TestParamInfo<testing::HostileFile>& testInfo) {
        // GoogleTest takes only letters, digits and underscores in these names, so "a b" has to
        // become "a_b".
        std::string name = testInfo.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

} // namespace
} // namespace larkspire
