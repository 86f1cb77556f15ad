// Reads a shown window's frame as Windows keeps it, for the tests under Wine:
//   window_styles.exe TITLE
// finds the visible top-level window TITLE and prints one "name=value" a line: its resize
// frame, dialog frame, system menu and minimise and maximise boxes, the dialog modal frame,
// the flag that asks for a task bar button, whether it has an owner, whether that owner
// is shown or is the main window "Quarn Launcher", the owner's title, whether the window is
// above its owner in the system's order of windows, and whether it is centred on the
// screen's work area. Ends with 1 when no such window is
// shown. (Its icon is read from the X side: this Wine answers no other process's
// WM_GETICON.)

#include "shown_window.h"

#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fwprintf(stderr, L"usage: window_styles.exe TITLE\n");
        return 2;
    }
    const HWND window = shownWindow(argv[1]);
    if (!window)
        return 1;
    const HWND main = shownWindow(L"Quarn Launcher");
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const LONG_PTR extended = GetWindowLongPtrW(window, GWL_EXSTYLE);
    const HWND owner = GetWindow(window, GW_OWNER);
    std::printf("thickframe=%d\n", (style & WS_THICKFRAME) ? 1 : 0);
    std::printf("dlgframe=%d\n", (style & WS_DLGFRAME) ? 1 : 0);
    std::printf("sysmenu=%d\n", (style & WS_SYSMENU) ? 1 : 0);
    std::printf("minimizebox=%d\n", (style & WS_MINIMIZEBOX) ? 1 : 0);
    std::printf("maximizebox=%d\n", (style & WS_MAXIMIZEBOX) ? 1 : 0);
    std::printf("dlgmodalframe=%d\n", (extended & WS_EX_DLGMODALFRAME) ? 1 : 0);
    std::printf("appwindow=%d\n", (extended & WS_EX_APPWINDOW) ? 1 : 0);
    std::printf("owned=%d\n", owner ? 1 : 0);
    std::printf("owner_shown=%d\n", owner && IsWindowVisible(owner) ? 1 : 0);
    std::printf("owner_is_main=%d\n", owner && owner == main ? 1 : 0);
    wchar_t ownerTitle[256] = {};
    if (owner)
        GetWindowTextW(owner, ownerTitle, 256);
    std::printf("owner_title=%ls\n", ownerTitle);
    // The windows below this one, top to bottom: the owner is among them when it is kept
    // under its owned window.
    bool aboveOwner = false;
    for (HWND below = GetWindow(window, GW_HWNDNEXT); owner && below && !aboveOwner;
         below = GetWindow(below, GW_HWNDNEXT))
        aboveOwner = below == owner;
    std::printf("above_owner=%d\n", aboveOwner ? 1 : 0);
    // Whether its middle is the middle of the screen's work area (the screen less the task
    // bar), to a few pixels of frame.
    RECT area {};
    RECT rect {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    GetWindowRect(window, &rect);
    const long across = (rect.left + rect.right) / 2 - (area.left + area.right) / 2;
    const long down = (rect.top + rect.bottom) / 2 - (area.top + area.bottom) / 2;
    std::printf("centred=%d\n", across * across + down * down <= 20 * 20 ? 1 : 0);
    return 0;
}
