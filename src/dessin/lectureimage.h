#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;

// The largest picture file that is read.
constexpr qint64 tailleMaximaleFichierImage = qint64(256) * 1024 * 1024;

// The size a picture gives in its header when a picture of that size is more than Qt agrees
// to allocate (QImageReader::allocationLimit()), so that it is refused for its size and not
// for its contents; an invalid size for any other file. Nothing is decoded.
[[nodiscard]] QSize tailleHorsLimite(QIODevice *appareil);

// A picture file read, only when it is a regular file of a size a picture file can have.
struct LectureImage {
    QImage image;
    // Its header's size when that is over Qt's limit.
    QSize tropGrande;
    // Why the picture is null, in French, to follow « : ».
    QString raison;
    // Never opened: not a regular file, or too large a file.
    bool refusee = false;
};
[[nodiscard]] LectureImage lireImage(const QString &chemin);
