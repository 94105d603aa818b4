#include "common/conditionhasard.h"
#include "common/consoledessin.h"
#include "common/hasard.h"
#include "common/maisontest.h"
#include "dessin/dessin.h"
#include "document/documentscript.h"
#include "lua/termes.h"
#include "script/editionscript.h"
#include "script/exemplesscript.h"
#include "script/lecturescript.h"
#include "script/textescript.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

namespace {

struct Etat {
    Script script;
    Emplacement selection;
};

// The user's actions, done on the real document and on a model of what its undo history
// should then hold: each change with the state before and after it, a run of folder changes
// one change, gone when it ends where it started; with `modifications`, entries changed in
// place too, a run of changes of one entry joined until it is closed, also gone when it ends
// where it started.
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
        if (modifications && hasard.pile(40))
            return modifier();
        const int choix = hasard.entre(0, 99);
        if (choix < 40) {
            ajouter();
            return QStringLiteral("add");
        }
        if (choix < 55) {
            choisir();
            return QStringLiteral("select");
        }
        if (choix < 70) {
            const int sens = hasard.pile(50) ? -1 : 1;
            document.deplacer(sens);
            if (const auto place = placeDeplacement(etat.script, etat.selection, sens)) {
                Etat nouvel = etat;
                deplacerEntree(nouvel.script, nouvel.selection, sens);
                nouvel.selection = *place;
                changer(std::move(nouvel));
            }
            return QStringLiteral("move");
        }
        if (choix < 80) {
            retirer();
            return QStringLiteral("remove");
        }
        if (choix < 88) {
            document.pile()->undo();
            if (index > 0) {
                // Typed after undoing a change of an entry is a step of its own.
                if (historique[index - 1].fermeEnAnnulant)
                    fermer();
                --index;
                etat = historique[index].avant;
            }
            return QStringLiteral("undo");
        }
        if (choix < 95) {
            document.pile()->redo();
            if (index < historique.size()) {
                etat = historique[index].apres;
                ++index;
            }
            return QStringLiteral("redo");
        }
        const QString dossier = hasard.parmi(dossiers);
        document.changerDossier(dossier);
        if (dossier != etat.script.dossierImages) {
            Etat nouvel = etat;
            nouvel.script.dossierImages = dossier;
            changer(std::move(nouvel), fusionDossier);
        }
        return QStringLiteral("folder");
    }

    // Undoes every change, then redoes them all: the text at each end.
    void toutRetablir()
    {
        while (document.pile()->canRedo())
            document.pile()->redo();
    }

    QStringList allerEtRetour()
    {
        QStringList textes;
        while (document.pile()->canUndo())
            document.pile()->undo();
        textes << document.texte();
        while (document.pile()->canRedo())
            document.pile()->redo();
        textes << document.texte();
        return textes;
    }

    bool modifications = false;

    const Script &script() const { return etat.script; }
    const DocumentScript &documentScript() const { return document; }

    // Where the document and the model part; an empty string when they agree.
    QString ecart() const
    {
        if (document.script() != etat.script)
            return QStringLiteral("script:\n") + texteScript(document.script());
        if (document.selection() != etat.selection)
            return QStringLiteral("selection");
        if (document.pile()->count() != int(historique.size()))
            return QStringLiteral("count %1, not %2")
                .arg(document.pile()->count())
                .arg(historique.size());
        if (document.pile()->index() != int(index))
            return QStringLiteral("index %1, not %2").arg(document.pile()->index()).arg(index);
        // Never saved: clean at the start of the history only.
        if (document.pile()->isClean() != (index == 0))
            return QStringLiteral("clean");
        if (document.texte() != texteScript(etat.script))
            return QStringLiteral("text");
        return {};
    }

