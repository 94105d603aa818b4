#include "apercu/reprisefenetre.h"

#include "document/documentscript.h"
#include "document/reprise.h"
#include "widgets/erreur.h"

#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

std::vector<RepriseFenetre *> &vivantes()
{
    static std::vector<RepriseFenetre *> liste;
    return liste;
}

} // namespace

RepriseFenetre::RepriseFenetre(QWidget *fenetre_, DocumentScript &document_)
    : QObject(fenetre_)
    , fenetre(fenetre_)
    , document(document_)
    , fichier(std::make_unique<FichierReprise>(dossierReprises()))
{
    minuterie.setSingleShot(true);
    // Not restarted by each change: a change is kept within this time however fast the next
    // ones come.
    minuterie.setInterval(1000);
    connect(&minuterie, &QTimer::timeout, this, [this]() { ecrire(); });
    fenetre->installEventFilter(this);
    vivantes().push_back(this);
}

RepriseFenetre::~RepriseFenetre()
{
    auto &liste = vivantes();
    liste.erase(std::remove(liste.begin(), liste.end(), this), liste.end());
}

void RepriseFenetre::suivre()
{
    if (!document.aEnregistrer()) {
        minuterie.stop();
        fichier->effacer();
    } else if (!minuterie.isActive())
        minuterie.start();
}

void RepriseFenetre::ecrire()
{
    minuterie.stop();
    if (!document.aEnregistrer())
        return;
    const QString erreur = fichier->ecrire(document.texte(), document.fichier());
    // Said once on the error output, not at every change: the work itself is still there.
    if (!erreur.isEmpty() && !echecSignale)
        std::fprintf(stderr, "%s\n", qUtf8Printable(erreur));
    echecSignale = !erreur.isEmpty();
}

void RepriseFenetre::toutesEcrire()
{
    for (RepriseFenetre *reprise : vivantes())
        reprise->ecrire();
}

bool RepriseFenetre::eventFilter(QObject *cible, QEvent *evenement)
{
    // Past the prompt with changes still unsaved: they were given up.
    if (cible == fenetre && evenement->type() == QEvent::Close && document.aEnregistrer()) {
        minuterie.stop();
        fichier->effacer();
    }
    return false;
}

void RepriseFenetre::proposer(QWidget *fenetre)
{
    const auto &liste = vivantes();
    const auto ici = std::find_if(liste.begin(), liste.end(),
        [fenetre](const RepriseFenetre *r) { return r->fenetre == fenetre; });
    if (ici == liste.end())
        return;
    RepriseFenetre &reprise = **ici;
    for (RepriseLaissee &laissee : reprisesLaissees(dossierReprises())) {
        QMessageBox question(QMessageBox::Question, QStringLiteral("Vorlune"),
            texteReprise(laissee.fichier(), laissee.moment()), QMessageBox::NoButton, fenetre);
        question.setInformativeText(QStringLiteral("Voulez-vous le récupérer ?"));
        QPushButton *recuperer
            = question.addButton(QStringLiteral("Récupérer"), QMessageBox::AcceptRole);
        QPushButton *ignorer
            = question.addButton(QStringLiteral("Ignorer"), QMessageBox::RejectRole);
        question.setDefaultButton(recuperer);
        question.setEscapeButton(ignorer);
        question.exec();
        if (question.clickedButton() == ignorer) {
            laissee.effacer();
            continue;
        }
        // Closed some other way, as when the run ends: asked again at the next start.
        if (question.clickedButton() != recuperer)
            return;
        const QString erreur = reprise.document.reprendre(laissee.octets(), laissee.fichier());
        if (!erreur.isEmpty()) {
            afficherErreur(fenetre, erreur);
            return;
        }
        // Kept in this window's own file before the old one goes.
        reprise.ecrire();
        if (!reprise.echecSignale)
            laissee.effacer();
        return;
    }
}
