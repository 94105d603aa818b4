#pragma once

#include "common/dialogues.h"

#include <QString>
#include <QStringList>

// What a question of the program showed: the unsaved-work prompt, the recovery offer.
struct QuestionLue {
    bool vue = false;
    QString titre;
    QString texte;
    QString precision;
    // Its buttons' texts, sorted.
    QStringList boutons;
    QString boutonParDefaut;
};

// Takes the first message box with the question icon, reads it into `lue` and clicks the
// button `reponse`: only a question, so that an Error box after it goes to its own handler.
[[nodiscard]] Reponse::Traitement question(QuestionLue &lue, const QString &reponse);
