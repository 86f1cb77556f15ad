#include "platform/processes/processes.h"

#include "platform/processes/application_thread.h"
#include "platform/processes/output_log.h"
#include "platform/processes/start_failure_windows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QWinEventNotifier>

#include <qt_windows.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quarn::platform {

namespace {

std::wstring wide(const QString& text) { return text.toStdWString(); }

// The system's own words for an error number, as FormatMessageW gives them, with the
// program's path for the first insert ("%1 is not a valid Win32 application."). A message
// may name up to 99 inserts; the others are left empty, so none is read from nowhere.
QString reasonFor(DWORD error, const std::wstring& program)
{
    constexpr std::size_t kInserts = 99;
    static const wchar_t empty[] = L"";
    std::array<DWORD_PTR, kInserts> inserts {};
    inserts.fill(reinterpret_cast<DWORD_PTR>(empty));
    inserts[0] = reinterpret_cast<DWORD_PTR>(program.c_str());
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ARGUMENT_ARRAY, nullptr,
        error, 0, reinterpret_cast<wchar_t*>(&text), 0, reinterpret_cast<va_list*>(inserts.data()));
    QString reason = length ? QString::fromWCharArray(text, int(length)).trimmed() : QString();
    LocalFree(text);
    if (reason.isEmpty())
        reason = QStringLiteral("Error %1.").arg(error);
    return reason;
}

// The full path of a program named relative to the current folder: the program is named to
// the system by that path alone, so no other folder (the launcher's own, PATH) is searched.
std::optional<std::wstring> fullPathOf(const QString& program)
{
    const std::wstring name = wide(QDir::toNativeSeparators(program));
    DWORD size = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return std::nullopt;
    std::wstring path(size, L'\0');
    size = GetFullPathNameW(name.c_str(), size, path.data(), nullptr);
    if (size == 0 || size >= path.size())
        return std::nullopt;
    path.resize(size);
    return path;
}

// The folder a program starts in, in full: the one it is given, else the launcher's current
// folder, which it inherits.
std::wstring startFolderOf(const std::wstring& folder)
{
    const auto ask = [&folder](DWORD size, wchar_t* buffer) {
        return folder.empty() ? GetCurrentDirectoryW(size, buffer)
                              : GetFullPathNameW(folder.c_str(), size, buffer, nullptr);
    };
    DWORD size = ask(0, nullptr);
    if (size == 0)
        return folder;
    std::wstring path(size, L'\0');
    size = ask(size, path.data());
    if (size == 0 || size >= path.size())
        return folder;
    path.resize(size);
    return path;
}

// A reason that is the length of a path names the path too: the system's words alone do not
// say which of the names was too long.
QString namingPath(const QString& reason, const std::wstring& path)
{
    return reason + u'\n' + QString::fromStdWString(path);
}

// The output file opened for a start: appended to, and shared so that a later start may
// rename it while the program still writes to it.
HANDLE openOutput(const QString& path, DWORD access)
{
    SECURITY_ATTRIBUTES security { sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE };
    const std::wstring name = wide(QDir::toNativeSeparators(path));
    return CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        &security, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Inheritable copies of the launcher's standard handles, the only handles the program gets;
// a handle the launcher does not have stays empty. With an output file, output and error
// are that file instead.
class StandardHandles final {
public:
    explicit StandardHandles(HANDLE output)
    {
        const std::array<DWORD, 3> which { STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE };
        for (std::size_t i = 0; i < which.size(); ++i) {
            const HANDLE own = i > 0 && output != INVALID_HANDLE_VALUE ? output : GetStdHandle(which[i]);
            if (own == nullptr || own == INVALID_HANDLE_VALUE)
                continue;
            HANDLE copy = nullptr;
            if (DuplicateHandle(
                    GetCurrentProcess(), own, GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS)) {
                m_handles[i] = copy;
                m_inherited.push_back(copy);
            }
        }
    }
    ~StandardHandles()
    {
        for (const HANDLE handle : m_inherited)
            CloseHandle(handle);
    }
    StandardHandles(const StandardHandles&) = delete;
    StandardHandles& operator=(const StandardHandles&) = delete;

    bool any() const { return !m_inherited.empty(); }
    HANDLE operator[](std::size_t i) const { return m_handles[i]; }
    std::vector<HANDLE>& inherited() { return m_inherited; }

private:
    std::array<HANDLE, 3> m_handles { nullptr, nullptr, nullptr };
    std::vector<HANDLE> m_inherited;
};

struct AttributeListDeleter {
    void operator()(LPPROC_THREAD_ATTRIBUTE_LIST list) const
    {
        DeleteProcThreadAttributeList(list);
        std::free(list);
    }
};
using AttributeList = std::unique_ptr<_PROC_THREAD_ATTRIBUTE_LIST, AttributeListDeleter>;

// An attribute list that lets the program inherit these handles and no other.
AttributeList inheritingOnly(std::vector<HANDLE>& handles)
{
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    auto* list = static_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(std::malloc(size));
    if (!list)
        return nullptr;
    if (!InitializeProcThreadAttributeList(list, 1, 0, &size)) {
        std::free(list);
        return nullptr;
    }
    AttributeList owned(list);
    if (!UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles.data(),
            handles.size() * sizeof(HANDLE), nullptr, nullptr))
        return nullptr;
    return owned;
}

