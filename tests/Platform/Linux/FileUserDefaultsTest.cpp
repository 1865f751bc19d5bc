/*
 * Checks a settings store kept in a JSON file: what it reads and writes, how its layers rank, and
 * what it does with files it cannot use. Most tests point a store at a path in a temporary folder,
 * write through it, and then look at the file or open a second store on the same path. Writes are
 * gathered in memory and reach the disk on flush or when the store is destroyed, which is why many
 * stores live in an inner block. A command-line value outranks a stored one, and a stored one
 * outranks a registered default. A file that cannot be read as settings is moved aside or left
 * alone, but is not overwritten.
 */
#include "Platform/Linux/FileUserDefaults.h"
#include "Support/FileModes.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include <sys/stat.h>

using larkspire::FileUserDefaults;
using larkspire::testing::modeOf;
using larkspire::testing::ScopedUmask;
using larkspire::testing::TemporaryFolder;

namespace {

using larkspire::testing::writeFile;

// Neither folder in this path exists at first, so a store that writes here has to create both
// levels.
QString storePath(const TemporaryFolder& folder)
{
    return folder.file(QStringLiteral("config/Larkspire/defaults.json"));
}

} // namespace

struct KindCase {
    const char* name;
    QVariant value;
    QMetaType::Type kind;
};

class FileUserDefaultsKinds : public ::testing::TestWithParam<KindCase> { };

// The first store is gone before the second opens the file, so the value can only have come from
// the disk.
TEST_P(FileUserDefaultsKinds, ValuesKeepTheirKindAcrossAReload)
{
    TemporaryFolder folder;
    {
        FileUserDefaults defaults(storePath(folder), {});
        defaults.setValue(QStringLiteral("key"), GetParam().value);
        ASSERT_TRUE(defaults.flush());
    }
    FileUserDefaults reloaded(storePath(folder), {});
    const QVariant read = reloaded.value(QStringLiteral("key"));
    // The type is compared separately because QVariant can hold numbers of different types equal,
    // so 2 and 2.0 would pass the value check alone.
    EXPECT_EQ(read.typeId(), GetParam().kind) << GetParam().name;
    // NaN is not equal to itself, so the plain comparison below would fail even after a correct
    // reload.
    if (read.typeId() == QMetaType::Double && std::isnan(GetParam().value.toDouble())) {
        EXPECT_TRUE(std::isnan(read.toDouble()));
    } else {
        EXPECT_EQ(read, GetParam().value) << GetParam().name;
    }
}

// 9007199254740993 is 2 to the power 53 plus 1; held as a double it would become 9007199254740992.
// The data case passes its length of 3 because its first byte is zero and would otherwise end the
// string. The dictionary mixes an integer and a fraction, so values inside a container are covered
// too.
INSTANTIATE_TEST_SUITE_P(Cases, FileUserDefaultsKinds,
    ::testing::Values(KindCase {"bool", QVariant(true), QMetaType::Bool},
        KindCase {"integer beyond double precision", QVariant(qint64(9007199254740993LL)), QMetaType::LongLong},
        KindCase {"whole double stays double", QVariant(2.0), QMetaType::Double},
        KindCase {"nan", QVariant(std::numeric_limits<double>::quiet_NaN()), QMetaType::Double},
        KindCase {"infinity", QVariant(std::numeric_limits<double>::infinity()), QMetaType::Double},
        KindCase {"string", QVariant(QStringLiteral("héllo \"quoted\"")), QMetaType::QString},
        KindCase {
            "string list", QVariant(QStringList {QStringLiteral("a"), QStringLiteral("b")}), QMetaType::QStringList},
        KindCase {"data", QVariant(QByteArray("\x00\x01\xff", 3)), QMetaType::QByteArray},
        KindCase {"dictionary", QVariant(QVariantMap {{QStringLiteral("n"), qint64(3)}, {QStringLiteral("d"), 0.5}}),
            QMetaType::QVariantMap}));

