#pragma once

#include <QString>

#include <optional>

// What Lua 5.1's parser says of a text it refuses: its message, and the line it stopped at,
// from 1.
struct RefusLua {
    QString message;
    int ligne = 0;
};

// Whether Lua 5.1 would load `texte` as a chunk: it is compiled, never run. A byte-order mark
// first belongs to the file, not to the text, and is left out; a text whose first byte is 0x1B,
// the mark of a compiled chunk, is refused, since Lua would load it without parsing it.
[[nodiscard]] std::optional<RefusLua> refusLua(const QString &texte);

// "Lua 5.1 refuse ce texte, ligne 3 : '=' expected near 'x'", for the Error box and the line
// above the screens.
[[nodiscard]] QString texteRefusLua(const RefusLua &refus);
