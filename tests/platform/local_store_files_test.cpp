/*
 * Checks how a store's name is resolved and read, and how its lock file is taken, against real
 * files, links and fifos in temporary folders on Unix. A table of cases builds whatever "store"
 * stands for, and one parameterized test follows its links and then reads it under a small size
 * limit. The lock tests take the same path more than once within this process and look at the
 * folder afterwards, since a released lock must leave nothing there.
 */
#include "platform/store_files/file_lock.h"
#include "platform/store_files/store_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace quarn::platform {
namespace {

using Status = FileContents::Status;

// The limit is inclusive: the 8 bytes "12345678" are read, while "123456789" with its 9 is
// TooLarge.
constexpr qint64 kLimit = 8;

struct StoreName {
    const char* name;
    // Makes "store" in folder and what it leads to.
    std::function<void(const QString& folder)> make;
    std::optional<FileKind> kind; // nullopt: the links have no end
    const char* end;              // the name at the end, relative to folder
    Status status;
    // Stays empty for every case that is not read, so a file over the limit must give no bytes
    // rather than its first 8.
    QByteArray bytes = {};
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The target is stored as given and not looked up, so it may name nothing yet; a relative one
// counts from the folder that holds the link.
void link(const char* target, const QString& name)
{
    ASSERT_EQ(::symlink(target, QFile::encodeName(name).constData()), 0);
}

const StoreName kStoreNames[] = {
    { "AFileOfTheLimit", [](const QString& f) { writeFile(f + u"/store"_s, "12345678"); }, FileKind::Regular,
        "store", Status::Read, "12345678" },
    { "AFileOneByteOver", [](const QString& f) { writeFile(f + u"/store"_s, "123456789"); },
        FileKind::Regular, "store", Status::TooLarge },
    { "AnEmptyFile", [](const QString& f) { writeFile(f + u"/store"_s, ""); }, FileKind::Regular, "store",
        Status::Read },
    { "Nothing", [](const QString&) {}, FileKind::Absent, "store", Status::Absent },
    { "AFolder", [](const QString& f) { QDir(f).mkdir(u"store"_s); }, FileKind::Other, "store",
        Status::NotAFile },
    { "AFifo",
        [](const QString& f) {
            // A plain blocking open of a fifo for reading waits until a writer comes, and none
            // does here, so a reader that opened it that way would hang the test.
            ASSERT_EQ(::mkfifo(QFile::encodeName(f + u"/store"_s).constData(), 0600), 0);
        },
        FileKind::Other, "store", Status::NotAFile },
    { "ARelativeChainIntoAFolderReachedByALink",
        [](const QString& f) {
            // The chain runs store, mid, via/sub/end.ini, and via is itself a link to real. The
            // expected end is real/sub/end.ini, so links among the folders must be resolved as
            // well as the last name.
            QDir(f).mkpath(u"real/sub"_s);
            writeFile(f + u"/real/sub/end.ini"_s, "x");
            link("real", f + u"/via"_s);
            link("via/sub/end.ini", f + u"/mid"_s);
            link("mid", f + u"/store"_s);
        },
        FileKind::Regular, "real/sub/end.ini", Status::Read, "x" },
    { "ALinkToNothing", [](const QString& f) { link("later.ini", f + u"/store"_s); }, FileKind::Absent,
        "later.ini", Status::Absent },
    { "ALoop",
        [](const QString& f) {
            link("other", f + u"/store"_s);
            link("store", f + u"/other"_s);
        },
        std::nullopt, "", Status::Unreadable },
};

void PrintTo(const StoreName& name, std::ostream* out) { *out << name.name; }

class LocalStoreFilesTest : public ::testing::TestWithParam<StoreName> { };

TEST_P(LocalStoreFilesTest, FollowsEveryLinkAndReadsOnlyARegularFileWithinTheLimit)
{
    const StoreName& given = GetParam();
    QTemporaryDir dir;
    // The expected end is named without links in its folders.
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    given.make(folder);

    const std::optional<LinkEnd> end = localStoreFiles().followLinks(folder + u"/store"_s);
    // Stops the test on a mismatch, because given.kind is dereferenced below whenever an end was
    // found. A name that leads to nothing still has an end, of kind Absent; the loop has none.
    ASSERT_EQ(end.has_value(), given.kind.has_value());
    if (end) {
        EXPECT_EQ(end->kind, *given.kind);
        EXPECT_EQ(end->path, folder + u'/' + QString::fromLatin1(given.end));
    }
    // Reads through "store" itself and not through the end found above, so readFile has to cope
    // with links on its own.
    const FileContents contents = localStoreFiles().readFile(folder + u"/store"_s, kLimit);
    EXPECT_EQ(contents.status, given.status);
    EXPECT_EQ(contents.bytes, given.bytes);
}

INSTANTIATE_TEST_SUITE_P(Names, LocalStoreFilesTest, ::testing::ValuesIn(kStoreNames),
    [](const ::testing::TestParamInfo<StoreName>& info) { return std::string(info.param.name); });

TEST(FileLock, IsHeldByOneTakerAtATimeAndLeavesNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"store.lock"_s);
    int waits = 0;
    // Handed to take() as its way of waiting: the counter shows whether it waited, and the
    // millisecond's sleep keeps the retries from spinning.
    const auto count = [&waits] {
        ++waits;
        ::usleep(1000);
    };
    {
        const std::unique_ptr<FileLock> first = FileLock::take(path, QDeadlineTimer(0), count);
        ASSERT_TRUE(first);
        EXPECT_EQ(waits, 0) << "a free lock is taken at once";
        // Another open of the file is another taker, as another process would be.
        EXPECT_FALSE(FileLock::take(path, QDeadlineTimer(200), count));
        EXPECT_GT(waits, 0) << "the taker was not let wait";
    }
    // The end of the block destroyed the first lock, which must both free it and remove its file.
    EXPECT_FALSE(QFileInfo::exists(path));
    // The lock returned here is a temporary that dies with this statement, so the file must be
    // gone again on the next line.
    EXPECT_TRUE(FileLock::take(path, QDeadlineTimer(30000), count));
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(FileLock, IsNotTakenThroughALinkOrOnAFolder)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(u"elsewhere"_s);
    // The link dangles on purpose: an open that creates files and follows links would make
    // "elsewhere", which the last check would notice.
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(),
                  QFile::encodeName(dir.filePath(u"linked.lock"_s)).constData()),
        0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"folder.lock"_s));
    const auto wait = [] {};
    EXPECT_FALSE(FileLock::take(dir.filePath(u"linked.lock"_s), QDeadlineTimer(0), wait));
    EXPECT_FALSE(FileLock::take(dir.filePath(u"folder.lock"_s), QDeadlineTimer(0), wait));
    EXPECT_FALSE(QFileInfo::exists(target)) << "the lock created a file at the link's target";
}

} // namespace
} // namespace quarn::platform
#endif
