#pragma once

#include "platform/deferred.h"

#include <QString>

#include <chrono>
#include <optional>
#include <utility>

namespace quarn::ui {

// How long the window waits for a folder to answer. A folder on a share that does not
// answer (a server that is off, a hung mount) counts as one that cannot be read once this
// has passed, and the window goes on without it.
inline constexpr std::chrono::seconds kFolderReadBound { 3 };

// The bound in force: kFolderReadBound, unless a test program has changed it. The widget
// tests raise it, so that on a crowded machine or under an emulator a fake folder that does
// answer is never taken for one that does not; the tests of folders that do not answer set
// it back.
std::chrono::milliseconds folderReadBound();
void setFolderReadBound(std::chrono::milliseconds bound);

// One read of a folder on a thread of its own, which may be started ahead of its use so
// that several folders are read side by side: the use of the same folder takes that read,
// a use of any other folder starts its own. Either way the use waits no longer than
// kFolderReadBound from the read's start.
template <class T> class FolderRead final {
public:
    // A read of the same folder already under way is kept.
    template <class Work> void startAhead(const QString& folder, Work work)
    {
        if (m_read.isStarted() && m_folder == folder)
            return;
        m_folder = folder;
        m_read = platform::Deferred<T>::start(std::move(work));
    }

    // The read's result; nullopt when it failed or did not finish in time.
    template <class Work> std::optional<T> result(const QString& folder, Work work)
    {
        if (!m_read.isStarted() || m_folder != folder)
            m_read = platform::Deferred<T>::start(std::move(work));
        m_folder.clear();
        return m_read.wait(folderReadBound());
    }

private:
    QString m_folder;
    platform::Deferred<T> m_read;
};

} // namespace quarn::ui
