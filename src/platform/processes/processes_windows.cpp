#include "platform/processes/processes.h"

#include <QDir>

#include <qt_windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quarn::platform {

namespace {

std::wstring wide(const QString& text) { return text.toStdWString(); }

// The system's own words for an error number, as FormatMessageW gives them.
QString reasonFor(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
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

// Inheritable copies of the launcher's standard handles, the only handles the program gets;
// a handle the launcher does not have stays empty.
class StandardHandles final {
public:
    StandardHandles()
    {
        const std::array<DWORD, 3> which { STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE };
        for (std::size_t i = 0; i < which.size(); ++i) {
            const HANDLE own = GetStdHandle(which[i]);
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

class LocalProcesses final : public Processes {
public:
    StartResult startDetached(const ProgramStart& start) override
    {
        const std::optional<std::wstring> program = fullPathOf(start.program);
        if (!program)
            return { false, reasonFor(GetLastError()) };
        // The system may write into the command line it is given, so it gets a copy.
        std::wstring commandLine = wide(start.commandLine);
        const std::wstring folder = wide(QDir::toNativeSeparators(start.workingFolder));

        STARTUPINFOEXW startup {};
        startup.StartupInfo.cb = sizeof startup;
        startup.StartupInfo.dwFlags = STARTF_USESHOWWINDOW;
        startup.StartupInfo.wShowWindow = SW_SHOWMINIMIZED;
        // Only the standard handles are inherited, through a list of exactly those: a
        // handle the launcher was given as inheritable stays the launcher's.
        StandardHandles handles;
        AttributeList attributes;
        if (handles.any()) {
            attributes = inheritingOnly(handles.inherited());
            if (!attributes)
                return { false, reasonFor(GetLastError()) };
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

        PROCESS_INFORMATION process {};
        if (!CreateProcessW(program->c_str(), commandLine.data(), nullptr, nullptr, attributes ? TRUE : FALSE,
                flags, nullptr, folder.empty() ? nullptr : folder.c_str(), &startup.StartupInfo, &process))
            return { false, reasonFor(GetLastError()) };
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return { true, {} };
    }
};

} // namespace

Processes& localProcesses()
{
    static LocalProcesses processes;
    return processes;
}

} // namespace quarn::platform
