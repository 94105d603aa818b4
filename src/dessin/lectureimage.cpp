/*
 * Reads a picture file and, when that fails, works out which reason to give. The file comes from
 * ouvrirFichierOrdinaire() and is decoded once; only after a failure is the header read again, to
 * tell a picture over Qt's allocation limit from an unreadable one.
 */
#include "dessin/lectureimage.h"

#include "dessin/fichierordinaire.h"
#include "lua/textelua.h"

#include <QImageReader>

QSize tailleHorsLimite(QIODevice *appareil)
{
    QImageReader lecteur(appareil);
    const QSize taille = lecteur.size();
    // The limit is given in mebibytes, and 0 means no limit, in which case no size is too large.
    const qint64 limite = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if (!taille.isValid() || limite <= 0)
        return {};
    // The same count as Qt's: rows padded to 32 bits, at the depth the header announces.
    const QImage::Format format = lecteur.imageFormat();
    const qint64 profondeur
        = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    // For 10 pixels of 24 bits: (240 + 31) / 32 = 8 words, so 32 bytes instead of 30.
    const qint64 parLigne = (qint64(taille.width()) * profondeur + 31) / 32 * 4;
    return parLigne * taille.height() > limite ? taille : QSize();
}

LectureImage lireImage(const QString &chemin)
{
    LectureImage lue;
    const FichierOuvert ouvert = ouvrirFichierOrdinaire(chemin, tailleMaximaleFichierImage);
    if (!ouvert.fichier) {
        lue.raison = ouvert.tropGrand
            ? QStringLiteral("le fichier est trop grand pour une image : plus de 256 Mio")
            : ouvert.raison;
        lue.refusee = ouvert.refuse;
        return lue;
    }
    QImageReader lecteur(ouvert.fichier.get());
    lue.image = lecteur.read();
    if (!lue.image.isNull())
        return lue;
    // Decoding has moved the position in the file, and the header is at its start.
    ouvert.fichier->seek(0);
    lue.tropGrande = tailleHorsLimite(ouvert.fichier.get());
    lue.raison = lue.tropGrande.isValid() ? QStringLiteral("elle est trop grande : ")
            + texteEntier(lue.tropGrande.width()) + QStringLiteral(" × ")
            + texteEntier(lue.tropGrande.height()) + QStringLiteral(" pixels")
                                          : QStringLiteral("ce n'est pas une image lisible");
    return lue;
}
