#pragma once

// Qt's own connection to the X server. Using it (rather than a second one) keeps
// our requests ordered with Qt's, so a window Qt has just created is known to
// the server when we change its properties.

#include <xcb/xcb.h>

struct _XDisplay;

namespace larkspire::X11Connection {

// Null when the program does not run on the xcb platform.
xcb_connection_t* qtConnection();
_XDisplay* qtDisplay();
// A connection of its own to the display Qt uses, for events Qt must not see;
// null (with one warning naming `purpose`) when there is none. The caller closes it.
_XDisplay* openPrivateDisplay(const char* purpose);
// The root window of the default screen; 0 without a connection.
xcb_window_t rootWindow();
// The atom of `name`, interned once per process; 0 without a connection.
xcb_atom_t atom(const char* name);

} // namespace larkspire::X11Connection
