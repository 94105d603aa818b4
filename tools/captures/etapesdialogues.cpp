/*
 * Handles the standard colour and file dialogs and closes the modal dialog in front. The colour
 * and file steps require devant() to be a dialog of the right class and fail otherwise, so the
 * dialog must already be open when they are played. They leave it open, and fermer ends it. fermer
 * is the one step here that spans several timer ticks, using passage and aFermer to remember which
 * dialog it is closing.
 */
#include "pilote.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

Issue Pilote::couleur(const QString &rouge, const QString &vert, const QString &bleu)
{
    auto *dialogue = qobject_cast<QColorDialog *>(devant());
    if (!dialogue)
        return Issue::echec(QStringLiteral("pas de choix de couleur devant"));
    bool r = false;
    bool v = false;
    bool b = false;
    // toInt() gives 0 for unreadable text, hence the three flags. isValid() then rejects
    // components outside 0 to 255, such as 256.
    const QColor voulue(rouge.toInt(&r), vert.toInt(&v), bleu.toInt(&b));
    if (!r || !v || !b || !voulue.isValid())
        return Issue::echec(QStringLiteral("couleur illisible"));
    dialogue->setCurrentColor(voulue);
    // A dialog that no longer exists counts as no difference. In the message colours appear in
    // hexadecimal: 255 128 0 is shown as #ff8000.
    const auto ecart = [dialogue = QPointer<QColorDialog>(dialogue), voulue]() -> QString {
        if (!dialogue || dialogue->currentColor() == voulue)
            return {};
        return QStringLiteral("le choix de couleur montre %1 au lieu de %2")
            .arg(dialogue->currentColor().name(), voulue.name());
    };
    const QString e = ecart();
    if (!e.isEmpty())
        return Issue::echec(e);
    verifier(QStringLiteral("couleur"), dialogue, ecart);
    return Issue::fait();
}

Issue Pilote::dossier(const QString &chemin)
{
    auto *dialogue = qobject_cast<QFileDialog *>(devant());
    if (!dialogue)
        return Issue::echec(QStringLiteral("pas de choix de fichier devant"));
    // absolutePath() resolves a relative path against the current directory and drops redundant
    // parts, so both sides of the later comparison are written alike.
    const QString absolu = QDir(chemin).absolutePath();
    if (!QFileInfo(absolu).isDir())
        return Issue::echec(QStringLiteral("%1 n'est pas un dossier").arg(absolu));
    dialogue->setDirectory(absolu);
    const auto ecart = [dialogue = QPointer<QFileDialog>(dialogue), absolu]() -> QString {
        if (!dialogue || QDir(dialogue->directory()).absolutePath() == absolu)
            return {};
        return QStringLiteral("le choix de fichier montre %1 au lieu de %2")
            .arg(dialogue->directory().absolutePath(), absolu);
    };
    // Unlike the colour, the folder is not compared here: the check is only registered and first
    // runs when ecarts is called.
    verifier(QStringLiteral("dossier"), dialogue, ecart);
    return Issue::fait();
}

Issue Pilote::fichier(const QString &chemin)
{
    auto *dialogue = qobject_cast<QFileDialog *>(devant());
    if (!dialogue)
        return Issue::echec(QStringLiteral("pas de choix de fichier devant"));
    QString erreur;
    auto *nom = trouver<QLineEdit>(QStringLiteral("fileNameEdit"), erreur);
    if (!nom)
        return Issue::echec(erreur);
    // An absolute path makes the result independent of the folder the dialog is showing.
    const QString absolu = QFileInfo(chemin).absoluteFilePath();
    nom->setFocus(Qt::TabFocusReason);
    nom->selectAll();
    QTest::keyClicks(nom, absolu);
    if (nom->text() != absolu)
        return Issue::echec(QStringLiteral("le nom du fichier est %1").arg(montrer(nom->text())));
    return Issue::fait();
}

Issue Pilote::fermer(bool accepter)
{
    // The dialog is chosen on the first pass only. Once it closes, another dialog behind it may
    // come to the front, and later passes must not close that one too.
    if (passage == 0)
        aFermer = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    // On a later pass, a null pointer means the dialog has been destroyed, which is success.
    if (!aFermer) {
        if (passage == 0)
            return Issue::echec(QStringLiteral("aucun dialogue devant"));
        return Issue::fait();
    }
    QDialog *dialogue = aFermer;
    if (!dialogue->isVisible())
        return Issue::fait();
    mesure = QLatin1String(dialogue->metaObject()->className());
    if (accepter)
        dialogue->accept();
    else
        dialogue->reject();
    // Even a dialog that closes at once needs a second pass, where it is found hidden or
    // destroyed.
    return Issue::attente();
}