private:
    static constexpr int fusionDossier = 1;

    struct Changement {
        Etat avant;
        Etat apres;
        // The changes that join share an id; -1 for none.
        int fusion = -1;
        bool fermeEnAnnulant = false;
    };

    void changer(Etat nouvel, int fusion = -1, bool fermeEnAnnulant = false)
    {
        historique.resize(index);
        if (fusion != -1 && index > 0 && historique[index - 1].fusion == fusion) {
            historique[index - 1].apres = nouvel;
            if (nouvel.script == historique[index - 1].avant.script) {
                historique.pop_back();
                --index;
            }
        } else {
            historique.push_back({ etat, nouvel, fusion, fermeEnAnnulant });
            ++index;
        }
        etat = std::move(nouvel);
    }

    void choisir(const Emplacement &selection)
    {
        document.choisir(selection);
        const Emplacement choisie = entreeA(etat.script, selection) ? selection : Emplacement();
        if (choisie != etat.selection)
            fermer();
        etat.selection = choisie;
    }

    // The run of joined changes of one entry ends.
    void fermer()
    {
        modifiee.clear();
        ++course;
    }

    static Entree &entreeDe(Script &script, const Emplacement &position)
    {
        Entree *ici = &script.entrees[std::size_t(position.front())];
        for (std::size_t i = 1; i < position.size(); ++i)
            ici = &ici->corps[std::size_t(position[i])];
        return *ici;
    }

    // The entry changed as its form, the mouse or the keys change it; now and then the same,
    // or another kind of entry.
    Entree variante(const Entree &avant)
    {
        Entree e = avant;
        const int choix = hasard.entre(0, 99);
        if (choix < 8)
            return e;
        if (choix < 14) {
            // Another kind: a block's body goes with it.
            switch (hasard.entre(0, 2)) {
            case 0:
                return entreeForme(
                    TypeForme::RectangleVide, hasard.entre(0, 1), cadre(), couleur());
            case 1:
                return entreeImage(nom(), hasard.parmi(images), hasard.entre(0, 1),
                    hasard.entre(0, 256), hasard.entre(0, 192));
            default:
                return entreeBloc(QStringLiteral("while"), condition());
            }
        }
        switch (e.sorte) {
        case Entree::Sorte::Forme:
        case Entree::Sorte::Caneva:
            switch (hasard.entre(0, 3)) {
            case 0:
                e.cadre.x = hasard.entre(0, 256);
                break;
            case 1:
                e.couleur = couleur();
                break;
            case 2:
                e.typeForme = typeFormeAIndex(hasard.entre(0, 2));
                break;
            default:
                e.ecran = 1 - e.ecran;
                e.cadre = cadre();
                break;
            }
            break;
        case Entree::Sorte::Image:
            if (hasard.pile(50))
                e.chemin = hasard.parmi(images);
            else {
                e.cadre.x = hasard.entre(0, 256);
                e.cadre.y = hasard.entre(0, 192);
            }
            break;
        case Entree::Sorte::Bloc:
            if (hasard.pile(30))
                e.motCle = e.motCle == QStringLiteral("if") ? QStringLiteral("while")
                                                            : QStringLiteral("if");
            else
                e.condition = condition();
            break;
        case Entree::Sorte::Texte:
            break;
        }
        return e;
    }

    // A change of an entry in place, joined to the last one or not; or the run closed, or
    // entries pasted or duplicated.
    QString modifier()
    {
        const int choix = hasard.entre(0, 99);
        if (choix < 8) {
            document.fermerModification();
            fermer();
            return QStringLiteral("close");
        }
        if (choix < 16) {
            std::vector<Entree> entrees;
            const int n = hasard.entre(1, 3);
            for (int i = 0; i < n; ++i)
                entrees.push_back(hasard.pile(50)
                        ? entreeForme(TypeForme::Ligne, hasard.entre(0, 1), cadre(), couleur())
                        : entreeBloc(QStringLiteral("if"), condition()));
            document.insererEntrees(entrees);
            fermer();
            Etat nouvel = etat;
            Emplacement place = placeAjout(nouvel.script, nouvel.selection);
            for (Entree &e : entrees) {
                insererEntree(nouvel.script, place, std::move(e));
                nouvel.selection = place;
                ++place.back();
            }
            changer(std::move(nouvel), -1, true);
            return QStringLiteral("paste");
        }
        if (choix < 22) {
            document.dupliquer();
            if (const Entree *choisie = entreeA(etat.script, etat.selection)) {
                fermer();
                Etat nouvel = etat;
                Emplacement place = etat.selection;
                ++place.back();
                insererEntree(nouvel.script, place, *choisie);
                nouvel.selection = place;
                changer(std::move(nouvel), -1, true);
            }
            return QStringLiteral("duplicate");
        }
        const auto plages = plagesEntrees(etat.script);
        if (plages.empty()) {
            ajouter();
            return QStringLiteral("add");
        }
        const Emplacement position = entreeA(etat.script, etat.selection) && hasard.pile(75)
            ? etat.selection
            : plages[std::size_t(hasard.entre(0, int(plages.size()) - 1))].position;
        const Entree avant = *entreeA(etat.script, position);
        const Entree apres = variante(avant);
        const bool fusionner = hasard.pile(70);
        document.modifier(position, apres, fusionner);
        if (!fusionner || position != modifiee)
            fermer();
        if (avant == apres) {
            if (etat.selection != position)
                choisir(position);
            return QStringLiteral("modify, no change");
        }
        Etat nouvel = etat;
        entreeDe(nouvel.script, position) = apres;
        nouvel.selection = position;
        modifiee = position;
        changer(std::move(nouvel), fusionner ? 2 + course : -1, true);
        if (!fusionner)
            fermer();
        return fusionner ? QStringLiteral("modify, joined") : QStringLiteral("modify");
    }

    void retirer()
    {
        document.retirer();
        if (!entreeA(etat.script, etat.selection))
            return;
        Etat nouvel = etat;
        (void)retirerEntree(nouvel.script, nouvel.selection);
        nouvel.selection.clear();
        changer(std::move(nouvel));
    }

    void choisir()
    {
        const auto plages = plagesEntrees(etat.script);
        if (plages.empty() || hasard.pile(15))
            choisir({});
        else
            choisir(plages[std::size_t(hasard.entre(0, int(plages.size()) - 1))].position);
    }

    Cadre cadre()
    {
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

    QString condition() { return conditionAuHasard(hasard, 3, 256, 192); }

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
        // As a form's "Générer" would show it.
        document.ajouter(codeEntree(entree, QString()));
        Etat nouvel = etat;
        const Emplacement place = placeAjout(nouvel.script, nouvel.selection);
        insererEntree(nouvel.script, place, std::move(entree));
        nouvel.selection = place;
        changer(std::move(nouvel));
        // Keeps the script to a size where each step stays quick.
        if (plagesEntrees(etat.script).size() > 30) {
            choisir({ 0 });
            retirer();
        }
    }

    Hasard &hasard;
    QStringList images;
    QStringList dossiers;
    DocumentScript document;
    Etat etat;
    std::vector<Changement> historique;
    std::size_t index = 0;
    // The entry the open run of joined changes is about, and that run.
    Emplacement modifiee;
    int course = 0;
};

} // namespace

