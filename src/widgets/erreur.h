#pragma once

class QString;
class QWidget;

// The Error box over `parent`: the action that called it ends there.
void afficherErreur(QWidget *parent, const QString &texte);
