#pragma once

class QString;
struct Extrait;
class QWidget;

// Shows a snippet in its own modal viewer over `parent`.
void montrerCode(QWidget *parent, const QString &code);

// The Error box over `parent`: the action that called it ends there.
void afficherErreur(QWidget *parent, const QString &texte);

// The snippet in the viewer, or the Error box when the form was refused.
void montrerExtrait(QWidget *parent, const Extrait &extrait);
