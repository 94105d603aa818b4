/*
 * Runs the steps one at a time from a timer and keeps the checks that outlive them. On each tick
 * avancer plays the current step through jouer, and the Issue that comes back moves to the next
 * step, leaves this one for another try, or ends the run through echouer. The state shared with
 * the steps is passage, zero on a step's first try, and mesure, the detail shown if time runs out.
 * verifier and ecarts manage the list of lasting checks.
 */
#include "pilote.h"

#include "app/fengenerer.h"
#include "app/principale.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWindow>

#include <algorithm>

Pilote::Pilote(Principale *fenetre, std::vector<Etape> liste, QDir dossierSortie)
    : principale(fenetre)
    , etapes(std::move(liste))
    , sortie(std::move(dossierSortie))
{
    // The first step waits for the main window, as every run starts with it.
    etapes.insert(
        etapes.begin(), Etape { 0, { QStringLiteral("attendre"), QStringLiteral("Principale") } });
    minuterie.setInterval(20);
    QObject::connect(&minuterie, &QTimer::timeout, [this] { avancer(); });
}

// Callers use the result without a null test, relying on principale being set. It can change
// between two ticks as dialogs open and close.
QWidget *Pilote::devant() const
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal ? modal : principale;
}

void Pilote::avancer()
{
    if (courante == etapes.size()) {
        // The timer stops first because quit() only asks the event loop to end. A dialog still
        // open here means the steps did not close everything they opened, and fails the run.
        minuterie.stop();
        if (QApplication::activeModalWidget())
            echouer(QStringLiteral("une fenêtre reste ouverte à la fin : %1")
                        .arg(QLatin1String(
                            QApplication::activeModalWidget()->metaObject()->className())));
        QCoreApplication::quit();
        return;
    }
    const Etape &etape = etapes[courante];
    // The time limit starts with the first try of each step, so a slow step takes nothing from the
    // next one. At one try every 20 ms, 15000 ms allows about 750 tries.
    if (passage == 0)
        limite = QDeadlineTimer(15000);
    // The counters below change only after this call returns, so a step must not run a dialog's
    // event loop from inside it.
    const Issue issue = jouer(etape.mots);
    ++passage;
    const auto ou = [&etape] {
        return etape.ligne > 0 ? QStringLiteral("ligne %1 (%2)")
                                     .arg(etape.ligne)
                                     .arg(etape.mots.join(QLatin1Char(' ')))
                               : QStringLiteral("au départ");
    };
    if (!issue.erreur.isEmpty())
        echouer(QStringLiteral("%1 : %2").arg(ou(), issue.erreur));
    // Only one step finishes per tick. Going back to the event loop in between lets input queued
    // by cliquer or touche be delivered.
    if (issue.faite) {
        ++courante;
        passage = 0;
        mesure.clear();
        return;
    }
    // Tested after the try, so a step that succeeds late still passes.
    if (limite.hasExpired())
        echouer(QStringLiteral("%1 : délai dépassé%2")
                    .arg(ou(),
                        mesure.isEmpty() ? QString()
                                         : QStringLiteral(" (") + mesure + QLatin1Char(')')));
}

Issue Pilote::jouer(const QStringList &mots)
{
    const QString verbe = mots.value(0);
    // Counts the words after the verb: saisir needs arguments(2), a list of three. A wrong count
    // matches no branch and ends as an unknown step.
    const auto arguments = [&mots](qsizetype n) { return mots.size() == n + 1; };
    if (verbe == QLatin1String("attendre") && arguments(1))
        return attendre(mots[1]);
    if (verbe == QLatin1String("onglet") && arguments(1))
        return onglet(mots[1]);
    if (verbe == QLatin1String("saisir") && arguments(2))
        return saisir(mots[1], mots[2]);
    if (verbe == QLatin1String("focaliser") && arguments(1))
        return focaliser(mots[1]);
    if (verbe == QLatin1String("touche") && arguments(1))
        return touche(mots[1]);
    if (verbe == QLatin1String("cliquer") && arguments(1))
        return cliquer(mots[1]);
    if (verbe == QLatin1String("glisser") && arguments(6))
        return glisser(mots.mid(1));
    if (verbe == QLatin1String("propriete") && arguments(3))
        return propriete(mots[1], mots[2], mots[3]);
    if (verbe == QLatin1String("texte") && arguments(1))
        return texte(mots[1]);
    if (verbe == QLatin1String("couleur") && arguments(3))
        return couleur(mots[1], mots[2], mots[3]);
    if (verbe == QLatin1String("dossier") && arguments(1))
        return dossier(mots[1]);
    if (verbe == QLatin1String("fichier") && arguments(1))
        return fichier(mots[1]);
    if (verbe == QLatin1String("valider") && arguments(0))
        return fermer(true);
    if (verbe == QLatin1String("annuler") && arguments(0))
        return fermer(false);
    if (verbe == QLatin1String("capturer") && arguments(2)
        && (mots[1] == QLatin1String("ecran") || mots[1] == QLatin1String("fenetre")))
        return capturer(mots[1] == QLatin1String("ecran"), mots[2]);
    return Issue::echec(QStringLiteral("étape inconnue ou mal formée"));
}

bool Pilote::pret(QWidget *fenetre)
{
    // windowHandle() is null until the native window exists, so it is tested before isExposed().
    return fenetre->isVisible() && fenetre->windowHandle() && fenetre->windowHandle()->isExposed()
        && QApplication::activeWindow() == fenetre;
}

Issue Pilote::attendre(const QString &classe)
{
    QWidget *fenetre = devant();
    // The viewer has no meta-object of its own.
    const bool sorte = classe == QLatin1String("FenGenerer")
        ? dynamic_cast<FenGenerer *>(fenetre) != nullptr
        : fenetre->inherits(qPrintable(classe));
    // inherits() also accepts base classes, so waiting for QDialog is satisfied by a QFileDialog.
    // Until the window is ready, mesure records what is in front for the timeout message.
    if (!sorte || !pret(fenetre)) {
        mesure
            = QStringLiteral("devant : %1").arg(QLatin1String(fenetre->metaObject()->className()));
        return Issue::attente();
    }
    mesure.clear();
    return Issue::fait();
}

void Pilote::verifier(const QString &sujet, QWidget *fenetre, std::function<QString()> ecart)
{
    // Removing before adding keeps each subject unique in the list.
    verifications.erase(std::remove_if(verifications.begin(), verifications.end(),
                            [&sujet](const Verification &v) { return v.sujet == sujet; }),
        verifications.end());
    verifications.push_back({ sujet, fenetre, std::move(ecart) });
}

QString Pilote::ecarts() const
{
    QStringList liste;
    for (const Verification &v : verifications) {
        // Checks on a hidden or destroyed window are skipped but stay in the list, so they count
        // again if the window is shown again. An empty result means that every check on a visible
        // window holds.
        if (v.fenetre && v.fenetre->isVisible()) {
            const QString e = v.ecart();
            if (!e.isEmpty())
                liste << e;
        }
    }
    return liste.join(QLatin1String(" ; "));
}
