/*
 * Checks how the kernel's mount table is parsed, which mounts count as a user's volumes, which
 * mount point holds a folder, and when the table is read again. The first three are plain
 * functions run over tables of cases with made-up mounts. MountTable is first pointed at ordinary
 * files in a temporary folder, where its reads can be counted, and then at the table of the
 * running process. The last test makes a real mount in a forked child and skips where the system
 * does not allow that.
 */
#include "platform/drives/mount_table_unix.h"

#include "support/qt_print.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace quarn::platform {

// Stands outside the unnamed namespace because gtest finds PrintTo through the namespace of the
// printed type, and that lookup does not reach into an unnamed one.
void PrintTo(const Mount& mount, std::ostream* out)
{
    *out << '{' << mount.mountPoint.toStdString() << ", " << mount.type.toStdString() << '}';
}

namespace {

struct ParseCase {
    std::string name;
    QByteArray text;
    std::vector<Mount> mounts;
};

void PrintTo(const ParseCase& row, std::ostream* out)
{
    *out << row.name << ": " << ::testing::PrintToString(row.text) << " gives "
         << ::testing::PrintToString(row.mounts);
}

class MountInfoParsing : public ::testing::TestWithParam<ParseCase> { };

TEST_P(MountInfoParsing, GivesEachMountPointWithItsType)
{
    EXPECT_EQ(parseMountInfo(GetParam().text), GetParam().mounts);
}

// The mount point is the fifth field, but the type can only be found after the lone "-", as the
// number of optional fields before it varies: none in the first row, two (master:1 shared:7) in
// the second. Escapes are octal, so \040 becomes a blank, \011 a tab and \134 a backslash. A line
// without the separator, or with nothing after it as in "24 1 8:2 / /data rw -", is dropped
// without losing the good lines that follow.
INSTANTIATE_TEST_SUITE_P(Lines, MountInfoParsing,
    ::testing::Values(ParseCase { "NoOptionalFields", "22 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n",
                          { { u"/"_s, u"ext4"_s } } },
        ParseCase { "OptionalFieldsBeforeTheSeparator",
            "36 35 98:0 /mnt1 /mnt/parent rw,noatime master:1 shared:7 - ext3 /dev/root rw,errors=continue\n",
            { { u"/mnt/parent"_s, u"ext3"_s } } },
        ParseCase { "BlankTabAndBackslashEscaped",
            "40 22 0:50 / /media/ann/My\\040Stick\\011x\\134y rw - vfat /dev/sdb1 rw\n",
            { { u"/media/ann/My Stick\tx\\y"_s, u"vfat"_s } } },
        ParseCase { "FuseTypeWithItsSubtype",
            "50 22 0:52 / /home/ann/net rw,nosuid - fuse.sshfs ann@server: rw\n",
            { { u"/home/ann/net"_s, u"fuse.sshfs"_s } } },
        ParseCase { "SeveralLinesInOrderAndNoFinalLineBreak",
            "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n23 22 0:5 / /proc rw - proc proc rw",
            { { u"/"_s, u"ext4"_s }, { u"/proc"_s, u"proc"_s } } },
        ParseCase { "LinesWithoutTheSeparatorOrTooShortAreSkipped",
            "garbage\n22 1 8:1 / / rw ext4 /dev/sda1 rw\n24 1 8:2 / /data rw -\n\n"
            "25 1 8:3 / /games rw - xfs /dev/sdc1 rw\n",
            { { u"/games"_s, u"xfs"_s } } },
        ParseCase { "NothingAtAll", "", {} }),
    [](const auto& info) { return info.param.name; });

struct VolumeCase {
    std::string name;
    Mount mount;
    bool offered;
};

void PrintTo(const VolumeCase& row, std::ostream* out)
{
    *out << row.name << ": " << ::testing::PrintToString(row.mount)
         << (row.offered ? " offered" : " not offered");
}

class UserVolumes : public ::testing::TestWithParam<VolumeCase> { };

TEST_P(UserVolumes, AreRealVolumesNotTheSystemsOwnMounts)
{
    EXPECT_EQ(isUserVolume(GetParam().mount), GetParam().offered);
}

// Neither type nor place decides alone. ext4 is refused under /proc, /dev/shm, /run/user and
// /var/lock, though it is offered at / and /home; autofs is refused under /mnt, where nfs4 is
// offered. /run/media is the exception within /run, and places match by whole folder names, so
// /runs and /home/ann/proc stay offered.
INSTANTIATE_TEST_SUITE_P(Mounts, UserVolumes,
    ::testing::Values(VolumeCase { "RootVolume", { u"/"_s, u"ext4"_s }, true },
        VolumeCase { "HomeOnItsOwnVolume", { u"/home"_s, u"btrfs"_s }, true },
        VolumeCase { "UsbStickUnderRunMedia", { u"/run/media/ann/STICK"_s, u"vfat"_s }, true },
        VolumeCase { "UsbStickUnderMedia", { u"/media/ann/STICK"_s, u"exfat"_s }, true },
        VolumeCase { "NetworkShare", { u"/mnt/nas"_s, u"nfs4"_s }, true },
        VolumeCase { "FuseVolume", { u"/home/ann/net"_s, u"fuse.sshfs"_s }, true },
        VolumeCase { "AFolderNamedLikeProcElsewhere", { u"/home/ann/proc"_s, u"ext4"_s }, true },
        VolumeCase { "AFolderStartingWithRunIsNotRun", { u"/runs"_s, u"ext4"_s }, true },
        VolumeCase { "ProcessFileSystem", { u"/proc"_s, u"proc"_s }, false },
        VolumeCase { "KernelFileSystemUnderSys", { u"/sys/fs/cgroup"_s, u"cgroup2"_s }, false },
        VolumeCase { "RealTypeMountedUnderProc", { u"/proc/sys/fs/binfmt_misc"_s, u"ext4"_s }, false },
        VolumeCase { "DeviceFolder", { u"/dev"_s, u"devtmpfs"_s }, false },
        VolumeCase { "SharedMemory", { u"/dev/shm"_s, u"ext4"_s }, false },
        VolumeCase { "TemporaryFiles", { u"/tmp"_s, u"tmpfs"_s }, false },
        VolumeCase { "ServiceManagerRuntimeFolder", { u"/run/user/1000"_s, u"ext4"_s }, false },
        VolumeCase { "DesktopFuseUnderRunUser", { u"/run/user/1000/gvfs"_s, u"fuse.gvfsd-fuse"_s }, false },
        VolumeCase { "SnapPackage", { u"/snap/core/123"_s, u"squashfs"_s }, false },
        VolumeCase { "LockFolder", { u"/var/lock"_s, u"ext4"_s }, false },
        VolumeCase { "AutomountTrigger", { u"/mnt/auto"_s, u"autofs"_s }, false }),
    [](const auto& info) { return info.param.name; });

struct HoldingCase {
    std::string name;
    QString folder;
    // Empty when no mount point holds the folder, as for a relative path.
    QString mountPoint;
};

void PrintTo(const HoldingCase& row, std::ostream* out)
{
    *out << row.name << ": " << ::testing::PrintToString(row.folder) << " lies in "
         << ::testing::PrintToString(row.mountPoint);
}

class HoldingMount : public ::testing::TestWithParam<HoldingCase> { };

TEST_P(HoldingMount, IsTheLongestMountPointTheFolderLiesIn)
{
    // The root comes first and holds every absolute path, so taking the first match would answer
    // "/" throughout. /home/ann/net/maps lies in three of these, with lengths 1, 5 and 13, and the
    // longest must win.
    const std::vector<Mount> mounts { { u"/"_s, u"ext4"_s }, { u"/home"_s, u"ext4"_s },
        { u"/home/ann/net"_s, u"fuse.sshfs"_s }, { u"/media/ann/STICK"_s, u"vfat"_s } };
    EXPECT_EQ(mountPointHolding(mounts, GetParam().folder), GetParam().mountPoint);
}

// A mount point holds itself and whatever follows it after a slash. /media/ann/STICK2/maps merely
// begins with the text /media/ann/STICK, so it falls back to "/".
INSTANTIATE_TEST_SUITE_P(Folders, HoldingMount,
    ::testing::Values(HoldingCase { "OnTheRootVolume", u"/usr/share/games"_s, u"/"_s },
        HoldingCase { "TheRootItself", u"/"_s, u"/"_s },
        HoldingCase { "OnANestedVolume", u"/home/ann/games"_s, u"/home"_s },
        HoldingCase { "ANestedMountPointItself", u"/home"_s, u"/home"_s },
        HoldingCase { "OnTheInnermostOfThree", u"/home/ann/net/maps"_s, u"/home/ann/net"_s },
        HoldingCase { "NameThatOnlyStartsLikeAMountPoint", u"/media/ann/STICK2/maps"_s, u"/"_s },
        HoldingCase { "NotAnAbsolutePath", u"games"_s, u""_s }),
    [](const auto& info) { return info.param.name; });

TEST(MountTable, IsReadOnceWhileNothingIsMountedOrUnmounted)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("mountinfo")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("22 1 8:1 / / rw - ext4 /dev/sda1 rw\n25 22 8:3 / /games rw - xfs /dev/sdc1 rw\n");
    // Closing flushes QFile's buffer, so the table finds both lines when it opens the file by
    // name.
    file.close();