TEST(FileUserDefaults, ArgumentsStandAboveStoredAboveRegistered)
{
    TemporaryFolder folder;
    // -ui-testing is followed by another word that starts with a dash, so it gets no value and the
    // next word is still read as a key of its own.
    FileUserDefaults defaults(storePath(folder),
        {QStringLiteral("/usr/bin/larkspire"), QStringLiteral("-ui-testing"),
            QStringLiteral("-LarkspireSimulateNoNotch"), QStringLiteral("YES")});
    const QString key = QStringLiteral("LarkspireSimulateNoNotch");
    defaults.registerDefaults({{key, false}, {QStringLiteral("other"), qint64(7)}});
    // Stores the opposite of the command-line value. The reader must still say true, while the
    // stored layer keeps its false, so the argument hides that value without replacing it.
    defaults.setValue(key, false);
    EXPECT_TRUE(defaults.boolValue(key));
    EXPECT_EQ(defaults.storedValue(key), QVariant(false));
    EXPECT_EQ(defaults.integerValue(QStringLiteral("other")), 7);
    EXPECT_FALSE(defaults.argumentValue(QStringLiteral("ui-testing")).isValid());
}

// Every settings store registers the one table; another table between two
// registrations of it must not leave its values standing.
TEST(FileUserDefaults, ATableRegisteredAgainAfterAnotherHoldsItsOwnValues)
{
    TemporaryFolder folder;
    FileUserDefaults defaults(storePath(folder), {});
    const QString key = QStringLiteral("width");
    const QVariantMap table {{key, 3}, {QStringLiteral("name"), QStringLiteral("a")}};
    defaults.registerDefaults(table);
    // Registering the same table twice in a row must change nothing, whether or not the store does
    // the work again.
    defaults.registerDefaults(table);
    EXPECT_EQ(defaults.value(key), QVariant(qint64(3)));
    defaults.registerDefaults({{key, qint64(5)}});
    EXPECT_EQ(defaults.integerValue(key), 5);
    // A store that skipped this table because it had seen it before would go on answering 5 for
    // the width.
    defaults.registerDefaults(table);
    EXPECT_EQ(defaults.value(key), QVariant(qint64(3)));
    EXPECT_EQ(defaults.stringValue(QStringLiteral("name")), QStringLiteral("a"));
}

// A key is a word with a single leading dash followed by a value. -12 starts with a dash too, but
// counts as the value of -Width because it is a number. -Dangling is the last word and has nothing
// to take.
TEST(FileUserDefaults, ParsesOnlyKeyValuePairs)
{
    const QVariantMap parsed = FileUserDefaults::parseArguments({QStringLiteral("prog"), QStringLiteral("-ui-testing"),
        QStringLiteral("-Width"), QStringLiteral("-12"), QStringLiteral("--bad"), QStringLiteral("x"),
        QStringLiteral("-Name"), QStringLiteral("a b"), QStringLiteral("-Dangling")});
    // A number stays a string at this stage; the typed readers convert it when asked.
    EXPECT_EQ(parsed.value(QStringLiteral("Width")), QVariant(QStringLiteral("-12")));
    EXPECT_EQ(parsed.value(QStringLiteral("Name")), QVariant(QStringLiteral("a b")));
    EXPECT_FALSE(parsed.contains(QStringLiteral("bad")));
    EXPECT_FALSE(parsed.contains(QStringLiteral("Dangling")));
    EXPECT_FALSE(parsed.contains(QStringLiteral("ui-testing")));
}

// The second write stores an equal value and still signals. Signals therefore follow the calls,
// whereas the file is written again only when its contents would change.
TEST(FileUserDefaults, SignalsEveryWriteIncludingRepeats)
{
    TemporaryFolder folder;
    FileUserDefaults defaults(storePath(folder), {});
    QSignalSpy spy(&defaults, &FileUserDefaults::valueChanged);
    defaults.setValue(QStringLiteral("a"), 1);
    defaults.setValue(QStringLiteral("a"), 1);
    defaults.removeValue(QStringLiteral("a"));
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("a"));
}

