#pragma once

#include "etapes.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class Principale;

// A step is done, still waiting for the program, or failed with a message.
struct Issue {
    bool faite = false;
    QString erreur;
    static Issue fait() { return { true, {} }; }
    static Issue attente() { return { false, {} }; }
    static Issue echec(const QString &message) { return { false, message }; }
};

// What a window must still show when a picture is taken: empty when it does.
struct Verification {
    QString sujet;
    QPointer<QWidget> fenetre;
    std::function<QString()> ecart;
};

// Plays the steps one after the other from a timer, so that each dialog's own loop plays the
// steps given while it is open.
class Pilote {
public:
    Pilote(Principale *fenetre, std::vector<Etape> liste, QDir dossierSortie);

    void demarrer() { minuterie.start(); }

private:
    Principale *principale;
    std::vector<Etape> etapes;
    QDir sortie;
    QTimer minuterie;
    std::size_t courante = 0;
    QDeadlineTimer limite;
    // How many times the current step has been played, and the dialog it is closing.
    int passage = 0;
    QPointer<QDialog> aFermer;
    std::vector<Verification> verifications;
    // The last screen grabs of the picture being taken: it is written once two agree.
    std::optional<QImage> grabPrecedent;
    QString mesure;

    // The steps' loop and the checks that last (pilote.cpp).
    QWidget *devant() const;
    void avancer();
    Issue jouer(const QStringList &mots);
    // Shown, exposed and given the focus by the window manager.
    static bool pret(QWidget *fenetre);
    Issue attendre(const QString &classe);
    // A later step on the same subject replaces the earlier check.
    void verifier(const QString &sujet, QWidget *fenetre, std::function<QString()> ecart);
    QString ecarts() const;

    template <class T> T *trouver(const QString &nom, QString &erreur) const
    {
        const QList<T *> trouves = devant()->findChildren<T *>(nom);
        if (trouves.size() != 1) {
            erreur = trouves.isEmpty()
                ? QStringLiteral("aucun widget %1 dans la fenêtre de devant").arg(nom)
                : QStringLiteral("%1 widgets s'appellent %2").arg(trouves.size()).arg(nom);
            return nullptr;
        }
        return trouves.front();
    }

    // The window's own widgets (etapeschamps.cpp).
    Issue onglet(const QString &titre);
    Issue saisir(const QString &nom, const QString &valeur);
    Issue focaliser(const QString &nom);
    Issue touche(const QString &touches);
    Issue cliquer(const QString &nom);
    Issue glisser(const QStringList &mots);
    Issue propriete(const QString &nom, const QString &propriete, const QString &attendue);
    Issue texte(const QString &attendu);

    // The standard dialogs (etapesdialogues.cpp).
    Issue couleur(const QString &rouge, const QString &vert, const QString &bleu);
    Issue dossier(const QString &chemin);
    Issue fichier(const QString &chemin);
    // The file dialog may still be reading a folder and keep itself open: ask again until
    // it has closed.
    Issue fermer(bool accepter);

    // The pictures (capture.cpp).
    static QString difference(const QImage &a, const QImage &b);
    Issue capturer(bool ecran, const QString &nomFichier);
};
