#pragma once

#include <QString>

#include <cstdint>

// How a keyboard key is known: by the code of its place on the keyboard, in the way of the
// system at hand, or, where the system gives none, by the key it types on a US layout.
enum class CodesClavier { Xkb, Windows };

// The codes of the system the program is built for.
[[nodiscard]] CodesClavier codesDuSysteme();

// The console button (termeTouche()'s index) played by the key at that place: the arrows for
// the directions, then X, Z, S, A, Q and E of a US keyboard for A, B, X, Y, L and R, Return
// for Start and the right Shift for Select; −1 for any other key. `code` 0 means no code was
// given: `cleQt` (a Qt::Key) is then read as the key of a US layout.
[[nodiscard]] int toucheAuClavier(std::uint32_t code, int cleQt, CodesClavier codes);
[[nodiscard]] int toucheAuClavier(std::uint32_t code, int cleQt);

// "flèches : croix, X : A, …": which key plays which button, for the legend beside the screens.
[[nodiscard]] QString legendeClavier();

// The name of the key that plays button `touche`, as the legend writes it.
[[nodiscard]] QString nomToucheClavier(int touche);
