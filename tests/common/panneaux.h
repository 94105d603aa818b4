#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class Principale;
class QPushButton;
class QPlainTextEdit;

// The script's panels of a shown window, as the user reaches them. An empty new script has no
// view and no button that works on a script: the panel makes them when there is a script to
// show, in a tab brought forward.

// Brings the tab forward when it is behind: a tab behind shows nothing of the script, and
// catches up, making the parts of its panel it has not made yet, when it comes forward.
void amenerDevant(const Principale &f, const char *onglet);

// The script's view on that tab, the tab brought forward.
QPlainTextEdit *vue(const Principale &f, const char *onglet = "Graphique");

// A button of the script's panel on that tab, looked for with the tab forward when it was
// not made yet.
QPushButton *bouton(const Principale &f, const char *nom, const char *onglet = "Graphique");

// Whether one of the panel's widgets could be seen or clicked now.
bool aLEcran(const Principale &f, const char *nom, const char *onglet = "Graphique");

QByteArray lire(const QString &chemin);
bool ecrire(const QString &chemin, const QByteArray &octets);

// The selected entry's first line, as the view marks it.
QString ligneChoisie(QPlainTextEdit *v);

// Clicks the start of line `ligne` of the view.
void cliquerLigne(QPlainTextEdit *v, int ligne);

bool montrer(Principale &f);

// How many modal windows `action` opens (each is closed).
int dialoguesPendant(const std::function<void()> &action);
