/*
 * Works out, from the points of a drag on the screens, the values of a form's fields. A Geste
 * pairs a list of fields with a function from the start and current points to their values, in the
 * same order as the fields. The two public functions return choosers that ask at each call which
 * form or test is shown, so they follow later changes of it, and they give no gesture when the
 * position fields are missing.
 */
#include "apercu/gestes.h"

#include "apercu/description.h"
#include "dessin/pointage.h"

#include <QComboBox>
#include <QSpinBox>

namespace {

std::vector<int> valeursCadre(const ValeursCadre &cadre)
{
    return { cadre.x, cadre.y, cadre.largeur, cadre.hauteur };
}

bool aUneTaille(const ChampsPlace &champs)
{
    return champs.largeur && champs.hauteur;
}

Geste gesteForme(const ChampsPlace &f)
{
    // Read once as the gesture is built and captured by value, so the shape's type cannot change
    // during the drag; a form without a type list counts as index 0.
    const TypeForme type = typeFormeAIndex(f.typeForme ? f.typeForme->currentIndex() : 0);
    return { f.ecran, { f.x, f.y, f.largeur, f.hauteur },
        [type](const QPoint &depart, const QPoint &courant) {
            return valeursCadre(cadreTrace(type, depart, courant));
        } };
}

Geste gesteDeplacement(const ChampsPlace &f)
{
    // Where the picture stood as the gesture was built: each step is worked out from it, not from
    // fields the drag has already changed.
    const QPoint position(f.x->value(), f.y->value());
    return { f.ecran, { f.x, f.y }, [position](const QPoint &depart, const QPoint &courant) {
                const QPoint p = positionDeplacee(position, depart, courant);
                return std::vector<int> { p.x(), p.y() };
            } };
}

Geste gesteBoite(const ChampsPlace &f)
{
    return { nullptr, { f.x, f.y, f.largeur, f.hauteur },
        [](const QPoint &depart, const QPoint &courant) {
            return valeursCadre(boiteTracee(depart, courant));
        } };
}

Geste gestePoint(const ChampsPlace &f)
{
    return { nullptr, { f.x, f.y }, [](const QPoint &, const QPoint &courant) {
                const QPoint p = bornerAEcran(courant);
                return std::vector<int> { p.x(), p.y() };
            } };
}

} // namespace

ChoixGeste gestesGraphique(std::function<const FormeSuivie &()> formeMontree)
{
    return [formeMontree = std::move(formeMontree)](int) -> std::optional<Geste> {
        const FormeSuivie &forme = formeMontree();
        if (!forme.champs.x || !forme.champs.y)
            return std::nullopt;
        if (aUneTaille(forme.champs))
            return gesteForme(forme.champs);
        // Nothing to move until a picture shows.
        if (forme.scene().sorte != Scene::Sorte::Image)
            return std::nullopt;
        return gesteDeplacement(forme.champs);
    };
}

ChoixGeste gestesStylet(std::vector<TestSuivi> tests, std::function<const TestSuivi *()> testMontre)
{
    return [tests = std::move(tests), testMontre = std::move(testMontre)](
               int) -> std::optional<Geste> {
        const TestSuivi *test = testMontre();
        if (!test) {
            for (const TestSuivi &t : tests) {
                if (aUneTaille(t.champs)) {
                    // Points into the chooser's own vector, so it stays valid for the rest of the
                    // call.
                    test = &t;
                    break;
                }
            }
        }
        if (!test || !test->champs.x || !test->champs.y)
            return std::nullopt;
        return aUneTaille(test->champs) ? gesteBoite(test->champs) : gestePoint(test->champs);
    };
}
