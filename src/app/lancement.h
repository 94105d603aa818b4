#pragma once

#include <functional>

class Principale;

// The program's run, from the command line to the end of its event loop: the window shown,
// the recovery files of an earlier run offered, SIGTERM and SIGINT kept for the loop. `pret`,
// when given, acts on the shown window before the loop starts.
int lancer(int argc, char *argv[], const std::function<void(Principale &)> &pret = {});