    MountTable table(file.fileName());
    EXPECT_EQ(table.reads(), 0) << "nothing is read before it is asked for";
    const std::vector<Mount> expected { { u"/"_s, u"ext4"_s }, { u"/games"_s, u"xfs"_s } };
    // Nothing changes between the calls, so the second and third must be answered from the list
    // kept by the first, leaving the count at 1.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(table.mounts(), expected);
    EXPECT_EQ(table.reads(), 1);
}

TEST(MountTable, ThatCannotBeOpenedHoldsNoMountsAndIsTriedAgain)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("mountinfo"));
    // The file does not exist yet. The same object is asked again once it does, so a failed open
    // must not be kept as a lasting empty table.
    MountTable table(path);
    EXPECT_EQ(table.mounts(), std::vector<Mount>());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("22 1 8:1 / / rw - ext4 /dev/sda1 rw\n");
    file.close();
    EXPECT_EQ(table.mounts(), std::vector<Mount>({ { u"/"_s, u"ext4"_s } }));
}

// The kernel says itself whether this process's root folder is a mount point: it is on a
// machine or in a container, and is not in a chroot made inside another volume, whose mount
// table then lists no root volume.
TEST(MountTable, OfThisProcessHoldsTheRootVolumeWhenTheRootIsAMountPoint)
{
    struct statx root { };
    ASSERT_EQ(::statx(AT_FDCWD, "/", 0, STATX_BASIC_STATS, &root), 0);
    // The mask tells which attributes the kernel reports at all. Without this check, a kernel that
    // does not know the attribute would look like one saying that the root is no mount point.
    if ((root.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) == 0)
        GTEST_SKIP() << "this kernel does not tell whether a folder is a mount point";
    const bool rootIsMounted = (root.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;

    MountTable table;
    const std::vector<Mount> mounts = table.mounts();
    const bool rootListed
        = std::any_of(mounts.begin(), mounts.end(), [](const Mount& m) { return m.mountPoint == u'/'; });
    // Compared both ways: a root that is a mount point must be listed, and one that is not must be
    // missing. In the second case nothing can hold "/", so the lookup below gives an empty string.
    EXPECT_EQ(rootListed, rootIsMounted);
    EXPECT_EQ(mountPointHolding(mounts, QStringLiteral("/")), rootIsMounted ? u"/"_s : QString());
}

// Something mounted after the first look is in the next one. The mount is made in a child
// process with a user and mount namespace of its own, so nothing outside the child sees it.
TEST(MountTable, ReadsAgainAfterSomethingIsMounted)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The kernel lists mount points with their links resolved, so the folder is named the same way
    // and compared as bytes.
    const QByteArray target = QFile::encodeName(QDir(folder.path()).canonicalPath());
    // The child's exit code is all the parent learns from it, as a gtest failure recorded in the
    // child would stay in the child's memory.
    enum : int { Seen = 0, NoNamespace = 10, NoMount = 11, NotSeen = 12 };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit alone, which runs no destructors; otherwise its copy of the
    // QTemporaryDir would delete the folder the parent still owns.
    if (child == 0) {
        // A new user namespace gives the (single-threaded) child the right to mount there.
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            ::_exit(NoNamespace);
        // Made after unshare, so that what it opens belongs to the child's new mount namespace and
        // not to the parent's.
        MountTable table;
        // Each call asks the table anew, and that is what gives it the chance to read again. The
        // final check therefore calls this before reads(), which must then be 2: one read before
        // the mount and one after it.
        const auto holdsTarget = [&] {
            for (const Mount& mount : table.mounts())
                if (QFile::encodeName(mount.mountPoint) == target)
                    return true;
            return false;
        };
        // This look fills the table before the mount, and the target must be missing from it, or
        // finding it later would prove nothing.
        if (holdsTarget())
            ::_exit(NotSeen);
        // Needs no unmount: the mount goes away with the child's namespace, and the parent can
        // then remove the folder.
        if (::mount("quarn-test", target.constData(), "tmpfs", 0, nullptr) != 0)
            ::_exit(NoMount);
        ::_exit(holdsTarget() && table.reads() == 2 ? Seen : NotSeen);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code means something only after a normal exit, so a child killed by a signal fails
    // here instead of being taken for a skip or a success.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == NoNamespace || WEXITSTATUS(status) == NoMount)
        GTEST_SKIP() << "this system lets no process mount in a namespace of its own";
    EXPECT_EQ(WEXITSTATUS(status), Seen) << "the table was not read again after the mount";
}

} // namespace
} // namespace quarn::platform
