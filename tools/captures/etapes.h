#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// One line of the steps file, cut into words.
struct Etape {
    int ligne = 0;
    QStringList mots;
};

// Ends the run with the message on the error output and exit code 1.
[[noreturn]] void echouer(const QString &message);

// The steps of a file, or of standard input for "-"; a file that does not read ends the run.
[[nodiscard]] std::vector<Etape> lireEtapes(const QString &chemin);

// A text between double quotes, its line feeds written \n, for messages.
[[nodiscard]] QString montrer(QString texte);