#ifndef VORLUNE_PAS_MARCHE
#define VORLUNE_PAS_MARCHE 2500
#endif

class TestAleatoireScript : public QObject {
    Q_OBJECT

private slots:
    void marche_data();
    void marche();
};

void TestAleatoireScript::marche_data()
{
    QTest::addColumn<bool>("modifications");
    QTest::addColumn<unsigned>("germe");
    QTest::newRow("add, move, remove, folder") << false << 2026U;
    QTest::newRow("and entries changed in place") << true << 2027U;
}

void TestAleatoireScript::marche()
{
    QFETCH(bool, modifications);
    QFETCH(unsigned, germe);
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    QStringList images;
    const char *noms[] = { "l'été à Noël.png", "petite.png", "large.jpg" };
    const QSize tailles[] = { { 12, 9 }, { 1, 1 }, { 300, 100 } };
    for (int i = 0; i < 3; ++i) {
        QImage image(tailles[i], QImage::Format_RGB32);
        image.fill(qRgb(40 * i + 20, 200, 255 - 60 * i));
        images << dossier.filePath(QString::fromUtf8(noms[i]));
        QVERIFY(image.save(images.constLast()));
    }
    // Only folders that hold the same files draw in Lua what the picture draws.
    const QStringList dossiers { QString(), dossier.path(), dossier.path() + QStringLiteral("//") };

    Hasard hasard(germe);
    Marche marche(hasard, images, dossiers);
    marche.modifications = modifications;
    ConsoleDessin lua;
    for (int pas = 0; pas < VORLUNE_PAS_MARCHE; ++pas) {
        const QString action = marche.agir();
        const Script &script = marche.script();
        const QString texte = texteScript(script);
        const Contexte contexte(
            QStringLiteral("step %1 (%2):\n%3").arg(pas).arg(action, texte).toUtf8());
        const QString ecart = marche.ecart();
        QVERIFY2(ecart.isEmpty(), qPrintable(ecart));
        QString erreur;
        QVERIFY2(lua.compile(texte, &erreur), qPrintable(erreur));
        // The window's drawing of the script, kept up to date change by change.
        Ecrans ecrans { ecranNoir(), ecranNoir() };
        marche.documentScript().dessin().peindre(ecrans);
        lua.effacerEcrans();
        QVERIFY2(lua.execute(texteUneFois(script), &erreur), qPrintable(erreur));
        const QString difference = differenceEcrans(lua, ecrans.haut, ecrans.bas);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        const Script lu = lireScript(texte);
        QCOMPARE(structure(lu.entrees), structure(script.entrees));
        QVERIFY(lu == script);
        // The text, its view, its lines and every entry's lines, patched change by change, as
        // written whole; the words of the drawing as the script drawn whole has them.
        const DocumentScript &document = marche.documentScript();
        QCOMPARE(document.texte(), texte);
        QCOMPARE(document.texteVue(), texteVue(texte, script.finLigne));
        QCOMPARE(document.debutsLignesVue(), ecrireTexte(script).debutsVue);
        const std::vector<PlageEntree> plages = plagesEntrees(script);
        QCOMPARE(document.plages().size(), plages.size());
        for (std::size_t i = 0; i < plages.size(); ++i) {
            QCOMPARE(document.plages()[i].position, plages[i].position);
            QCOMPARE(document.plages()[i].premiere, plages[i].premiere);
            QCOMPARE(document.plages()[i].nombre, plages[i].nombre);
        }
        const QStringList descriptions = descriptionsScript(
            script, [](const QString &chemin) { return imageVisible(QImage(chemin)); });
        QCOMPARE(document.dessin().descriptions(), descriptions);
        // Joined, as the picture describes the script: patched in place by a change.
        QCOMPARE(document.dessin().description(),
            descriptions.isEmpty()
                ? QString()
                : QStringLiteral("script : ") + descriptions.join(QStringLiteral(" ; ")));
    }
    // Undone to the start, the new script's bytes; redone to the end, the last ones. A walk
    // may end with steps undone: the end of the history is where every step is redone.
    marche.toutRetablir();
    const QString fin = marche.documentScript().texte();
    QCOMPARE(marche.allerEtRetour(), QStringList({ QString(), fin }));
}

VORLUNE_TEST_MAIN_SANS_GUI(TestAleatoireScript)
#include "tst_aleatoire_script.moc"
