#include "common/dialogues.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "app/fengenerer.h"

Reponse::Reponse(std::function<bool(QWidget *)> traiter)
    : minuterie(new QTimer)
    , terminee(std::make_shared<bool>(false))
{
    minuterie->setInterval(20);
    QObject::connect(
        minuterie, &QTimer::timeout, [minuterie = minuterie, faite = terminee, traiter]() {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            if (traiter(modal)) {
                *faite = true;
                minuterie->stop();
            }
        });
    minuterie->start();
}

Reponse::~Reponse()
{
    delete minuterie;
}

namespace {

std::unique_ptr<Reponse> lireErreur(ErreurLue &lue)
{
    return repondre<QMessageBox>([&lue](QMessageBox *boite) {
        lue.vue = true;
        lue.titre = boite->windowTitle();
        lue.texte = boite->text();
        lue.icone = boite->icon();
        lue.boutons = boite->standardButtons();
        lue.boutonParDefaut = boite->defaultButton() != nullptr;
        lue.format = boite->textFormat();
        boite->button(QMessageBox::Ok)->click();
        return true;
    });
}

} // namespace

void cliquer(QAbstractButton *bouton)
{
    for (QWidget *w = bouton; w; w = w->parentWidget()) {
        if (auto *onglet = qobject_cast<QMdiSubWindow *>(w)) {
            if (onglet->mdiArea() && onglet->mdiArea()->activeSubWindow() != onglet)
                onglet->mdiArea()->setActiveSubWindow(onglet);
            break;
        }
    }
    // A check box stretched by its layout takes clicks only on its indicator and its text.
    if (auto *case_ = qobject_cast<QCheckBox *>(bouton)) {
        QStyleOptionButton option;
        option.initFrom(case_);
        option.text = case_->text();
        const QRect indicateur
            = case_->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, case_);
        QTest::mouseClick(bouton, Qt::LeftButton, {}, indicateur.center());
        return;
    }
    QTest::mouseClick(bouton, Qt::LeftButton);
}

CodeLu cliquerEtLireCode(QAbstractButton *bouton)
{
    CodeLu lu;
    auto reponse = repondre<FenGenerer>([&lu](FenGenerer *visionneuse) {
        ++lu.visionneuses;
        lu.texte = visionneuse->findChild<QTextEdit *>()->toPlainText();
        visionneuse->findChild<QPushButton *>()->click();
        return false;
    });
    ErreurLue boite;
    auto erreur = lireErreur(boite);
    cliquer(bouton);
    lu.erreur = boite.texte;
    return lu;
}

ErreurLue cliquerEtLireErreur(QAbstractButton *bouton)
{
    ErreurLue lue;
    auto reponse = lireErreur(lue);
    auto visionneuses = compterVisionneuses(lue.visionneuses);
    cliquer(bouton);
    return lue;
}

QColor cliquerEtChoisirCouleur(QAbstractButton *bouton, std::optional<QColor> couleur)
{
    QColor initiale;
    auto reponse = repondre<QColorDialog>([&](QColorDialog *dialogue) {
        initiale = dialogue->currentColor();
        if (couleur) {
            dialogue->setCurrentColor(*couleur);
            dialogue->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        } else {
            dialogue->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        }
        return true;
    });
    cliquer(bouton);
    return initiale;
}

ErreurLue cliquerEtChoisirFichier(
    QAbstractButton *bouton, std::optional<QString> chemin, DialogueFichierLu *lu)
{
    auto fichier = repondre<QFileDialog>([&chemin, lu](QFileDialog *dialogue) {
        if (lu && !lu->vu) {
            lu->vu = true;
            lu->titre = dialogue->windowTitle();
            lu->filtres = dialogue->nameFilters();
        }
        if (!chemin) {
            dialogue->reject();
            return true;
        }
        // The dialog lists folders in the background: retry until it takes the name.
        // Its name field reads double quotes as a list of names, so a folder holding one is
        // opened first and only the plain file name is typed.
        auto *nom = dialogue->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        const QFileInfo info(*chemin);
        if (chemin->contains(QLatin1Char('"')) && !info.fileName().contains(QLatin1Char('"'))) {
            dialogue->setDirectory(info.absolutePath());
            nom->setText(info.fileName());
        } else {
            nom->setText(QDir::toNativeSeparators(*chemin));
        }
        QTest::keyClick(nom, Qt::Key_Return);
        return !dialogue->isVisible();
    });
    ErreurLue lue;
    auto erreur = lireErreur(lue);
    cliquer(bouton);
    return lue;
}

