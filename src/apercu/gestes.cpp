#include "apercu/gestes.h"

#include "dessin/pointage.h"

#include <QComboBox>
#include <QSpinBox>

namespace {

std::vector<int> valeursCadre(const ValeursCadre &cadre)
{
    return { cadre.x, cadre.y, cadre.largeur, cadre.hauteur };
}

Geste gesteForme(const ChampsForme &f)
{
    const int type = f.type->currentIndex();
    return { f.ecran, { f.x, f.y, f.largeur, f.hauteur },
        [type](const QPoint &depart, const QPoint &courant) {
            return valeursCadre(cadreTrace(type, depart, courant));
        } };
}

} // namespace

ChoixGeste gestesGraphique(const ChampsGraphique &champs, std::function<FormeMontree()> forme,
    std::function<bool()> imageChoisie)
{
    return [champs, forme = std::move(forme), imageChoisie = std::move(imageChoisie)](
               int) -> std::optional<Geste> {
        switch (forme()) {
        case FormeMontree::Dessin:
            return gesteForme(champs.dessin);
        case FormeMontree::Caneva:
            return gesteForme(champs.caneva);
        case FormeMontree::Image:
            break;
        }
        if (!imageChoisie())
            return std::nullopt;
        const QPoint position(champs.xImage->value(), champs.yImage->value());
        return Geste { champs.ecranImage, { champs.xImage, champs.yImage },
            [position](const QPoint &depart, const QPoint &courant) {
                const QPoint p = positionDeplacee(position, depart, courant);
                return std::vector<int> { p.x(), p.y() };
            } };
    };
}

ChoixGeste gestesStylet(const ChampsStylet &champs, std::function<TestMontre()> test)
{
    return [champs, test = std::move(test)](int) -> std::optional<Geste> {
        if (test() == TestMontre::Position)
            return Geste { nullptr, { champs.xPosition, champs.yPosition },
                [](const QPoint &, const QPoint &courant) {
                    const QPoint p = bornerAEcran(courant);
                    return std::vector<int> { p.x(), p.y() };
                } };
        return Geste { nullptr,
            { champs.xBoite, champs.yBoite, champs.largeurBoite, champs.hauteurBoite },
            [](const QPoint &depart, const QPoint &courant) {
                return valeursCadre(boiteTracee(depart, courant));
            } };
    };
}
