#include "app/champs.h"
#include "app/principale.h"
#include "app/sorties.h"
#include "dessin/lectureimage.h"
#include "lua/codeimage.h"
#include "widgets/erreur.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>

QGroupBox *Principale::creerFormeImage()
{
    ecranImage = creerSelecteurEcran("ecranImage");
    nomObjetImage = new QLineEdit;
    nomObjetImage->setObjectName(QStringLiteral("nomObjetImage"));
    boutonChoixImage = creerBouton(QStringLiteral("Choisir une image"), "boutonChoixImage");
    xImage = creerCoordonnee(256, "xImage");
    yImage = creerCoordonnee(192, "yImage");
    apercuImage = new QLabel;
    apercuImage->setObjectName(QStringLiteral("apercuImage"));
    boutonGenererImage = creerBouton(QStringLiteral("Générer"), "boutonGenererImage");

    auto *champs = new QFormLayout;
    champs->addRow(QStringLiteral("choix de l'écran"), ecranImage);
    champs->addRow(QStringLiteral("objet qui contiendra l'image :"), nomObjetImage);
    champs->addWidget(boutonChoixImage);
    champs->addRow(QStringLiteral("position x :"), xImage);
    champs->addRow(QStringLiteral("position y :"), yImage);

    auto *apercu = new QVBoxLayout;
    apercu->addWidget(apercuImage);
    apercu->addLayout(creerRangeeADroite(boutonGenererImage));

    auto *rangee = new QHBoxLayout;
    rangee->addLayout(champs);
    rangee->addLayout(apercu);

    auto *groupe = new QGroupBox(QStringLiteral("ajouter une image"));
    groupe->setLayout(rangee);
    return groupe;
}

void Principale::choixImage()
{
    // The next picture is often beside the last one.
    const QString dossier
        = cheminImage.isEmpty() ? QString() : QFileInfo(cheminImage).absolutePath();
    const QString chemin
        = QFileDialog::getOpenFileName(this, QStringLiteral("Choisissez votre image"), dossier,
            QStringLiteral("Images (*.png *.jpg *.jpeg)"));
    // Cancelling keeps the picture chosen before.
    if (chemin.isEmpty())
        return;
    // Read from the file every time: the pixmap cache would hand back the picture as it was
    // when the file changed within the same second, at the same size.
    LectureImage lue = lireImage(chemin);
    if (lue.image.isNull()) {
        afficherErreur(this,
            lue.refusee ? messageImageRefusee(chemin, lue.raison)
                : lue.tropGrande.isValid()
                ? messageImageTropGrande(chemin, lue.tropGrande.width(), lue.tropGrande.height())
                : messageImageIllisible(chemin));
        return;
    }
    cheminImage = chemin;
    // Handed over, not copied: a large picture is not held twice, even for a moment.
    apercuImage->setPixmap(QPixmap::fromImage(std::move(lue.image)));
}

void Principale::genereImage()
{
    montrerExtrait(this,
        extraitImage(cheminImage, nomObjetImage->text(), ecranImage->currentIndex(),
            xImage->value(), yImage->value()));
}
