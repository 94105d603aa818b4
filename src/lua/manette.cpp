#include "lua/manette.h"

#include "lua/termes.h"

namespace {

std::uint32_t bit(int touche)
{
    if (touche < 0 || touche >= nombreTouches())
        return 0;
    return std::uint32_t(1) << unsigned(touche);
}

int indexEtat(int etat)
{
    return etat == 0 || etat == 1 ? etat : 2;
}

} // namespace

int nombreTouches()
{
    // The writer names no button past the last one.
    static const int nombre = [] {
        const QString sansNom = termeTouche(-1, 0).texte;
        int n = 0;
        while (termeTouche(n, 0).texte != sansNom)
            ++n;
        return n;
    }();
    return nombre;
}

bool operator==(const Lecture &a, const Lecture &b)
{
    return a.touches == b.touches && a.stylet == b.stylet && a.x == b.x && a.y == b.y;
}

void Manette::appuyer(int touche)
{
    enfoncees |= bit(touche);
    appuyees |= bit(touche);
}

void Manette::relacher(int touche)
{
    enfoncees &= ~bit(touche);
}

void Manette::toucher(int x_, int y_)
{
    pose = true;
    poseDepuisLecture = true;
    x = x_;
    y = y_;
}

void Manette::lever()
{
    pose = false;
}

void Manette::toutRelacher()
{
    enfoncees = 0;
    pose = false;
}

Lecture Manette::lire()
{
    Lecture lecture { enfoncees | appuyees, pose || poseDepuisLecture, x, y };
    appuyees = 0;
    poseDepuisLecture = false;
    return lecture;
}

bool EtatsEntrees::touche(int indexTouche, int indexEtat_) const
{
    return (touches[std::size_t(indexEtat(indexEtat_))] & bit(indexTouche)) != 0;
}

bool EtatsEntrees::etatStylet(int indexEtat_) const
{
    return stylet[std::size_t(indexEtat(indexEtat_))];
}

EtatsEntrees etatsImage(const Lecture &precedente, const Lecture &courante)
{
    EtatsEntrees etats;
    etats.touches = { courante.touches, precedente.touches & ~courante.touches,
        courante.touches & ~precedente.touches };
    etats.stylet = { courante.stylet, precedente.stylet && !courante.stylet,
        courante.stylet && !precedente.stylet };
    etats.x = courante.x;
    etats.y = courante.y;
    return etats;
}
