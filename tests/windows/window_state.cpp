// Reads what a shown window offers to input as Windows keeps it, for the tests under Wine:
//   window_state.exe TITLE
// finds the visible top-level window TITLE and prints "name=value" lines: whether it is
// the foreground window (the one keys go to), and whether a part of it still waits to be
// painted; then one line for each of its controls, its pages' among them:
//   control shown=1 enabled=1 return=1 class=Button id=1 text=Install
// shown and enabled as Windows has them, return=1 for the button that Return presses (the
// focused push button, else the dialog's default one), and the text as the user reads it,
// without the marks of the access keys. Ends with 1 when no such window is shown.

#include "shown_window.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::wstring classOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

bool isPushButton(HWND window)
{
    if (classOf(window) != L"Button")
        return false;
    const LONG_PTR type = GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// A control's text as it reads on the screen: "&Next >" is "Next >", "&&" one "&". Asked
// for with WM_GETTEXT, as the text of another program's box is not kept where
// GetWindowText looks; a program that does not answer within a second gives none.
std::wstring shownText(HWND window)
{
    wchar_t text[512] = {};
    DWORD_PTR length = 0;
    SendMessageTimeoutW(
        window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 1000, &length);
    text[511] = L'\0';
    std::wstring shown;
    for (const wchar_t* at = text; *at; ++at) {
        if (*at == L'&' && *++at == L'\0')
            break;
        shown += *at == L'\r' || *at == L'\n' ? L' ' : *at;
    }
    return shown;
}

BOOL CALLBACK collect(HWND window, LPARAM data)
{
    reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fwprintf(stderr, L"usage: window_state.exe TITLE\n");
        return 2;
    }
    const HWND window = shownWindow(argv[1]);
    if (!window)
        return 1;
    GUITHREADINFO thread {};
    thread.cbSize = sizeof(thread);
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
    std::printf("foreground=%d\n", GetForegroundWindow() == window ? 1 : 0);
    std::printf("unpainted=%d\n", GetUpdateRect(window, nullptr, FALSE) ? 1 : 0);

    // Return goes to the focused push button, else to the default button of the dialog.
    HWND pressed = thread.hwndFocus && IsChild(window, thread.hwndFocus) && isPushButton(thread.hwndFocus)
        ? thread.hwndFocus
        : nullptr;
    if (!pressed) {
        const LRESULT found = SendMessageW(window, DM_GETDEFID, 0, 0);
        if (HIWORD(found) == DC_HASDEFID)
            pressed = GetDlgItem(window, LOWORD(found));
    }
    std::vector<HWND> controls;
    EnumChildWindows(window, collect, reinterpret_cast<LPARAM>(&controls));
    for (const HWND control : controls) {
        std::printf("control shown=%d enabled=%d return=%d class=%ls id=%d text=%ls\n",
            IsWindowVisible(control) ? 1 : 0, IsWindowEnabled(control) ? 1 : 0, control == pressed ? 1 : 0,
            classOf(control).c_str(), GetDlgCtrlID(control), shownText(control).c_str());
    }
    return 0;
}
