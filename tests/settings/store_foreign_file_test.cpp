// Store names that lead to something other than a store file of the user's: a folder, a
// device, a FIFO, a chain of links, a loop, a file far too large. Reading one never blocks
// and gives no more than what a regular file of sane size holds; a save replaces only a
// regular file (or creates one where a link ends at nothing) and refuses anything else,
// leaving every file and link around it exactly as it was.

#include "bounded_call.h"
#include "settings/settings_store.h"
#include "store_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace quarn::settings {
namespace {

using namespace std::chrono_literals;
using namespace quarn::settings::testing;

const QString kAbsent = QStringLiteral("<absent>");
constexpr qint64 kFedBytes = 32 << 20; // twice what a store may hold

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// What a folder tree holds, entry by entry: links by target, files by a hash of their
// bytes, and the kind of everything else. Links are not followed.
QMap<QString, QString> snapshot(const QString& root, const QString& prefix = {})
{
    QMap<QString, QString> entries;
    const QDir dir(root + u'/' + prefix);
    for (const QString& name :
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString relative = prefix.isEmpty() ? name : prefix + u'/' + name;
        const QString path = root + u'/' + relative;
        struct stat status;
        if (::lstat(encoded(path).constData(), &status) != 0) {
            entries.insert(relative, QStringLiteral("vanished"));
        } else if (S_ISLNK(status.st_mode)) {
            char target[4096];
            const ssize_t size = ::readlink(encoded(path).constData(), target, sizeof target);
            entries.insert(relative,
                QStringLiteral("link to ") + QString::fromLocal8Bit(target, std::max<ssize_t>(size, 0)));
        } else if (S_ISDIR(status.st_mode)) {
            entries.insert(relative, QStringLiteral("folder"));
            entries.insert(snapshot(root, relative));
        } else if (S_ISREG(status.st_mode)) {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            entries.insert(relative,
                QStringLiteral("file ")
                    + QString::fromLatin1(
                        QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex()));
        } else {
            entries.insert(relative, QStringLiteral("node %1").arg(status.st_mode & S_IFMT));
        }
    }
    return entries;
}

bool makeLink(const QString& target, const QString& link)
{
    return ::symlink(encoded(target).constData(), encoded(link).constData()) == 0;
}
bool makeFifo(const QString& path) { return ::mkfifo(encoded(path).constData(), 0600) == 0; }

// Frees a reader blocked in opening any FIFO of the tree: a writer comes and goes.
void openEveryFifoForWriting(const QString& root)
{
    const QMap<QString, QString> entries = snapshot(root);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        if (it.value() != QStringLiteral("node %1").arg(S_IFIFO))
            continue;
        const int fd = ::open(encoded(root + u'/' + it.key()).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
}

// A writer that, once a reader opens the FIFO, pours kFedBytes into it.
class Feeder final {
public:
    explicit Feeder(QString fifo)
        : m_fifo(std::move(fifo))
        , m_thread([this] { feed(); })
    {
    }
    Feeder(const Feeder&) = delete;
    Feeder& operator=(const Feeder&) = delete;
    ~Feeder()
    {
        m_stop = true;
        // The writer may still wait for a reader in open(): come as one and go.
        const int fd = ::open(encoded(m_fifo).constData(), O_RDONLY | O_NONBLOCK);
        m_thread.join();
        if (fd >= 0)
            ::close(fd);
    }
    qint64 fed() const { return m_fed; }

private:
    void feed()
    {
        const int fd = ::open(encoded(m_fifo).constData(), O_WRONLY);
        if (fd < 0)
            return;
        const QByteArray chunk(64 << 10, '\n');
        while (!m_stop && m_fed < kFedBytes) {
            const ssize_t written = ::write(fd, chunk.constData(), chunk.size());
            if (written <= 0)
                break;
            m_fed += written;
        }
        ::close(fd);
    }

    QString m_fifo;
    std::atomic<bool> m_stop { false };
    std::atomic<qint64> m_fed { 0 };
    std::thread m_thread;
};

class ForeignStoreCase;

struct ForeignStore {
    const char* name;
    // Puts the store's name, root/config/Velmarun.ini, in place, with what it leads to.
    // Gives the reason to skip the case, or "".
    std::function<QString(ForeignStoreCase& test, const QString& root)> make;
    const char* readGame; // what the store reads for GAME; nullptr: the default
    // The file a save writes, relative to root; nullptr: the save is refused.
    const char* written = nullptr;
    // Where the store's old bytes are kept, relative to root, when the save sets them aside.
    const char* keptAs = nullptr;
};

void PrintTo(const ForeignStore& store, std::ostream* out) { *out << store.name; }

class ForeignStoreCase : public ::testing::TestWithParam<ForeignStore> {
public:
    void SetUp() override
    {
        std::signal(SIGPIPE, SIG_IGN); // a feeder whose reader went away gets an error, not a signal
        ASSERT_TRUE(m_dir.isValid());
        for (const char* folder : { "config", "Documents", "dotfiles", "pipes", "devices" })
            ASSERT_TRUE(QDir(root()).mkdir(QString::fromLatin1(folder)));
        writeBytes(root() + u"/Documents/letter.txt"_s, "Dear reader,\n");
    }

    void TearDown() override
    {
        m_feeder.reset();
        if (m_deviceFolderMounted)
            ::umount2(encoded(root() + u"/devices"_s).constData(), MNT_DETACH);
    }

    // A copy of the null device, on a tmpfs of this process's own mount namespace.
    QString copyNullDevice()
    {
        if (::unshare(CLONE_NEWNS) != 0)
            return QStringLiteral("no private mount namespace: ")
                + QString::fromLocal8Bit(std::strerror(errno));
        // A change of propagation reads no type; memory checkers take a null one for a bad address.
        if (::mount("none", "/", "", MS_REC | MS_PRIVATE, nullptr) != 0)
            return QStringLiteral("mounts cannot be made private: ")
                + QString::fromLocal8Bit(std::strerror(errno));
        if (::mount("tmpfs", encoded(root() + u"/devices"_s).constData(), "tmpfs", MS_NOSUID, "size=16k")
            != 0)
            return QStringLiteral("no tmpfs may be mounted: ") + QString::fromLocal8Bit(std::strerror(errno));
        m_deviceFolderMounted = true;
        if (::mknod(encoded(root() + u"/devices/null"_s).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            return QStringLiteral("no device node may be made: ")
                + QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }

    void feed(const QString& fifo) { m_feeder = std::make_unique<Feeder>(fifo); }

    QString root() const { return m_dir.path(); }
    QString store() const { return root() + u"/config/Velmarun.ini"_s; }

protected:
    QTemporaryDir m_dir;
    std::unique_ptr<Feeder> m_feeder;
    bool m_deviceFolderMounted = false;
};

const ForeignStore kForeignStores[] = {
    { "ALinkToAFolder",
        [](ForeignStoreCase&, const QString& root) {
            return makeLink(u"../Documents"_s, root + u"/config/Velmarun.ini"_s)
                ? QString()
                : QStringLiteral("no links here");
        },
        nullptr },
    { "AFolderInItsPlace",
        [](ForeignStoreCase&, const QString& root) {
            QDir(root).mkpath(u"config/Velmarun.ini"_s);
            writeBytes(root + u"/config/Velmarun.ini/inside.txt"_s, "kept");
            return QString();
        },
        nullptr },
    { "ALinkToADevice",
        [](ForeignStoreCase& test, const QString& root) {
            const QString reason = test.copyNullDevice();
            if (!reason.isEmpty())
                return reason;
            return makeLink(root + u"/devices/null"_s, root + u"/config/Velmarun.ini"_s)
                ? QString()
                : QStringLiteral("no links here");
        },
        nullptr },
    { "AFifoInItsPlace",
        [](ForeignStoreCase&, const QString& root) {
            return makeFifo(root + u"/config/Velmarun.ini"_s) ? QString() : QStringLiteral("no FIFOs here");
        },
        nullptr },
    { "ALinkToAFifoThatFeedsWithoutEnd",
        [](ForeignStoreCase& test, const QString& root) {
            if (!makeFifo(root + u"/pipes/feed"_s)
                || !makeLink(u"../pipes/feed"_s, root + u"/config/Velmarun.ini"_s))
                return QStringLiteral("no FIFOs or links here");
            test.feed(root + u"/pipes/feed"_s);
            return QString();
        },
        nullptr },
    { "ALinkChain",
        [](ForeignStoreCase&, const QString& root) {
            writeBytes(root + u"/dotfiles/real.ini"_s, "[Startup]\nGame=3\n");
            return makeLink(u"../dotfiles/real.ini"_s, root + u"/config/mid.ini"_s)
                    && makeLink(u"mid.ini"_s, root + u"/config/Velmarun.ini"_s)
                ? QString()
                : QStringLiteral("no links here");
        },
        "3", "dotfiles/real.ini" },
    { "ALinkToNothing",
        [](ForeignStoreCase&, const QString& root) {
            return makeLink(root + u"/dotfiles/new.ini"_s, root + u"/config/Velmarun.ini"_s)
                ? QString()
                : QStringLiteral("no links here");
        },
        nullptr, "dotfiles/new.ini" },
    { "ALinkLoop",
        [](ForeignStoreCase&, const QString& root) {
            return makeLink(u"a.ini"_s, root + u"/config/Velmarun.ini"_s)
                    && makeLink(u"Velmarun.ini"_s, root + u"/config/a.ini"_s)
                ? QString()
                : QStringLiteral("no links here");
        },
        nullptr },
    { "AStoreOf17MiB",
        [](ForeignStoreCase&, const QString& root) {
            // Well formed but for its size: one key and a comment line of 17 MiB.
            writeBytes(
                root + u"/config/Velmarun.ini"_s, "[Startup]\nGame=3\n;" + QByteArray(17 << 20, 'x') + "\n");
            return QString();
        },
        nullptr, "config/Velmarun.ini", "config/Velmarun.ini.bad" },
};

TEST_P(ForeignStoreCase, IsReadWithoutBlockingAndReplacedOnlyWhenItIsARegularFile)
{
    const ForeignStore& foreign = GetParam();
    const QString skip = foreign.make(*this, root());
    if (!skip.isEmpty())
        GTEST_SKIP() << skip.toStdString();
    const QMap<QString, QString> before = snapshot(root());

    QString game;
    ASSERT_TRUE(returnsInTime([&] { game = SettingsStore(store()).read(u"GAME"_s, kAbsent); }, 30s,
        [&] { openEveryFifoForWriting(root()); }))
        << "the read blocked";
    EXPECT_EQ(game, foreign.readGame ? QString::fromLatin1(foreign.readGame) : kAbsent);
    if (m_feeder) {
        EXPECT_LE(m_feeder->fed(), 16 << 20) << "the read went on past any sane store";
    }

    bool saved = false;
    ASSERT_TRUE(returnsInTime(
        [&] {
            saved = bool(SettingsStore(store()).write({ { u"Game"_s, u"5"_s } }));
        },
        30s, [&] { openEveryFifoForWriting(root()); }))
        << "the save blocked";
    QMap<QString, QString> after = snapshot(root());

    if (!foreign.written) {
        EXPECT_FALSE(saved);
        EXPECT_EQ(after, before) << "a refused save changed the files around the store";
        return;
    }
    ASSERT_TRUE(saved);
    const QString written = QString::fromLatin1(foreign.written);
    EXPECT_EQ(storedSection(root() + u'/' + written).value(u"Game"_s), u"5"_s);
    EXPECT_EQ(SettingsStore(store()).read(u"GAME"_s, kAbsent), u"5"_s);
    if (foreign.keptAs) {
        EXPECT_EQ(after.take(QString::fromLatin1(foreign.keptAs)), before.value(written))
            << "the old store was not kept";
    }
    after.remove(written);
    QMap<QString, QString> others = before;
    others.remove(written);
    EXPECT_EQ(after, others) << "the save changed more than the file at the end of the links";
}

INSTANTIATE_TEST_SUITE_P(Store, ForeignStoreCase, ::testing::ValuesIn(kForeignStores),
    [](const ::testing::TestParamInfo<ForeignStore>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quarn::settings
#endif