TEST(FileUserDefaults, InvalidFileIsKeptAsideAndDefaultsApply)
{
    TemporaryFolder folder;
    const QString path = storePath(folder);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Three ways to be invalid: text that is not JSON, JSON whose top level is not an object, and
    // an object with a version other than the 1 used in the valid files here.
    for (const QByteArray& content : {QByteArray("{not json"), QByteArray("[1,2]"), QByteArray("{\"version\":9}")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        // Building the store is enough to move the file aside; nothing is written or flushed in
        // this loop.
        FileUserDefaults defaults(path, {});
        EXPECT_TRUE(defaults.storedKeys().isEmpty());
        EXPECT_FALSE(QFile::exists(path));
        const QStringList kept
            = QDir(QFileInfo(path).absolutePath()).entryList({QStringLiteral("defaults.json.invalid-*")}, QDir::Files);
        EXPECT_FALSE(kept.isEmpty());
        // Each round must find a copy of its own, so the copies are cleared. A leftover could also
        // hold the name for the current second and block the next move.
        for (const QString& name : kept) {
            QFile::remove(QFileInfo(path).absolutePath() + u'/' + name);
        }
    }
}

// There is no flush here: the store's destructor has to write the value, and the check that the
// file exists depends on it.
TEST(FileUserDefaults, FileAndFolderArePrivate)
{
    TemporaryFolder folder;
    const QString path = storePath(folder);
    {
        FileUserDefaults defaults(path, {});
        defaults.setValue(QStringLiteral("a"), QStringLiteral("b"));
    }
    const QFileInfo file(path);
    ASSERT_TRUE(file.exists());
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther), 0);
    const QFileInfo dir(file.absolutePath());
    EXPECT_EQ(dir.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

// One stored value and what the boolean and integer readers make of it. The test passes false and
// -1 as fallbacks, so those are the answers for a value that cannot be converted.
struct CoercionCase {
    QVariant stored;
    bool asBool;
    qint64 asInteger;
};

class UserDefaultsCoercion : public ::testing::TestWithParam<CoercionCase> { };

TEST_P(UserDefaultsCoercion, TypedReadersCoerceOrFallBack)
{
    TemporaryFolder folder;
    FileUserDefaults defaults(storePath(folder), {});
    defaults.setValue(QStringLiteral("k"), GetParam().stored);
    EXPECT_EQ(defaults.boolValue(QStringLiteral("k"), false), GetParam().asBool);
    EXPECT_EQ(defaults.integerValue(QStringLiteral("k"), -1), GetParam().asInteger);
}

// "YES" is a boolean word but no number, so the integer reader falls back to -1. "12" works for
// both, being non-zero, and 2.9 is cut to 2 rather than rounded to 3. NaN and a list convert to
// neither, so both readers fall back.
INSTANTIATE_TEST_SUITE_P(Cases, UserDefaultsCoercion,
    ::testing::Values(CoercionCase {QVariant(QStringLiteral("YES")), true, -1},
        CoercionCase {QVariant(QStringLiteral("no")), false, -1},
        CoercionCase {QVariant(QStringLiteral("12")), true, 12}, CoercionCase {QVariant(2.9), true, 2},
        CoercionCase {QVariant(std::numeric_limits<double>::quiet_NaN()), false, -1},
        CoercionCase {QVariant(QStringList {}), false, -1}));

namespace {

// A file that cannot be opened gives empty bytes, which the callers' comparisons with known
// contents then reject.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(FileUserDefaults, FoldersAre0700AndTheFile0600UnderAnyUmask)
{
    // With a umask of 0 the system takes no permission bits away, so the modes found below are the
    // ones the store itself asked for.
    const ScopedUmask permissive(0);
    TemporaryFolder folder;
    const QString path = storePath(folder);
    {
        FileUserDefaults defaults(path, {});
        defaults.setValue(QStringLiteral("a"), QStringLiteral("b"));
        ASSERT_TRUE(defaults.flush());
    }
    EXPECT_EQ(modeOf(path), mode_t(0600));
    EXPECT_EQ(modeOf(QFileInfo(path).absolutePath()), mode_t(0700));
    // The outer folder is created along the way to the inner one and must be just as private.
    EXPECT_EQ(modeOf(folder.file(QStringLiteral("config"))), mode_t(0700));
}

TEST(FileUserDefaults, AFolderMadeReadOnlyStaysReadOnly)
{
    TemporaryFolder folder;
    const QString path = storePath(folder);
    const QString settingsFolder = QFileInfo(path).absolutePath();
    writeFile(path, R"({"version":1,"values":{}})");
    // 0500 lets the owner list and enter the folder but not create files in it. The mode is put
    // back at the end so that the temporary folder can be emptied.
    ASSERT_EQ(::chmod(QFile::encodeName(settingsFolder).constData(), 0500), 0);
    {
        FileUserDefaults defaults(path, {});
        defaults.setValue(QStringLiteral("a"), true);
        // The result is not checked, because it depends on who runs the test: root may write
        // despite the mode. What counts is that the store does not make the folder writable to get
        // its file in.
        defaults.flush();
    }
    EXPECT_EQ(modeOf(settingsFolder), mode_t(0500));
    ::chmod(QFile::encodeName(settingsFolder).constData(), 0700);
}

TEST(FileUserDefaults, AnInvalidFileThatCannotBeKeptAsideIsLeftUntouched)
{
    TemporaryFolder folder;
    const QString path = storePath(folder);
    writeFile(path, "{not json");
    // Every name it could be kept aside under in the next seconds is taken.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // A name carries the UTC time to the second. Starting at 12:00:00, the names ending in T120000
    // to T120009 are taken, which leaves the store ten seconds to be built in.
    for (int second = 0; second < 10; ++second) {
        writeFile(path + QStringLiteral(".invalid-") + now.addSecs(second).toString(u"yyyyMMdd'T'HHmmss"), "taken");
    }
    {
        FileUserDefaults defaults(path, {});
        EXPECT_TRUE(defaults.storedKeys().isEmpty());
        defaults.setValue(QStringLiteral("a"), true);
        // Changes can still be made in memory, but writing them would destroy contents of which no
        // copy was kept, so the flush has to fail.
        EXPECT_FALSE(defaults.flush());
    }
    EXPECT_EQ(contentsOf(path), QByteArray("{not json"));
}

// A way of putting something at the store's path that must not be read as an ordinary file.
struct UnreadableFileCase {
    const char* name;
    std::function<void(const QString& path)> plant;
};

class FileUserDefaultsUnreadable : public ::testing::TestWithParam<UnreadableFileCase> { };

TEST_P(FileUserDefaultsUnreadable, IsLeftUntouchedWhileTheDefaultsApply)
{
    TemporaryFolder folder;
    const QString path = storePath(folder);
    QDir().mkpath(QFileInfo(path).absolutePath());
    GetParam().plant(path);
    // Taken before the store exists, to show afterwards that neither the loading nor the failed
    // flush put another file in its place.
    const mode_t planted = modeOf(path);
    {
        FileUserDefaults defaults(path, {});
        EXPECT_TRUE(defaults.storedKeys().isEmpty());
        defaults.setValue(QStringLiteral("a"), true);
        EXPECT_FALSE(defaults.flush());
    }
    EXPECT_EQ(modeOf(path), planted);
    EXPECT_TRUE(QDir(QFileInfo(path).absolutePath())
            .entryList({QStringLiteral("defaults.json.invalid-*")}, QDir::Files)
            .isEmpty());
}

// Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends, so a careless
// read would hang the test instead of failing it. The last file is exactly one byte over the
// limit.
INSTANTIATE_TEST_SUITE_P(Cases, FileUserDefaultsUnreadable,
    ::testing::Values(
        UnreadableFileCase {
            "fifo", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }},
        UnreadableFileCase {
            "endless device", [](const QString& path) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); }},
        UnreadableFileCase {"too large",
            [](const QString& path) { writeFile(path, QByteArray(FileUserDefaults::maximumFileSize + 1, ' ')); }}));

