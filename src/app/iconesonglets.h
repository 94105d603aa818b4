#pragma once

// Has the application's style make the icons of the tabs' menus (restore, minimise, maximise,
// close) only when a menu first shows them. Every sub-window builds its menu when it is
// created, and Qt reads one of those icons from PNG files with an image reader that first loads
// every image plugin it finds, the SVG one with Qt's SVG module included: all before the first
// frame, for a menu that opens later, if ever. The style stays the one the application chose
// and draws everything as before. Call before the window is built.
void differerIconesDesOnglets();
