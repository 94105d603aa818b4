/*
 * Serves the icon at any size from a table of drawn pictures. pixmap picks a picture with
 * rangPour, gets it through dessinee, which keeps converted pictures in normales, then scales it
 * when the size differs and restyles it for modes other than Normal. paint goes through pixmap
 * too.
 */
#include "app/iconedessinee.h"

#include "app/taillesicone.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <vector>

namespace {

// Wraps the drawn pictures where they are, converting one only when a size is first asked for.
class MoteurIconeDessinee : public QIconEngine {
public:
    MoteurIconeDessinee()
        : normales(std::size_t(nombreTaillesIcone))
    {
    }

    // The copy shares the pixmaps already converted, since QPixmap is implicitly shared.
    QIconEngine *clone() const override { return new MoteurIconeDessinee(*this); }

    QString key() const override { return QStringLiteral("vorlune-dessinee"); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> tailles;
        for (int rang = 0; rang < nombreTaillesIcone; ++rang)
            tailles.append(QSize(taillesIcone[rang].cote, taillesIcone[rang].cote));
        return tailles;
    }

    QSize actualSize(const QSize &taille, QIcon::Mode, QIcon::State) override { return taille; }

    QPixmap pixmap(const QSize &taille, QIcon::Mode mode, QIcon::State) override
    {
        if (taille.isEmpty())
            return QPixmap();
        QPixmap image = dessinee(rangPour(taille));
        if (image.size() != taille)
            image = image.scaled(taille, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (mode == QIcon::Normal)
            return image;
        // Disabled, active and selected icons look as the style draws those of any other icon.
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, image, &option);
    }

    void paint(QPainter *peintre, const QRect &cadre, QIcon::Mode mode, QIcon::State etat) override
    {
        // Asks in device pixels: a 32 by 32 frame at ratio 2 gets a 64 by 64 pixmap, drawn into
        // the same frame.
        const QSize taille = cadre.size() * peintre->device()->devicePixelRatio();
        peintre->drawPixmap(cadre, pixmap(taille, mode, etat));
    }

private:
    // The smallest drawn size that covers `taille`, or the largest.
    static int rangPour(const QSize &taille)
    {
        // The first match is the smallest provided the table runs from small to large. With sides
        // of 16, 32 and 48, 20 by 20 would take 32, and 64 by 64 would take 48.
        for (int rang = 0; rang < nombreTaillesIcone; ++rang) {
            if (taillesIcone[rang].cote >= taille.width()
                && taillesIcone[rang].cote >= taille.height())
                return rang;
        }
        return nombreTaillesIcone - 1;
    }

    QPixmap dessinee(int rang)
    {
        // A reference, so that the conversion below fills the slot; a null pixmap marks a size not
        // converted yet.
        QPixmap &image = normales[std::size_t(rang)];
        if (image.isNull()) {
            const TailleIcone &dessin = taillesIcone[rang];
            const QImage pixels(reinterpret_cast<const uchar *>(dessin.pixels), dessin.cote,
                dessin.cote, dessin.cote * int(sizeof(quint32)),
                QImage::Format_ARGB32_Premultiplied);
            image = QPixmap::fromImage(pixels);
        }
        return image;
    }

    std::vector<QPixmap> normales;
};

} // namespace

QIcon iconeDessinee()
{
    // QIcon takes ownership of the engine.
    return QIcon(new MoteurIconeDessinee);
}