constexpr qint64 kWatchedOutputBytes = qint64(64) * 1024;

// Up to the last kWatchedOutputBytes of the file open as reader, from offset on.
QByteArray outputAfter(HANDLE reader, qint64 offset)
{
    LARGE_INTEGER size {};
    if (reader == INVALID_HANDLE_VALUE || !GetFileSizeEx(reader, &size) || size.QuadPart <= offset)
        return {};
    const qint64 from = std::max<qint64>(offset, size.QuadPart - kWatchedOutputBytes);
    LARGE_INTEGER at {};
    at.QuadPart = from;
    if (!SetFilePointerEx(reader, at, nullptr, FILE_BEGIN))
        return {};
    QByteArray bytes(qsizetype(size.QuadPart - from), '\0');
    DWORD got = 0;
    if (!ReadFile(reader, bytes.data(), DWORD(bytes.size()), &got, nullptr))
        got = 0;
    bytes.resize(qsizetype(got));
    return bytes;
}

// Waits, on the event loop, for the end of one started program.
class EndWatch final : public QObject {
public:
    // clock runs from the start. The handle stays signalled once the program has ended, so
    // an end before the watch is set up is still seen.
    EndWatch(HANDLE process, HANDLE reader, qint64 outputStart, QElapsedTimer clock,
        std::chrono::milliseconds window, std::function<void(const ProgramEnd&)> ended)
        : m_process(process)
        , m_reader(reader)
        , m_outputStart(outputStart)
        , m_window(window)
        , m_ended(std::move(ended))
        , m_clock(clock)
    {
        auto* notifier = new QWinEventNotifier(process, this);
        connect(notifier, &QWinEventNotifier::activated, this, [this, notifier] {
            notifier->setEnabled(false);
            DWORD code = 0;
            const bool report
                = m_clock.elapsed() <= m_window.count() && m_ended && GetExitCodeProcess(m_process, &code);
            ProgramEnd end;
            end.number = int(code);
            end.output = report ? outputAfter(m_reader, m_outputStart) : QByteArray();
            // The report may show a modal box, whose event loop may delete the watch:
            // nothing of it is used once the report runs.
            std::function<void(const ProgramEnd&)> ended = std::move(m_ended);
            deleteLater();
            if (report)
                ended(end);
        });
    }
    ~EndWatch() override
    {
        CloseHandle(m_process);
        if (m_reader != INVALID_HANDLE_VALUE)
            CloseHandle(m_reader);
    }
    EndWatch(const EndWatch&) = delete;
    EndWatch& operator=(const EndWatch&) = delete;

private:
    HANDLE m_process;
    HANDLE m_reader;
    qint64 m_outputStart;
    std::chrono::milliseconds m_window;
    std::function<void(const ProgramEnd&)> m_ended;
    QElapsedTimer m_clock;
};

class LocalProcesses final : public Processes {
public:
    StartResult startDetached(const ProgramStart& start) override { return startProgram(start, nullptr); }

