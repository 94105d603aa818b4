#pragma once

#include <QFile>
#include <QString>

#include <memory>

// A file opened for reading only once it is known to be a regular file (links followed) of a
// real file system, no larger than its bound: a FIFO, a device, a socket, a folder or a file
// of /proc or /sys is never opened, so that nothing a path names can block the window.
struct FichierOuvert {
    // Open for reading; null when it was not opened.
    std::unique_ptr<QFile> fichier;
    // Why not, in French, to follow « : » (the system's reason when it could not be looked
    // at or opened).
    QString raison;
    // Not opened for being what it is, or larger than the bound: never touched.
    bool refuse = false;
    bool tropGrand = false;
};
[[nodiscard]] FichierOuvert ouvrirFichierOrdinaire(const QString &chemin, qint64 maximum);
