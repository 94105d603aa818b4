#pragma once

class QString;
class QWidget;

// Shows a snippet in its own modal viewer over `parent`.
void montrerCode(QWidget *parent, const QString &code);

// The Error box over `parent`: the action that called it ends there.
void afficherErreur(QWidget *parent, const QString &texte);