    StartResult startWatched(const ProgramStart& start, std::chrono::milliseconds window,
        std::function<void(const ProgramEnd&)> ended) override
    {
        HANDLE reader = INVALID_HANDLE_VALUE;
        qint64 outputStart = 0;
        HANDLE process = nullptr;
        QElapsedTimer clock;
        clock.start();
        OutputBegun begun;
        const StartResult result = startProgram(start, &process, &reader, &outputStart, &begun);
        if (result.started)
            onApplicationThread([process, reader, outputStart, clock, window,
                                    ended = namingOutput(start, begun, std::move(ended))] {
                new EndWatch(process, reader, outputStart, clock, window, ended);
            });
        else if (reader != INVALID_HANDLE_VALUE)
            CloseHandle(reader);
        return result;
    }

private:
    // process, when given, receives the program's handle, reader a handle that reads its
    // output file from outputStart on, and begun whether that file was made.
    static StartResult startProgram(const ProgramStart& start, HANDLE* process, HANDLE* reader = nullptr,
        qint64* outputStart = nullptr, OutputBegun* begun = nullptr)
    {
        const std::optional<std::wstring> program = fullPathOf(start.program);
        if (!program)
            return { false, reasonFor(GetLastError(), wide(QDir::toNativeSeparators(start.program))) };
        // The system may write into the command line it is given, so it gets a copy.
        std::wstring commandLine = wide(start.commandLine);
        const std::wstring folder = wide(QDir::toNativeSeparators(start.workingFolder));
        const std::wstring startFolder = startFolderOf(folder);
        const std::size_t folderLength = startFolder.size();
        if (const DWORD error = startFolderFailure(folderLength); error != ERROR_SUCCESS)
            return { false, namingPath(reasonFor(error, *program), startFolder) };

        STARTUPINFOEXW startup {};
        startup.StartupInfo.cb = sizeof startup;
        startup.StartupInfo.dwFlags = STARTF_USESHOWWINDOW;
        startup.StartupInfo.wShowWindow = SW_SHOWMINIMIZED;
        // Only the standard handles are inherited, through a list of exactly those: a
        // handle the launcher was given as inheritable stays the launcher's.
        HANDLE output = INVALID_HANDLE_VALUE;
        OutputBegun made = prepareOutputOf(start);
        if (made) {
            output = openOutput(start.outputFile, FILE_APPEND_DATA);
            if (output == INVALID_HANDLE_VALUE)
                made = { false, reasonFor(GetLastError(), wide(QDir::toNativeSeparators(start.outputFile))),
                    made.start };
            if (reader) {
                *reader = openOutput(start.outputFile, GENERIC_READ);
                LARGE_INTEGER size {};
                if (*reader != INVALID_HANDLE_VALUE && GetFileSizeEx(*reader, &size))
                    *outputStart = size.QuadPart;
            }
        }
        if (begun)
            *begun = made;
        StandardHandles handles(output);
        if (output != INVALID_HANDLE_VALUE)
            CloseHandle(output);
        AttributeList attributes;
        if (handles.any()) {
            attributes = inheritingOnly(handles.inherited());
            if (!attributes)
                return { false, reasonFor(GetLastError(), *program) };
            startup.lpAttributeList = attributes.get();
            startup.StartupInfo.dwFlags |= STARTF_USESTDHANDLES;
            startup.StartupInfo.hStdInput = handles[0];
            startup.StartupInfo.hStdOutput = handles[1];
            startup.StartupInfo.hStdError = handles[2];
        }
        // As a program started from the desktop: a console program gets no console window.
        DWORD flags = GetConsoleWindow() ? 0 : CREATE_NO_WINDOW;
        if (attributes)
            flags |= EXTENDED_STARTUPINFO_PRESENT;

        PROCESS_INFORMATION started {};
        if (!CreateProcessW(program->c_str(), commandLine.data(), nullptr, nullptr, attributes ? TRUE : FALSE,
                flags, nullptr, folder.empty() ? nullptr : folder.c_str(), &startup.StartupInfo, &started)) {
            const DWORD error = GetLastError();
            const DWORD reported = startFailure(error, program->size(), folderLength);
            if (reported == error)
                return { false, reasonFor(error, *program) };
            return { false,
                namingPath(reasonFor(reported, *program),
                    program->size() > kLongestProgramPath ? *program : startFolder) };
        }
        CloseHandle(started.hThread);
        if (process)
            *process = started.hProcess;
        else
            CloseHandle(started.hProcess);
        return { true, {} };
    }
};

} // namespace

// A program that the system ends for a fault leaves an exception code as its status, which
// reads best as the system writes it.
QString endInWords(const ProgramEnd& end)
{
    const auto code = quint32(end.number);
    if (code >= 0xC0000000U)
        return QStringLiteral("ended with status 0x%1").arg(QString::number(code, 16).toUpper());
    return QStringLiteral("ended with status %1").arg(code);
}

Processes& localProcesses()
{
    static LocalProcesses processes;
    return processes;
}

} // namespace quarn::platform
