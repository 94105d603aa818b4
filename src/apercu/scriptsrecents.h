#pragma once

#include <QString>
#include <QStringList>

// The scripts last opened or saved, kept in the user's settings from one run to the next.

// How many are offered.
constexpr int nombreScriptsRecents = 5;

// The folder the script file dialogs open in when the script has no file: that of the last
// script opened or saved; empty before the first.
[[nodiscard]] QString dossierDernierScript();

// The last scripts opened or saved, the latest first, those that are gone left out.
[[nodiscard]] QStringList scriptsRecents();

// Puts the script at `chemin` first among them.
void retenirScript(const QString &chemin);
