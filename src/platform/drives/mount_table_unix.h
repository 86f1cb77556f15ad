#pragma once

#include <QByteArrayView>
#include <QString>

#include <mutex>
#include <vector>

namespace quarn::platform {

// One line of the system's mount table.
struct Mount {
    QString mountPoint;
    QString type;

    friend bool operator==(const Mount&, const Mount&) = default;
};

// The mounts of a text in the form of /proc/self/mountinfo, in its order; lines that do not
// have that form are skipped.
std::vector<Mount> parseMountInfo(QByteArrayView text);

// Whether the mount is a volume a user would pick as a place for game files: a real file
// system, a removable medium or a network share, not one of the kernel's or the service
// manager's own mounts. Told from the mount table alone, without asking the volume.
bool isUserVolume(const Mount& mount);

// The mount point of the mount that holds folder: the longest mount point that folder lies
// in; "" when none does.
QString mountPointHolding(const std::vector<Mount>& mounts, const QString& folder);

// The process's mount table, read when first asked for and again only after something was
// mounted or unmounted: the kernel marks the open table when that happens. Never asks any
// of the volumes themselves, so a volume that does not answer costs nothing here.
class MountTable final {
public:
    explicit MountTable(QString path = QStringLiteral("/proc/self/mountinfo"));
    ~MountTable();
    MountTable(const MountTable&) = delete;
    MountTable& operator=(const MountTable&) = delete;

    std::vector<Mount> mounts();
    // How often the table has been read, for the tests.
    int reads() const;

private:
    bool changed() const;
    void read();

    const QString m_path;
    mutable std::mutex m_mutex;
    int m_descriptor = -1;
    std::vector<Mount> m_mounts;
    int m_reads = 0;
};

} // namespace quarn::platform
