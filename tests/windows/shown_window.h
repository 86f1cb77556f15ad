// Finds a visible top-level window by its title, for the tools that read windows from the
// Windows side under Wine.
#pragma once

#include <windows.h>

#include <cwchar>

namespace shown_window_detail {

struct Search {
    const wchar_t* title;
    HWND found;
};

inline BOOL CALLBACK visit(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<Search*>(data);
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    if (IsWindowVisible(window) && std::wcscmp(title, search->title) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace shown_window_detail

// The first visible top-level window titled TITLE, or none.
inline HWND shownWindow(const wchar_t* title)
{
    shown_window_detail::Search search { title, nullptr };
    EnumWindows(shown_window_detail::visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
