/*
 * Walks a script through a long run of random edits and checks it after each one. Marche plays the
 * user: it holds the script, the selection and the undo and redo stacks, and each call of agir
 * does one action. The test then compiles the script's text, paints the script in C++, runs a
 * variant of the text in Lua and compares the two pairs of screens. Last, it reads the text back
 * and expects the same script.
 */
#include "common/consoledessin.h"
#include "common/hasard.h"
#include "common/maisontest.h"
#include "dessin/dessin.h"
#include "dessin/dessinscript.h"
#include "lua/termes.h"
#include "script/editionscript.h"
#include "script/exemplesscript.h"
#include "script/lecturescript.h"
#include "script/textescript.h"

#include <QHash>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One step of undo. The selection is kept with the script because a position only means something
// in the script it was taken from.
struct Etat {
    Script script;
    Emplacement selection;
};

class Marche {
public:
    Marche(Hasard &hasard_, QStringList images_, QStringList dossiers_)
        : hasard(hasard_)
        , images(std::move(images_))
        , dossiers(std::move(dossiers_))
    {
    }

    // One action of the user's; its name, for the log.
    QString agir()
    {
        // Bands of a draw out of 100: 40 add, 15 select, 15 move, 10 remove, 8 undo, 7 redo and 5
        // change the folder; a draw of 72, say, means remove.
        const int choix = hasard.entre(0, 99);
        if (choix < 40) {
            changer();
            ajouter();
            return QStringLiteral("add");
        }
        if (choix < 55) {
            choisir();
            return QStringLiteral("select");
        }
        if (choix < 70) {
            const int sens = hasard.pile(50) ? -1 : 1;
            // Asked before the move, while the position still names the entry; a refused move adds
            // no undo step.
            if (const auto place = placeDeplacement(etat.script, etat.selection, sens)) {
                changer();
                deplacerEntree(etat.script, etat.selection, sens);
                etat.selection = *place;
            }
            return QStringLiteral("move");
        }
        if (choix < 80) {
            if (entreeA(etat.script, etat.selection)) {
                changer();
                (void)retirerEntree(etat.script, etat.selection);
                // The old position would now name the next entry or none.
                etat.selection.clear();
            }
            return QStringLiteral("remove");
        }
        if (choix < 88) {
            reprendre(annulations, retablissements);
            return QStringLiteral("undo");
        }
        if (choix < 95) {
            reprendre(retablissements, annulations);
            return QStringLiteral("redo");
        }
        changer();
        etat.script.dossierImages = hasard.parmi(dossiers);
        return QStringLiteral("folder");
    }

    const Script &script() const { return etat.script; }

private:
    // Must run before the edit, since it saves the state as it stands; a new edit also drops what
    // could be redone.
    void changer()
    {
        annulations.push_back(etat);
        retablissements.clear();
    }

    // Undo and redo are this one exchange with the stacks swapped: the current state goes onto
    // vers and the last of depuis takes its place. An empty depuis changes nothing.
    static void reprendre(std::vector<Etat> &depuis, std::vector<Etat> &vers, Etat &etat)
    {
        if (depuis.empty())
            return;
        vers.push_back(etat);
        etat = depuis.back();
        depuis.pop_back();
    }
    void reprendre(std::vector<Etat> &depuis, std::vector<Etat> &vers)
    {
        reprendre(depuis, vers, etat);
    }

    void choisir()
    {
        const auto plages = plagesEntrees(etat.script);
        // The empty test comes first: with no entries the draw below would run from 0 to -1.
        if (plages.empty() || hasard.pile(15))
            etat.selection.clear();
        else
            etat.selection = plages[std::size_t(hasard.entre(0, int(plages.size()) - 1))].position;
    }

    Cadre cadre()
    {
        // The four numbers are drawn apart, so the last two can be smaller than the first two or
        // equal to them.
        return { hasard.entre(0, 256), hasard.entre(0, 192), hasard.entre(0, 256),
            hasard.entre(0, 192) };
    }
    CouleurLua couleur()
    {
        return { double(hasard.entre(0, 31)), double(hasard.entre(0, 31)),
            double(hasard.entre(0, 31)) };
    }
    QString nom()
    {
        static const QStringList noms { QStringLiteral("fond"), QStringLiteral("cadre"),
            QStringLiteral("logo"), QStringLiteral("_a"), QStringLiteral("B2") };
        return hasard.parmi(noms);
    }