// Each value in the file carries its type beside it. A type the store does not know hides the
// value from readers, but the entry has to survive being written back.
TEST(FileUserDefaults, ValuesOfAnUnknownKindStayInTheFile)
{
    TemporaryFolder folder;
    const QString path = storePath(folder);
    writeFile(path,
        R"({"version":1,"values":{"future":{"type":"colour","value":"#fff"},"known":{"type":"bool","value":true}}})");
    {
        FileUserDefaults defaults(path, {});
        EXPECT_EQ(defaults.value(QStringLiteral("known")), QVariant(true));
        EXPECT_FALSE(defaults.value(QStringLiteral("future")).isValid());
        // Forces a real write. Without a change the file would be left as it is, and the check on
        // the unknown entry would prove nothing.
        defaults.setValue(QStringLiteral("other"), qint64(1));
        ASSERT_TRUE(defaults.flush());
    }
    const QJsonObject values = QJsonDocument::fromJson(contentsOf(path)).object().value(u"values").toObject();
    EXPECT_EQ(values.value(u"future").toObject().value(u"type").toString(), QStringLiteral("colour"));
    EXPECT_EQ(values.value(u"future").toObject().value(u"value").toString(), QStringLiteral("#fff"));
    EXPECT_TRUE(values.contains(u"other"));
}

struct RewriteCase {
    // Also used as the test's name, where GoogleTest does not accept spaces, hence the joined
    // words.
    const char* name;
    std::function<void(FileUserDefaults&)> write;
    bool rewrites;
};

class FileUserDefaultsRewrites : public ::testing::TestWithParam<RewriteCase> { };

// The stores write some values at every start, and take some back: only what
// changes what the file holds writes it again (each write replaces the file,
// so its inode).
TEST_P(FileUserDefaultsRewrites, OnlyAChangeWritesTheFileAgain)
{
    TemporaryFolder folder;
    const QString path = storePath(folder);
    writeFile(path,
        R"({"version":1,"values":{"future":{"type":"colour","value":"#fff"},"known":{"type":"bool","value":true},)"
        R"("list":{"type":"stringList","value":["a"]}}})");
    // Gives 0 when the file cannot be examined, so the check on the first reading also proves that
    // the file is there.
    const auto inode = [&path] {
        struct stat status {};
        return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
    };
    const auto before = inode();
    ASSERT_NE(before, 0U);
    {
        FileUserDefaults defaults(path, {});
        ASSERT_TRUE(defaults.value(QStringLiteral("list")).isValid());
        GetParam().write(defaults);
        // Flushing must report success even when there was nothing to write.
        ASSERT_TRUE(defaults.flush());
    }
    EXPECT_EQ(inode() != before, GetParam().rewrites);
}

INSTANTIATE_TEST_SUITE_P(Writes, FileUserDefaultsRewrites,
    ::testing::Values(
        RewriteCase {"theSameValue", [](FileUserDefaults& d) { d.setValue(QStringLiteral("known"), true); }, false},
        RewriteCase {"theSameList",
            [](FileUserDefaults& d) { d.setValue(QStringLiteral("list"), QStringList {QStringLiteral("a")}); }, false},
        RewriteCase {"aRemovalTakenBack",
            [](FileUserDefaults& d) {
                // The file's contents are the same after both steps as before. A store that wrote
                // on the removal, or only noted that something had been touched, would replace the
                // file here.
                d.removeValue(QStringLiteral("known"));
                d.setValue(QStringLiteral("known"), true);
            },
            false},
        RewriteCase {"aRemovalOfNothing", [](FileUserDefaults& d) { d.removeValue(QStringLiteral("absent")); }, false},
        RewriteCase {"anotherValue", [](FileUserDefaults& d) { d.setValue(QStringLiteral("known"), false); }, true},
        RewriteCase {"aNewKey", [](FileUserDefaults& d) { d.setValue(QStringLiteral("other"), 1); }, true},
        RewriteCase {"aRemoval", [](FileUserDefaults& d) { d.removeValue(QStringLiteral("known")); }, true},
        RewriteCase {
            "overAValueOfAnUnknownKind", [](FileUserDefaults& d) { d.setValue(QStringLiteral("future"), 1); }, true},
        RewriteCase {"aRemovalOfAValueOfAnUnknownKind",
            [](FileUserDefaults& d) { d.removeValue(QStringLiteral("future")); }, true}),
    [](const ::testing::TestParamInfo<RewriteCase>& written) { return std::string(written.param.name); });

// The boolean words are matched whole and in either case: YES and false convert, while yesterday
// stays a string although it begins with yes.
TEST(FileUserDefaults, AYesOrNoOnTheCommandLineIsABoolean)
{
    const QVariantMap parsed
        = FileUserDefaults::parseArguments({QStringLiteral("prog"), QStringLiteral("-On"), QStringLiteral("YES"),
            QStringLiteral("-Off"), QStringLiteral("false"), QStringLiteral("-Word"), QStringLiteral("yesterday")});
    EXPECT_EQ(parsed.value(QStringLiteral("On")), QVariant(true));
    EXPECT_EQ(parsed.value(QStringLiteral("Off")), QVariant(false));
    EXPECT_EQ(parsed.value(QStringLiteral("Word")), QVariant(QStringLiteral("yesterday")));
}
