#include "app/traduction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

bool traduireQt(const QString &dossier)
{
    const QString fichier = QDir(dossier).filePath(QStringLiteral("qtbase_fr.qm"));
    // load() would fall back on other files of the folder ("qtbase.qm") when this one is missing.
    if (!QFileInfo::exists(fichier))
        return false;
    auto *traducteur = new QTranslator(QCoreApplication::instance());
    if (!traducteur->load(fichier)) {
        delete traducteur;
        return false;
    }
    return QCoreApplication::installTranslator(traducteur);
}

bool traduireQt()
{
    return traduireQt(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