    QString condition()
    {
        static const QStringList operateurs { QStringLiteral("=="), QStringLiteral("~="),
            QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">=") };
        QString texte;
        const int n = hasard.entre(1, 3);
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                texte += jonction(hasard.pile(50) ? QStringLiteral("and") : QStringLiteral("or"));
            Terme terme;
            switch (hasard.entre(0, 3)) {
            case 0:
                terme = termeTouche(hasard.entre(0, 11), hasard.entre(0, 2));
                break;
            case 1:
                terme = termeStylet(hasard.entre(0, 2));
                break;
            case 2:
                terme = termePosStylet(
                    hasard.parmi(operateurs), hasard.entre(0, 256), hasard.entre(0, 192));
                break;
            default:
                terme = termeBoite(hasard.entre(0, 256), hasard.entre(0, 192), hasard.entre(0, 256),
                    hasard.entre(0, 192));
                break;
            }
            texte += texteTerme(terme, hasard.pile(30));
        }
        return texte;
    }

    // Saves no state itself: agir calls changer first, so that the addition and any trimming below
    // are undone together.
    void ajouter()
    {
        Entree entree;
        switch (hasard.entre(0, 3)) {
        case 0:
            entree = entreeForme(
                typeFormeAIndex(hasard.entre(0, 2)), hasard.entre(0, 1), cadre(), couleur());
            break;
        case 1: {
            QString objet = nom();
            const QString caneva = nom();
            // Canvas and object are never given the same name; the loop ends because noms holds
            // more than one.
            while (objet == caneva)
                objet = nom();
            entree = entreeCaneva(caneva, objet, typeFormeAIndex(hasard.entre(0, 2)),
                hasard.entre(0, 1), cadre(), couleur());
            break;
        }
        case 2:
            entree = entreeImage(nom(), hasard.parmi(images), hasard.entre(0, 1),
                hasard.entre(0, 256), hasard.entre(0, 192));
            break;
        default:
            entree = entreeBloc(
                hasard.pile(50) ? QStringLiteral("if") : QStringLiteral("while"), condition());
            break;
        }
        const Emplacement place = placeAjout(etat.script, etat.selection);
        insererEntree(etat.script, place, std::move(entree));
        // With the new entry selected, the next addition goes after it, or into its body if it is
        // a block.
        etat.selection = place;
        // Keeps the script to a size where each step stays quick.
        if (plagesEntrees(etat.script).size() > 30) {
            (void)retirerEntree(etat.script, { 0 });
            // Taking out the first entry shifts the index of those after it, so the selection no
            // longer fits.
            etat.selection.clear();
        }
    }

    Hasard &hasard;
    QStringList images;
    QStringList dossiers;
    Etat etat;
    std::vector<Etat> annulations;
    std::vector<Etat> retablissements;
};

} // namespace

#ifndef VORLUNE_PAS_MARCHE
#define VORLUNE_PAS_MARCHE 2500
#endif

class TestAleatoireScript : public QObject {
    Q_OBJECT

private slots:
    void marche();
};

void TestAleatoireScript::marche()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    QStringList images;
    const char *noms[] = { "l'été à Noël.png", "petite.png", "large.jpg" };
    const QSize tailles[] = { { 12, 9 }, { 1, 1 }, { 300, 100 } };
    for (int i = 0; i < 3; ++i) {
        QImage image(tailles[i], QImage::Format_RGB32);
        // Gives each picture its own colour: (20, 200, 255), (60, 200, 195), then (100, 200, 135).
        image.fill(qRgb(40 * i + 20, 200, 255 - 60 * i));
        images << dossier.filePath(QString::fromUtf8(noms[i]));
        QVERIFY(image.save(images.constLast()));
    }
    // Only folders that hold the same files draw in Lua what the picture draws.
    const QStringList dossiers { QString(), dossier.path(), dossier.path() + QStringLiteral("//") };

    Hasard hasard(2026);
    Marche marche(hasard, images, dossiers);
    ConsoleDessin lua;
    QHash<QString, QImage> chargees;
    const ChargeurImage charger = [&chargees](const QString &chemin) {
        auto ici = chargees.find(chemin);
        // A path that fails to load is kept as a null image and not tried again.
        if (ici == chargees.end())
            ici = chargees.insert(chemin, QImage(chemin));
        return *ici;
    };
    for (int pas = 0; pas < VORLUNE_PAS_MARCHE; ++pas) {
        const QString action = marche.agir();
        const Script &script = marche.script();
        const QString texte = texteScript(script);
        const Contexte contexte(
            QStringLiteral("step %1 (%2):\n%3").arg(pas).arg(action, texte).toUtf8());
        QString erreur;
        // The script's own text is compiled here because the one run below has other conditions
        // and added breaks.
        QVERIFY2(lua.compile(texte, &erreur), qPrintable(erreur));
        Ecrans ecrans { ecranNoir(), ecranNoir() };
        peindreScript(script, charger, ecrans);
        lua.effacerEcrans();
        QVERIFY2(lua.execute(texteUneFois(script), &erreur), qPrintable(erreur));
        const QString difference = differenceEcrans(lua, ecrans.haut, ecrans.bas);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        const Script lu = lireScript(texte);
        // Compared before the scripts themselves, since a failure here prints both structures,
        // where QVERIFY only says false.
        QCOMPARE(structure(lu.entrees), structure(script.entrees));
        QVERIFY(lu == script);
    }
}

VORLUNE_TEST_MAIN_SANS_GUI(TestAleatoireScript)
#include "tst_aleatoire_script.moc"
