/*
 * Helpers that drive the script panels of a Principale window and the files a test reads or
 * writes. Widgets are found by object name, a fixed prefix followed by the tab's name, and the
 * lookups that need it bring that tab forward first because its parts may not exist before then.
 */
#include "common/panneaux.h"

#include "app/principale.h"
#include "common/dialogues.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

void amenerDevant(const Principale &f, const char *onglet)
{
    // The add button stands for its tab: while it is visible no tab is switched. Otherwise a
    // non-empty result from montrerOngletDe() ends the whole run.
    auto *ajouter = champ(f, QStringLiteral("boutonAjouterScript") + QLatin1String(onglet));
    if (!ajouter->isVisible() && !montrerOngletDe(ajouter).isEmpty())
        qFatal("the %s tab did not come forward", onglet);
}

QPlainTextEdit *vue(const Principale &f, const char *onglet)
{
    amenerDevant(f, onglet);
    return champ<QPlainTextEdit>(f, QStringLiteral("vueScript") + QLatin1String(onglet));
}

QPushButton *bouton(const Principale &f, const char *nom, const char *onglet)
{
    const QString complet = QLatin1String(nom) + QLatin1String(onglet);
    // A button that already exists is returned without changing tabs, so it may belong to a tab
    // that is behind.
    if (!f.findChild<QPushButton *>(complet))
        amenerDevant(f, onglet);
    return champ<QPushButton>(f, complet);
}

bool aLEcran(const Principale &f, const char *nom, const char *onglet)
{
    const auto *w = f.findChild<QWidget *>(QLatin1String(nom) + QLatin1String(onglet));
    return w && w->isVisible() && w->isEnabled();
}

QByteArray lire(const QString &chemin)
{
    QFile fichier(chemin);
    // A marker rather than an empty array, which is what an empty file gives.
    if (!fichier.open(QIODevice::ReadOnly))
        return "<illisible>";
    return fichier.readAll();
}

bool ecrire(const QString &chemin, const QByteArray &octets)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size();
}

QString ligneChoisie(QPlainTextEdit *v)
{
    const auto marques = v->extraSelections();
    if (marques.isEmpty())
        return {};
    return v->document()->findBlock(marques.first().cursor.selectionStart()).text();
}

void cliquerLigne(QPlainTextEdit *v, int ligne)
{
    // `ligne` counts from 0. The rectangle is in viewport coordinates, so the line must be
    // scrolled into view for the click to land on it.
    const QTextBlock bloc = v->document()->findBlockByNumber(ligne);
    QTextCursor curseur(bloc);
    const QRect r = v->cursorRect(curseur);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center() + QPoint(2, 0));
}

bool montrer(Principale &f)
{
    f.show();
    return QTest::qWaitForWindowExposed(&f);
}

int dialoguesPendant(const std::function<void()> &action)
{
    int dialogues = 0;
    const Reponse aucune([&dialogues](QWidget *w) {
        ++dialogues;
        w->close();
        return true;
    });
    action();
    // Windows that `action` only queued open here, while `aucune` is still alive to close and
    // count them.
    traiterEvenementsEnAttente();
    return dialogues;
}
