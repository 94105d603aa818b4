#pragma once

class QWidget;

// Readies `fenetre`, a maximised window not yet shown, so that its first frame is the one it
// settles to, and cheaply: its native window is created at its maximised size, so that Qt lays
// it out once at that size rather than first at its default size; until that frame is out,
// Qt's global thread pool takes a single thread and Qt looks for no plugin, then both are as
// they were.
void preparerOuverture(QWidget &fenetre);
