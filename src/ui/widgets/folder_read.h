#pragma once

#include "util/deferred.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

namespace quarn::ui {

// One read of a folder on a thread of its own, which may be started ahead of its use so
// that several folders are read side by side: the use of the same folder takes that read,
// a use of any other folder starts its own. Either way the use waits no longer than the
// read bound of the services it reads through (their readBound()) from the read's start. A read the use gave
// up on stays here, late, until it is taken or another read replaces it. Each work is a plain function of the
// source it reads through, shared with the thread, and of its own copies of the texts.
template <class T> class FolderRead final {
public:
    // A read of the same folder already under way and not yet waited for is kept.
    template <class Source, class... Parameters, class... Arguments>
    void startAhead(const QString& folder, std::type_identity_t<std::shared_ptr<const Source>> source,
        T (*work)(const Source&, Parameters...), Arguments&&... arguments)
    {
        if (m_read.isStarted() && m_folder == folder && !m_late)
            return;
        start(folder, std::move(source), work, std::forward<Arguments>(arguments)...);
    }

    // The read's result; nullopt when it failed or did not finish in time. A read that did
    // not finish in time is kept as late.
    template <class Source, class... Parameters, class... Arguments>
    std::optional<T> result(const QString& folder, std::type_identity_t<std::shared_ptr<const Source>> source,
        T (*work)(const Source&, Parameters...), Arguments&&... arguments)
    {
        const std::chrono::milliseconds bound = source->readBound();
        if (!m_read.isStarted() || m_folder != folder || m_late)
            start(folder, std::move(source), work, std::forward<Arguments>(arguments)...);
        std::optional<T> value = m_read.wait(bound);
        m_late = m_read.isStarted();
        return value;
    }

    // Starts a read that nobody waits for: it is late from the start.
    template <class Source, class... Parameters, class... Arguments>
    void startLate(const QString& folder, std::type_identity_t<std::shared_ptr<const Source>> source,
        T (*work)(const Source&, Parameters...), Arguments&&... arguments)
    {
        start(folder, std::move(source), work, std::forward<Arguments>(arguments)...);
        m_late = true;
    }

    // Whether a read of folder that was given up or never waited for is still out.
    bool isLate(const QString& folder) const { return m_late && m_read.isStarted() && m_folder == folder; }
    // The folder of the late read.
    QString lateFolder() const { return m_late && m_read.isStarted() ? m_folder : QString(); }
    // The late read's result when it has finished by now (it is then let go).
    std::optional<T> takeLate() { return m_late ? m_read.take() : std::nullopt; }
    // See platform::Deferred::notifyWhenDone.
    template <class Receiver> void notifyWhenDone(Receiver* receiver, void (Receiver::*signal)())
    {
        m_read.notifyWhenDone(receiver, signal);
    }

private:
    template <class Source, class... Parameters, class... Arguments>
    void start(const QString& folder, std::type_identity_t<std::shared_ptr<const Source>> source,
        T (*work)(const Source&, Parameters...), Arguments&&... arguments)
    {
        m_folder = folder;
        m_late = false;
        m_read = platform::Deferred<T>::start(std::move(source), work, std::forward<Arguments>(arguments)...);
    }

    QString m_folder;
    platform::Deferred<T> m_read;
    bool m_late = false;
};

} // namespace quarn::ui
