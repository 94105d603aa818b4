#pragma once

// Whether Qt has a display to open a window on; when it has none, says so in one French line
// on the error output, before Qt would abort with its own message. Reads the options that
// the application object takes (-platform) and the variables Qt reads to pick a platform.
[[nodiscard]] bool affichageDisponible(int argc, char *argv[]);
