/*
 * Fetches a property in one blocking round trip and copies it into memory of its own, so the
 * result outlives the server's reply. The readers then check type, format and item count before
 * they hand out a value.
 */
#include "Platform/Linux/X11WindowProperty.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace larkspire {

std::optional<X11WindowProperty> X11WindowProperty::read(
    xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, uint32_t maxItems)
{
    if (connection == nullptr || window == 0 || property == 0) {
        return std::nullopt;
    }
    const auto cookie = xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, maxItems);
    xcb_generic_error_t* error = nullptr;
    // The error is collected here so that it does not turn up later in the connection's event
    // queue; a window that has gone ends as a null reply.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, &error);
    std::free(error);
    if (reply == nullptr) {
        return std::nullopt;
    }
    X11WindowProperty result;
    result.type = reply->type;
    result.format = reply->format;
    const int length = xcb_get_property_value_length(reply);
    const auto* value = static_cast<const char*>(xcb_get_property_value(reply));
    // The length is in bytes whatever the format: 8 bytes of format 32 become 2 items. Format 16
    // fills neither container, though type and format are still reported.
    if (reply->type != XCB_ATOM_NONE && length > 0) {
        if (reply->format == 32) {
            result.items.resize(static_cast<size_t>(length) / sizeof(uint32_t));
            std::memcpy(result.items.data(), value, result.items.size() * sizeof(uint32_t));
        } else if (reply->format == 8) {
            result.bytes = QByteArray(value, length);
        }
    }
    std::free(reply);
    // Type 0 means that the window lacks the property. One that exists but is empty is still
    // returned, with no items.
    if (result.type == XCB_ATOM_NONE) {
        return std::nullopt;
    }
    return result;
}

// An id of 0 stands for no window and gives none, as does a list of several windows, unless the
// read was limited to one item.
std::optional<xcb_window_t> X11WindowProperty::singleWindow() const
{
    if (type != XCB_ATOM_WINDOW || format != 32 || items.size() != 1 || items.front() == 0) {
        return std::nullopt;
    }
    return items.front();
}

// Atom 0 is refused because it is what a failed lookup gives, and it must not match a 0 in the
// list.
bool X11WindowProperty::containsAtom(xcb_atom_t atom) const
{
    if (type != XCB_ATOM_ATOM || format != 32 || atom == 0) {
        return false;
    }
    return std::find(items.begin(), items.end(), atom) != items.end();
}

} // namespace larkspire
