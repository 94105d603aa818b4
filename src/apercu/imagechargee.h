#pragma once

#include <QImage>
#include <QString>

// The picture a path names, read again only when the path changes; null when none reads.
class ImageChargee {
public:
    [[nodiscard]] const QImage &depuis(const QString &chemin);

private:
    QString cheminLu;
    QImage image;
};
