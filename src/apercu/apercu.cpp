#include "apercu/apercu.h"

#include "dessin/dessin.h"

#include <QPainter>

#include <algorithm>

namespace {

// Between the two screens, as on the console.
constexpr int ecart = 10;

} // namespace

Apercu::Apercu(Disposition quels)
    : disposition(quels)
    , images { ecranNoir(), ecranNoir() }
{
    setObjectName(quels == Disposition::DeuxEcrans ? QStringLiteral("apercuGraphique")
                                                   : QStringLiteral("apercuEvenement"));
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(quels == Disposition::DeuxEcrans
            ? QStringLiteral("Aperçu des deux écrans de la console")
            : QStringLiteral("Aperçu de l'écran inférieur de la console"));
}

int Apercu::nombreEcrans() const
{
    return disposition == Disposition::DeuxEcrans ? 2 : 1;
}

int Apercu::hauteurLegende() const
{
    return fontMetrics().height() + 2;
}

QSize Apercu::tailleA(int echelle_) const
{
    const int n = nombreEcrans();
    return { largeurEcran * echelle_,
        n * (hauteurLegende() + hauteurEcran * echelle_) + (n - 1) * ecart };
}

int Apercu::echelle() const
{
    const int n = nombreEcrans();
    const int libre = height() - n * hauteurLegende() - (n - 1) * ecart;
    return std::max(1, std::min(width() / largeurEcran, libre / (n * hauteurEcran)));
}

QRect Apercu::zoneEcran(int rang) const
{
    // At the top left, under the column's own caption.
    const int e = echelle();
    const int pas = hauteurLegende() + hauteurEcran * e + ecart;
    return { 0, rang * pas + hauteurLegende(), largeurEcran * e, hauteurEcran * e };
}

QRect Apercu::zoneHaut() const
{
    return disposition == Disposition::DeuxEcrans ? zoneEcran(0) : QRect();
}

QRect Apercu::zoneBas() const
{
    return zoneEcran(nombreEcrans() - 1);
}

QSize Apercu::sizeHint() const
{
    return tailleA(1);
}

QSize Apercu::minimumSizeHint() const
{
    return tailleA(1);
}

void Apercu::paintEvent(QPaintEvent *)
{
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const auto peindreEcran = [&](const QRect &zone, const QImage &image, const QString &legende) {
        const QRect ligne(
            zone.left(), zone.top() - hauteurLegende(), zone.width(), hauteurLegende());
        peintre.drawText(ligne, Qt::AlignLeft | Qt::AlignVCenter, legende);
        peintre.drawImage(zone, image);
    };
    if (disposition == Disposition::DeuxEcrans)
        peindreEcran(zoneHaut(), images.haut, QStringLiteral("écran supérieur"));
    peindreEcran(zoneBas(), images.bas, QStringLiteral("écran inférieur"));
}
