/*
 * Opens a path for reading after checking what it names, and otherwise says in French why not. On
 * Unix the path is examined first, opened as a descriptor, examined again through that descriptor,
 * and only then handed to a QFile; elsewhere QFileInfo does the checks before the QFile opens. A
 * result holds either an open file or a reason, and the flags tell a refusal by kind or size from
 * a failure of the system.
 */
#include "dessin/fichierordinaire.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/vfs.h>
#endif
#ifndef Q_OS_UNIX
#include <QFileInfo>
#endif

namespace {

QString pasOrdinaire()
{
    return QStringLiteral("ce n'est pas un fichier ordinaire");
}

QString dossier()
{
    return QStringLiteral("c'est un dossier, pas un fichier");
}

FichierOuvert refus(QString raison)
{
    // `refuse` is what sets this apart from echecSysteme(), which leaves it false: there the
    // system failed, here the file was turned down.
    FichierOuvert r;
    r.raison = std::move(raison);
    r.refuse = true;
    return r;
}

FichierOuvert tropGrand()
{
    FichierOuvert r = refus(QStringLiteral("le fichier est trop grand"));
    r.tropGrand = true;
    return r;
}

#ifdef Q_OS_UNIX

FichierOuvert echecSysteme(int erreur)
{
    FichierOuvert r;
    r.raison = QString::fromLocal8Bit(std::strerror(erreur));
    return r;
}

// Their files call themselves regular, yet are made by the kernel as they are read: some
// never end, some block.
bool systemeDuNoyau([[maybe_unused]] const char *nom)
{
#ifdef Q_OS_LINUX
    struct statfs systeme { };
    // When the file system cannot be asked, the file is not taken for a kernel one, and the steps
    // that follow decide.
    if (::statfs(nom, &systeme) != 0)
        return false;
    // The type of f_type varies with the architecture and may be signed; the cast gives it the
    // type of the constants below.
    const auto sorte = static_cast<unsigned long>(systeme.f_type);
    for (const unsigned long noyau : { 0x9fa0UL /* proc */, 0x62656572UL /* sysfs */,
             0x64626720UL /* debugfs */, 0x74726163UL /* tracefs */, 0x73636673UL /* securityfs */,
             0x27e0ebUL /* cgroup */, 0x63677270UL /* cgroup2 */, 0xde5e81e4UL /* efivarfs */ }) {
        if (sorte == noyau)
            return true;
    }
#endif
    return false;
}

#endif

} // namespace

FichierOuvert ouvrirFichierOrdinaire(const QString &chemin, qint64 maximum)
{
#ifdef Q_OS_UNIX
    const QByteArray nom = QFile::encodeName(chemin);
    struct stat etat { };
    // stat() follows links, so a link is judged by its target. An empty name never reaches the
    // call, so errno would mean nothing and ENOENT stands in for it.
    if (nom.isEmpty() || ::stat(nom.constData(), &etat) != 0)
        return echecSysteme(nom.isEmpty() ? ENOENT : errno);
    // Tested before the general case, so that a folder gets a reason of its own.
    if (S_ISDIR(etat.st_mode))
        return refus(dossier());
    if (!S_ISREG(etat.st_mode) || systemeDuNoyau(nom.constData()))
        return refus(pasOrdinaire());
    if (etat.st_size > maximum)
        return tropGrand();
    // Non-blocking, and looked at again once open: the path may name something else by then.
    const int descripteur = ::open(nom.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descripteur < 0)
        return echecSysteme(errno);
    // The descriptor stays on the file that was opened, whatever the path names now. `etat` is
    // filled anew, which the size test below relies on.
    if (::fstat(descripteur, &etat) != 0 || !S_ISREG(etat.st_mode)) {
        ::close(descripteur);
        return refus(pasOrdinaire());
    }
    if (etat.st_size > maximum) {
        ::close(descripteur);
        return tropGrand();
    }
    auto fichier = std::make_unique<QFile>();
    // Once this succeeds the QFile owns the descriptor and closes it; until then each way out has
    // to close it by hand.
    if (!fichier->open(descripteur, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descripteur);
        FichierOuvert r;
        r.raison = fichier->errorString();
        return r;
    }
#else
    const QFileInfo info(chemin);
    if (info.isDir())
        return refus(dossier());
    // A missing file passes this test and fails at open(), which supplies the reason.
    if (info.exists() && !info.isFile())
        return refus(pasOrdinaire());
    if (info.size() > maximum)
        return tropGrand();
    auto fichier = std::make_unique<QFile>(chemin);
    if (!fichier->open(QIODevice::ReadOnly)) {
        FichierOuvert r;
        r.raison = fichier->errorString();
        return r;
    }
#endif
    FichierOuvert r;
    r.fichier = std::move(fichier);
    return r;
}
