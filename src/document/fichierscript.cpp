#include "document/fichierscript.h"

#include "dessin/fichierordinaire.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <system_error>
#include <windows.h>
#endif

namespace {

QString messageEchec(const QString &chemin, const QString &raison)
{
    return QStringLiteral("Le script n'a pas pu être enregistré dans « %1 » : %2")
        .arg(chemin, raison);
}

// What a link names, followed as far as it goes, so that the link itself stays a link.
QString cibleDesLiens(const QString &chemin)
{
    QFileInfo info(chemin);
    int profondeur = 128;
    while (info.isSymLink() && --profondeur > 0)
        info.setFile(info.symLinkTarget());
    return profondeur > 0 ? info.filePath() : chemin;
}

// Whether the system refused because the whole file system is read-only: its own words
// ("Read-only file system", or a permission) would point at the file.
bool enLectureSeule(const QString &dossier)
{
    const QStorageInfo systeme(dossier);
    return systeme.isValid() && systeme.isReadOnly();
}

QString raisonSysteme(const QString &dossier, const QString &raison)
{
    return enLectureSeule(dossier) ? QStringLiteral("le système de fichiers est en lecture seule")
                                   : raison;
}

#ifdef Q_OS_UNIX
QString raisonErrno(int erreur)
{
    return QString::fromLocal8Bit(std::strerror(erreur));
}
#endif

} // namespace

QString prefixeTemporaire(const QString &nom)
{
    return QLatin1Char('.') + nom + QStringLiteral(".vorlune-");
}

bool estTemporaire(const QString &nomFichier, const QString &nom)
{
    const QString prefixe = prefixeTemporaire(nom);
    return nomFichier.size() == prefixe.size() + 6 && nomFichier.startsWith(prefixe);
}

LectureFichier lireFichierScript(const QString &chemin)
{
    const FichierOuvert ouvert = ouvrirFichierOrdinaire(chemin, tailleMaximaleScript);
    // Too large a file is said so as for any file read too large.
    if (ouvert.tropGrand)
        return decoderFichierScript(QByteArray(tailleMaximaleScript + 1, '\0'), chemin);
    QByteArray octets;
    QString raison = ouvert.raison;
    if (ouvert.fichier) {
        octets = ouvert.fichier->read(tailleMaximaleScript + 1);
        if (ouvert.fichier->error() != QFileDevice::NoError)
            raison = ouvert.fichier->errorString();
    }
    if (!raison.isEmpty())
        return { {},
            QStringLiteral("Le script « %1 » n'a pas pu être lu : %2").arg(chemin, raison) };
    return decoderFichierScript(octets, chemin);
}

// Written beside the file under a name of its own, unbuffered, every write checked, forced to
// the disk and measured there before it takes the file's place in one rename: a write that
// fails leaves the earlier file as it was. QSaveFile cannot be trusted with it: on some
// versions its commit() succeeds after its last buffered write failed, putting a short file
// in place of the old one.
QString ecrireFichierScript(const QString &chemin, const QString &texte)
{
    const QString cible = cibleDesLiens(chemin);
    const QFileInfo info(cible);
    const QString dossier = info.absolutePath();
    if (info.isDir())
        return messageEchec(chemin, QStringLiteral("c'est un dossier"));
    if (info.exists() && !info.isWritable())
        return messageEchec(
            chemin, raisonSysteme(dossier, QStringLiteral("le fichier est protégé en écriture")));

    // What a save cut short left behind.
    const QDir ici(dossier);
    for (const QString &reste : ici.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (estTemporaire(reste, info.fileName()))
            QFile::remove(ici.filePath(reste));
    }

    QFile temporaire;
    const QString lettres
        = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    for (int essai = 0; essai < 100 && !temporaire.isOpen(); ++essai) {
        QString nom = prefixeTemporaire(info.fileName());
        for (int i = 0; i < 6; ++i)
            nom += lettres[QRandomGenerator::global()->bounded(int(lettres.size()))];
        temporaire.setFileName(ici.filePath(nom));
        if (QFileInfo::exists(temporaire.fileName()))
            continue;
        if (!temporaire.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return messageEchec(chemin, raisonSysteme(dossier, temporaire.errorString()));
    }
    if (!temporaire.isOpen())
        return messageEchec(chemin, QStringLiteral("aucun nom libre pour l'écrire"));

    const auto abandonner = [&](const QString &raison) {
        temporaire.close();
        temporaire.remove();
        return messageEchec(chemin, raisonSysteme(dossier, raison));
    };
    const QByteArray octets = texte.toUtf8();
    qint64 ecrits = 0;
    while (ecrits < octets.size()) {
        const qint64 n = temporaire.write(octets.constData() + ecrits, octets.size() - ecrits);
        if (n <= 0)
            return abandonner(temporaire.errorString());
        ecrits += n;
    }
#ifdef Q_OS_UNIX
    // Some file systems find out only here that the disk is full.
    if (::fsync(temporaire.handle()) != 0)
        return abandonner(raisonErrno(errno));
#endif
    const qint64 surLeDisque = temporaire.size();
    if (surLeDisque != octets.size())
        return abandonner(
            QStringLiteral("%1 octets écrits sur %2").arg(surLeDisque).arg(octets.size()));
    temporaire.close();
    if (temporaire.error() != QFileDevice::NoError)
        return abandonner(temporaire.errorString());
    // The file keeps its permissions; a new one has those the user's mask gives.
    if (info.exists())
        QFile::setPermissions(temporaire.fileName(), info.permissions());

#ifdef Q_OS_WIN
    if (!MoveFileExW(reinterpret_cast<const wchar_t *>(
                         QDir::toNativeSeparators(temporaire.fileName()).utf16()),
            reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(cible).utf16()),
            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return abandonner(
            QString::fromLocal8Bit(std::system_category().message(int(GetLastError()))));
#else
    if (std::rename(QFile::encodeName(temporaire.fileName()).constData(),
            QFile::encodeName(cible).constData())
        != 0)
        return abandonner(raisonErrno(errno));
    // The rename itself to the disk; the file is in place whatever this says.
    const int descripteur
        = ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descripteur >= 0) {
        (void)::fsync(descripteur);
        ::close(descripteur);
    }
#endif
    return {};
}
