#include "document/fichierscript.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

LectureFichier lireFichierScript(const QString &chemin)
{
    QFile fichier(chemin);
    QByteArray octets;
    if (fichier.open(QIODevice::ReadOnly))
        octets = fichier.read(tailleMaximaleScript + 1);
    if (!fichier.isOpen() || fichier.error() != QFileDevice::NoError)
        return { {},
            QStringLiteral("Le script « %1 » n'a pas pu être lu : %2")
                .arg(chemin, fichier.errorString()) };
    return decoderFichierScript(octets, chemin);
}

QString ecrireFichierScript(const QString &chemin, const QString &texte)
{
    QSaveFile fichier(chemin);
    const QByteArray octets = texte.toUtf8();
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(octets) != octets.size()
        || !fichier.commit())
        return QStringLiteral("Le script n'a pas pu être enregistré dans « %1 » : %2")
            .arg(chemin, fichier.errorString());
    return {};
}
