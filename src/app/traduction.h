#pragma once

class QString;

// Installs Qt's own French texts (standard buttons, dialogs, context menus) from `dossier`,
// whatever the system's language: the whole interface is French. Without the file nothing
// changes and those texts stay in English. Returns whether the texts were installed.
bool traduireQt(const QString &dossier);

// The same from the folder where Qt keeps its translations.
bool traduireQt();
