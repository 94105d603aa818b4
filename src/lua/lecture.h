#pragma once

#include <QString>
#include <QStringList>

// The condition made of `termes` (each as it goes into the condition) joined in order by
// `operateurs` (one fewer, each "and" or "or" with any blanks), with the parentheses that
// Lua's precedence implies: `and` binds tighter than `or`, so each run of `and` between two
// `or` is put in parentheses. The `and` inside a term counts as well. Nothing else of the
// text changes.
[[nodiscard]] QString groupementLua(const QStringList &termes, const QStringList &operateurs);

// "Lua lit : " and the grouped condition, when it differs from the condition as written
// (the condition mixes `and` and `or`); an empty string otherwise.
[[nodiscard]] QString texteLectureLua(const QStringList &termes, const QStringList &operateurs);
