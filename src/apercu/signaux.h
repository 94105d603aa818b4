#pragma once

// SIGTERM and SIGINT write every window's recovery file and end the event loop as if it had
// returned, with status 0: the handler only hands the signal to the loop. A second one while
// the first is handled ends the program at once, as the system would. Nothing elsewhere than
// on POSIX systems.
void arreterSurSignal();
