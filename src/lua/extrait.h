#pragma once

#include <QString>

// What a form's "Générer" gives: its snippet, or the text of the Error box when the form is
// refused (the snippet is then empty).
struct Extrait {
    QString code;
    QString erreur;
};
