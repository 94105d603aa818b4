#pragma once

#include <QStringView>

#include <vector>

// What the reader needs to know of one line of a Lua text, lines ending at each line feed.
struct LigneLua {
    // The line starts a statement: outside any string or comment, with no bracket open, after
    // a token a statement may end with, and the next token may start one (or the text ends).
    bool debutInstruction = false;
    // Blocks open where the line starts (if, while, for, do, repeat, function).
    int profondeur = 0;
    // When the line's first token opens a block, the line of the token that closes it; -1
    // otherwise.
    qsizetype finBloc = -1;
};

// One element per line of `texte`, read as Lua 5.1 reads it. From a lexical error on, lines
// start nothing and no block closes: such a text does not load.
[[nodiscard]] std::vector<LigneLua> analyserLua(QStringView texte);

// Whether the first token of `texte` cannot continue a statement before it: a name, a keyword
// that starts a statement or ends a block, or nothing. A "(" would call what comes before it.
[[nodiscard]] bool commenceInstruction(QStringView texte);

// Whether `texte` holds a `return` or `break` of the block around it: nothing may follow it in
// that block.
[[nodiscard]] bool termineSonBloc(QStringView texte);
