// A stand-in for quarn.exe on Windows: records how it was started in files beside itself,
// then ends. args.txt holds each argument as the C runtime split the command line, in
// UTF-8, each followed by a NUL; commandline.txt the command line as the system gave it
// (GetCommandLineW), in UTF-8; cwd.txt the working folder; show.txt the show state the
// starter asked for ("2" is SW_SHOWMINIMIZED, "none" when it asked for none). When the
// variable QUARN_PROBE_HANDLE names a handle value, handle.txt says whether this process
// has that handle as a signalled event ("inherited") or not ("absent"). args.txt is
// written last, under a temporary name renamed into place, so a reader that sees it sees
// the whole record. When QUARN_ENGINE_STATUS names a number, it also writes a line to its
// standard output and one to its standard error and ends with that status.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size
        = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

bool writeFile(const std::wstring& path, const std::string& bytes)
{
    const HANDLE file
        = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok
        = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
    CloseHandle(file);
    return ok;
}

std::wstring folderOfThisProgram()
{
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), DWORD(path.size())));
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring here = folderOfThisProgram();

    std::wstring cwd(32768, L'\0');
    cwd.resize(GetCurrentDirectoryW(DWORD(cwd.size()), cwd.data()));

    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    const std::string show
        = (startup.dwFlags & STARTF_USESHOWWINDOW) ? std::to_string(startup.wShowWindow) : "none";

    std::string handle;
    wchar_t probe[32] {};
    if (GetEnvironmentVariableW(L"QUARN_PROBE_HANDLE", probe, 32) > 0) {
        const auto value = reinterpret_cast<HANDLE>(std::wcstoull(probe, nullptr, 10));
        DWORD flags = 0;
        handle = GetHandleInformation(value, &flags) && WaitForSingleObject(value, 0) == WAIT_OBJECT_0
            ? "inherited"
            : "absent";
    }

    std::string arguments;
    for (int i = 1; i < argc; ++i) {
        arguments += utf8(argv[i]);
        arguments += '\0';
    }
    if (!writeFile(here + L"cwd.txt", utf8(cwd)) || !writeFile(here + L"show.txt", show)
        || !writeFile(here + L"commandline.txt", utf8(GetCommandLineW()))
        || (!handle.empty() && !writeFile(here + L"handle.txt", handle))
        || !writeFile(here + L"args.tmp", arguments)
        || !MoveFileExW(
            (here + L"args.tmp").c_str(), (here + L"args.txt").c_str(), MOVEFILE_REPLACE_EXISTING))
        return 1;
    wchar_t status[32] {};
    if (GetEnvironmentVariableW(L"QUARN_ENGINE_STATUS", status, 32) > 0) {
        std::fputs("engine says hello\n", stdout);
        std::fflush(stdout);
        std::fputs("engine complains\n", stderr);
        std::fflush(stderr);
        return int(std::wcstol(status, nullptr, 10));
    }
    return 0;
}
