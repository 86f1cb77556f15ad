#include "platform/mount_table_unix.h"

#include "support/qt_print.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace quarn::platform {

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

class MountInfoParsing : public ::testing::TestWithParam<ParseCase> { };

TEST_P(MountInfoParsing, GivesEachMountPointWithItsType)
{
    EXPECT_EQ(parseMountInfo(GetParam().text), GetParam().mounts);
}

INSTANTIATE_TEST_SUITE_P(Lines, MountInfoParsing,
    ::testing::Values(ParseCase { "NoOptionalFields", "22 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n",
                          { { "/", "ext4" } } },
        ParseCase { "OptionalFieldsBeforeTheSeparator",
            "36 35 98:0 /mnt1 /mnt/parent rw,noatime master:1 shared:7 - ext3 /dev/root rw,errors=continue\n",
            { { "/mnt/parent", "ext3" } } },
        ParseCase { "BlankTabAndBackslashEscaped",
            "40 22 0:50 / /media/ann/My\\040Stick\\011x\\134y rw - vfat /dev/sdb1 rw\n",
            { { "/media/ann/My Stick\tx\\y", "vfat" } } },
        ParseCase { "FuseTypeWithItsSubtype",
            "50 22 0:52 / /home/ann/net rw,nosuid - fuse.sshfs ann@server: rw\n",
            { { "/home/ann/net", "fuse.sshfs" } } },
        ParseCase { "SeveralLinesInOrderAndNoFinalLineBreak",
            "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n23 22 0:5 / /proc rw - proc proc rw",
            { { "/", "ext4" }, { "/proc", "proc" } } },
        ParseCase { "LinesWithoutTheSeparatorOrTooShortAreSkipped",
            "garbage\n22 1 8:1 / / rw ext4 /dev/sda1 rw\n24 1 8:2 / /data rw -\n\n"
            "25 1 8:3 / /games rw - xfs /dev/sdc1 rw\n",
            { { "/games", "xfs" } } },
        ParseCase { "NothingAtAll", "", {} }),
    [](const auto& info) { return info.param.name; });

struct VolumeCase {
    std::string name;
    Mount mount;
    bool offered;
};

class UserVolumes : public ::testing::TestWithParam<VolumeCase> { };

TEST_P(UserVolumes, AreRealVolumesNotTheSystemsOwnMounts)
{
    EXPECT_EQ(isUserVolume(GetParam().mount), GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(Mounts, UserVolumes,
    ::testing::Values(VolumeCase { "RootVolume", { "/", "ext4" }, true },
        VolumeCase { "HomeOnItsOwnVolume", { "/home", "btrfs" }, true },
        VolumeCase { "UsbStickUnderRunMedia", { "/run/media/ann/STICK", "vfat" }, true },
        VolumeCase { "UsbStickUnderMedia", { "/media/ann/STICK", "exfat" }, true },
        VolumeCase { "NetworkShare", { "/mnt/nas", "nfs4" }, true },
        VolumeCase { "FuseVolume", { "/home/ann/net", "fuse.sshfs" }, true },
        VolumeCase { "AFolderNamedLikeProcElsewhere", { "/home/ann/proc", "ext4" }, true },
        VolumeCase { "AFolderStartingWithRunIsNotRun", { "/runs", "ext4" }, true },
        VolumeCase { "ProcessFileSystem", { "/proc", "proc" }, false },
        VolumeCase { "KernelFileSystemUnderSys", { "/sys/fs/cgroup", "cgroup2" }, false },
        VolumeCase { "RealTypeMountedUnderProc", { "/proc/sys/fs/binfmt_misc", "ext4" }, false },
        VolumeCase { "DeviceFolder", { "/dev", "devtmpfs" }, false },
        VolumeCase { "SharedMemory", { "/dev/shm", "ext4" }, false },
        VolumeCase { "TemporaryFiles", { "/tmp", "tmpfs" }, false },
        VolumeCase { "ServiceManagerRuntimeFolder", { "/run/user/1000", "ext4" }, false },
        VolumeCase { "DesktopFuseUnderRunUser", { "/run/user/1000/gvfs", "fuse.gvfsd-fuse" }, false },
        VolumeCase { "SnapPackage", { "/snap/core/123", "squashfs" }, false },
        VolumeCase { "LockFolder", { "/var/lock", "ext4" }, false },
        VolumeCase { "AutomountTrigger", { "/mnt/auto", "autofs" }, false }),
    [](const auto& info) { return info.param.name; });

struct HoldingCase {
    std::string name;
    QString folder;
    QString mountPoint;
};

class HoldingMount : public ::testing::TestWithParam<HoldingCase> { };

TEST_P(HoldingMount, IsTheLongestMountPointTheFolderLiesIn)
{
    const std::vector<Mount> mounts { { "/", "ext4" }, { "/home", "ext4" }, { "/home/ann/net", "fuse.sshfs" },
        { "/media/ann/STICK", "vfat" } };
    EXPECT_EQ(mountPointHolding(mounts, GetParam().folder), GetParam().mountPoint);
}

INSTANTIATE_TEST_SUITE_P(Folders, HoldingMount,
    ::testing::Values(HoldingCase { "OnTheRootVolume", "/usr/share/games", "/" },
        HoldingCase { "TheRootItself", "/", "/" },
        HoldingCase { "OnANestedVolume", "/home/ann/games", "/home" },
        HoldingCase { "ANestedMountPointItself", "/home", "/home" },
        HoldingCase { "OnTheInnermostOfThree", "/home/ann/net/maps", "/home/ann/net" },
        HoldingCase { "NameThatOnlyStartsLikeAMountPoint", "/media/ann/STICK2/maps", "/" },
        HoldingCase { "NotAnAbsolutePath", "games", "" }),
    [](const auto& info) { return info.param.name; });

TEST(MountTable, IsReadOnceWhileNothingIsMountedOrUnmounted)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("mountinfo")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("22 1 8:1 / / rw - ext4 /dev/sda1 rw\n25 22 8:3 / /games rw - xfs /dev/sdc1 rw\n");
    file.close();

    MountTable table(file.fileName());
    EXPECT_EQ(table.reads(), 0) << "nothing is read before it is asked for";
    const std::vector<Mount> expected { { "/", "ext4" }, { "/games", "xfs" } };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(table.mounts(), expected);
    EXPECT_EQ(table.reads(), 1);
}

TEST(MountTable, ThatCannotBeOpenedHoldsNoMountsAndIsTriedAgain)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("mountinfo"));
    MountTable table(path);
    EXPECT_EQ(table.mounts(), std::vector<Mount>());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("22 1 8:1 / / rw - ext4 /dev/sda1 rw\n");
    file.close();
    EXPECT_EQ(table.mounts(), std::vector<Mount>({ { "/", "ext4" } }));
}

TEST(MountTable, OfThisProcessHoldsTheRootVolume)
{
    MountTable table;
    const std::vector<Mount> mounts = table.mounts();
    EXPECT_TRUE(
        std::any_of(mounts.begin(), mounts.end(), [](const Mount& m) { return m.mountPoint == u'/'; }));
    EXPECT_EQ(mountPointHolding(mounts, QStringLiteral("/")), QStringLiteral("/"));
}

} // namespace
} // namespace quarn::platform
