// A folder that does not answer, for the end-to-end tests: a FUSE file system whose one
// folder, the mount point, holds "late.wad" and "late.deh", but whose directory read and
// name lookups each take SECONDS (default 30) to answer, like a network share whose server
// has gone away. Its attributes and those of the volume answer at once, as a mount's do,
// unless "hung" is given: then they take as long, like a volume whose server is gone for
// good, where even a look at the mount point or the volume's size waits.
//
//   slow_folder_fs MOUNT_POINT [SECONDS [hung]]
//
// A waiting request that the kernel interrupts (its caller got a fatal signal) is answered
// with EINTR at once, as the kernel's own network file systems let a killed process go.
// Prints "mounted" once the folder is in place; SIGTERM or SIGINT unmounts it and ends.

#define FUSE_USE_VERSION 34
#include <fuse_lowlevel.h>

#include <sys/stat.h>

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

namespace {

std::chrono::seconds g_delay { 30 };
bool g_hung = false;
std::mutex g_mutex;
std::condition_variable g_wake;
bool g_stopping = false;

const char* const kNames[] = { "late.wad", "late.deh" };

struct Wait {
    bool interrupted = false;
};

void interrupted(fuse_req_t, void* data)
{
    const std::lock_guard lock(g_mutex);
    static_cast<Wait*>(data)->interrupted = true;
    g_wake.notify_all();
}

// Waits out the delay; false when the request was interrupted or the file system stops.
bool slowAnswer(fuse_req_t req)
{
    Wait wait;
    fuse_req_interrupt_func(req, interrupted, &wait);
    std::unique_lock lock(g_mutex);
    const bool calm = !g_wake.wait_for(lock, g_delay, [&] { return wait.interrupted || g_stopping; });
    return calm;
}

struct stat attributesOf(fuse_ino_t inode)
{
    struct stat attributes { };
    attributes.st_ino = inode;
    if (inode == FUSE_ROOT_ID) {
        attributes.st_mode = S_IFDIR | 0755;
        attributes.st_nlink = 2;
    } else {
        attributes.st_mode = S_IFREG | 0644;
        attributes.st_nlink = 1;
    }
    return attributes;
}

void getAttributes(fuse_req_t req, fuse_ino_t inode, fuse_file_info*)
{
    if (g_hung && !slowAnswer(req)) {
        fuse_reply_err(req, EINTR);
        return;
    }
    if (inode == FUSE_ROOT_ID || inode == 2 || inode == 3) {
        const struct stat attributes = attributesOf(inode);
        fuse_reply_attr(req, &attributes, 0);
        return;
    }
    fuse_reply_err(req, ENOENT);
}

void lookUp(fuse_req_t req, fuse_ino_t parent, const char* name)
{
    if (!slowAnswer(req)) {
        fuse_reply_err(req, EINTR);
        return;
    }
    for (fuse_ino_t i = 0; i < 2; ++i) {
        if (parent == FUSE_ROOT_ID && std::strcmp(name, kNames[i]) == 0) {
            fuse_entry_param entry {};
            entry.ino = 2 + i;
            entry.attr = attributesOf(entry.ino);
            fuse_reply_entry(req, &entry);
            return;
        }
    }
    fuse_reply_err(req, ENOENT);
}

void openFolder(fuse_req_t req, fuse_ino_t inode, fuse_file_info* info)
{
    if (inode != FUSE_ROOT_ID) {
        fuse_reply_err(req, ENOTDIR);
        return;
    }
    fuse_reply_open(req, info);
}

void readFolder(fuse_req_t req, fuse_ino_t, size_t size, off_t offset, fuse_file_info*)
{
    if (offset == 0 && !slowAnswer(req)) {
        fuse_reply_err(req, EINTR);
        return;
    }
    struct Entry {
        const char* name;
        fuse_ino_t inode;
    };
    const Entry entries[]
        = { { ".", FUSE_ROOT_ID }, { "..", FUSE_ROOT_ID }, { kNames[0], 2 }, { kNames[1], 3 } };
    std::string buffer(size, '\0');
    std::size_t used = 0;
    for (off_t i = offset; i < off_t(std::size(entries)); ++i) {
        const struct stat attributes = attributesOf(entries[i].inode);
        const std::size_t needed
            = fuse_add_direntry(req, buffer.data() + used, size - used, entries[i].name, &attributes, i + 1);
        if (needed > size - used)
            break;
        used += needed;
    }
    fuse_reply_buf(req, buffer.data(), used);
}

void volumeStatus(fuse_req_t req, fuse_ino_t)
{
    if (g_hung && !slowAnswer(req)) {
        fuse_reply_err(req, EINTR);
        return;
    }
    struct statvfs status { };
    status.f_bsize = status.f_frsize = 4096;
    status.f_blocks = 1024;
    status.f_namemax = 255;
    fuse_reply_statfs(req, &status);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 4 || (argc == 4 && std::strcmp(argv[3], "hung") != 0)) {
        std::fprintf(stderr, "usage: slow_folder_fs MOUNT_POINT [SECONDS [hung]]\n");
        return 2;
    }
    if (argc >= 3)
        g_delay = std::chrono::seconds(std::atoi(argv[2]));
    g_hung = argc == 4;

    // The signals go to one thread that stops the file system; the request threads keep them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    char program[] = "slow_folder_fs";
    char* arguments[] = { program, nullptr };
    fuse_args args = FUSE_ARGS_INIT(1, arguments);
    fuse_lowlevel_ops operations {};
    operations.lookup = lookUp;
    operations.getattr = getAttributes;
    operations.opendir = openFolder;
    operations.readdir = readFolder;
    operations.statfs = volumeStatus;
    fuse_session* session = fuse_session_new(&args, &operations, sizeof(operations), nullptr);
    if (!session || fuse_session_mount(session, argv[1]) != 0) {
        std::fprintf(stderr, "slow_folder_fs: cannot mount %s\n", argv[1]);
        return 1;
    }
    std::printf("mounted\n");
    std::fflush(stdout);

    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        {
            const std::lock_guard lock(g_mutex);
            g_stopping = true;
            g_wake.notify_all();
        }
        fuse_session_exit(session);
        // Unmounting ends the kernel's connection, which wakes the loop's reads.
        fuse_session_unmount(session);
    });
    fuse_loop_config* config = fuse_loop_cfg_create();
    fuse_session_loop_mt(session, config);
    fuse_loop_cfg_destroy(config);
    // Unmounted from outside: the stopper still waits for its signal.
    kill(getpid(), SIGTERM);
    stopper.join();
    fuse_session_destroy(session);
    return 0;
}
