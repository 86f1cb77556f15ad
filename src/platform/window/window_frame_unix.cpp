/*
 * Takes resizing out of a window's frame by reading the _MOTIF_WM_HINTS property, clearing two
 * bits and writing it back, so the other hints stay as they were. Without xcb, an X11 connection
 * or a complete property it changes nothing and gives false. That is why the hints must be on the
 * window before the call.
 */
#include "platform/window/window_frame.h"

#include <QGuiApplication>
#include <QWindow>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#endif

namespace quarn::platform {

#if QT_CONFIG(xcb)
namespace {

// The property's layout: flags, functions, decorations, input mode, status.
constexpr std::uint32_t kFunctionsField = 1;
constexpr std::uint32_t kDecorationsField = 2;
constexpr std::uint32_t kFunctionResize = 1u << 1;
constexpr std::uint32_t kDecorationResizeHandles = 1u << 2;
constexpr std::uint32_t kFieldCount = 5;

// Waits for the server's answer and gives XCB_ATOM_NONE when there is none. The reply belongs to
// the caller, and free accepts null.
xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace
#endif

bool forbidFrameResizing(QWindow& window)
{
#if QT_CONFIG(xcb)
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    const auto id = xcb_window_t(window.winId());
    const xcb_atom_t hints = atomNamed(connection, "_MOTIF_WM_HINTS");
    if (hints == XCB_ATOM_NONE)
        return false;

    // Qt's own hints, with the resize function and handles taken out.
    std::array<std::uint32_t, kFieldCount> fields {};
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, hints, hints, 0, kFieldCount), nullptr);
    bool found = false;
    // The copy below takes five 32-bit fields, 20 bytes, so a shorter property or one of another
    // format must not reach it.
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= int(sizeof fields)) {
        std::memcpy(fields.data(), xcb_get_property_value(reply), sizeof fields);
        found = true;
    }
    std::free(reply);
    if (!found)
        return false;
    // Clears the one bit and keeps the rest: functions of 46 become 44, and decorations of 14
    // become 10 on the next line.
    fields[kFunctionsField] &= ~kFunctionResize;
    fields[kDecorationsField] &= ~kDecorationResizeHandles;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, hints, hints, 32, kFieldCount, fields.data());
    // xcb only queues the change; flushing sends it now, so that it goes out before the window is
    // shown.
    xcb_flush(connection);
    return true;
#else
    Q_UNUSED(window);
    return false;
#endif
}

bool keepOffTaskBar(QWindow&, QWindow*) { return false; }

} // namespace quarn::platform
