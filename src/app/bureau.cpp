#include "app/bureau.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

void presenterAuBureau()
{
    // One scalable SVG, or the PNG sizes where the program carries no SVG plugin.
    QIcon icone;
    const QDir icones(QStringLiteral(":/icones"));
    for (const QString &fichier : icones.entryList(QDir::Files))
        icone.addFile(icones.filePath(fichier));
    QApplication::setWindowIcon(icone);
    QGuiApplication::setDesktopFileName(QStringLiteral(VORLUNE_ID));
}