std::unique_ptr<Reponse> compterVisionneuses(int &compte)
{
    return repondre<FenGenerer>([&compte](FenGenerer *visionneuse) {
        ++compte;
        visionneuse->findChild<QPushButton *>()->click();
        return false;
    });
}

QStringList etatChamps(const QWidget *racine)
{
    QStringList etat;
    const auto enfants = racine->findChildren<QWidget *>();
    for (const QWidget *w : enfants) {
        if (w->window() != racine->window())
            continue;
        const QString nom = w->objectName() + QLatin1Char('=');
        if (auto *ligne = qobject_cast<const QLineEdit *>(w)) {
            if (!qobject_cast<const QAbstractSpinBox *>(w->parentWidget())
                && !qobject_cast<const QComboBox *>(w->parentWidget()))
                etat << nom + ligne->text();
        } else if (auto *liste = qobject_cast<const QComboBox *>(w)) {
            etat << nom + QString::number(liste->currentIndex());
        } else if (auto *nombre = qobject_cast<const QSpinBox *>(w)) {
            etat << nom + QString::number(nombre->value());
        } else if (auto *case_ = qobject_cast<const QCheckBox *>(w)) {
            etat << nom + QString::number(case_->isChecked());
        } else if (auto *bouton = qobject_cast<const QPushButton *>(w)) {
            etat << nom + bouton->styleSheet();
        } else if (auto *etiquette = qobject_cast<const QLabel *>(w)) {
            const QPixmap image = etiquette->pixmap();
            etat << nom + etiquette->text() + QLatin1Char('|')
                    + (image.isNull() ? QStringLiteral("-")
                                      : QStringLiteral("%1x%2 #%3")
                                            .arg(image.width())
                                            .arg(image.height())
                                            .arg(image.cacheKey()));
        }
    }
    return etat;
}

ReponseOperateur ReponseOperateur::choisir(const QString &element)
{
    return { Saisie::Choisir, element, true };
}

ReponseOperateur ReponseOperateur::taper(const QString &texte)
{
    return { Saisie::Taper, texte, true };
}

ReponseOperateur ReponseOperateur::vider()
{
    return taper(QString());
}

ReponseOperateur ReponseOperateur::annuler()
{
    return { Saisie::Aucune, QString(), false };
}

OperateurLu cliquerEtRepondreOperateur(QAbstractButton *bouton, const ReponseOperateur &reponse)
{
    OperateurLu lu;
    auto invite = repondre<QInputDialog>([&lu, &reponse](QInputDialog *dialogue) {
        auto *liste = dialogue->findChild<QComboBox *>();
        lu.vu = true;
        lu.titre = dialogue->windowTitle();
        lu.libelle = dialogue->labelText();
        lu.elements = dialogue->comboBoxItems();
        lu.courant = liste ? liste->currentText() : QString();
        lu.modifiable = dialogue->isComboBoxEditable() && liste && liste->isEditable();
        if (reponse.saisie == ReponseOperateur::Saisie::Choisir) {
            liste->setCurrentIndex(liste->findText(reponse.texte));
        } else if (reponse.saisie == ReponseOperateur::Saisie::Taper) {
            QLineEdit *ligne = liste->lineEdit();
            QTest::keyClick(ligne, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(ligne, Qt::Key_Backspace);
            QTest::keyClicks(ligne, reponse.texte);
        }
        auto *boutons = dialogue->findChild<QDialogButtonBox *>();
        boutons->button(reponse.confirmer ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
            ->click();
        return true;
    });
    auto erreur = lireErreur(lu.erreur);
    auto autres = std::make_unique<Reponse>([&lu](QWidget *w) {
        if (qobject_cast<QInputDialog *>(w) || qobject_cast<QMessageBox *>(w))
            return false;
        ++lu.autres;
        if (auto *dialogue = qobject_cast<QDialog *>(w))
            dialogue->reject();
        else
            w->close();
        return false;
    });
    cliquer(bouton);
    return lu;
}
