/*
 * Keeps unsaved text in a folder and finds it again after a run that ended early. Each recovery is
 * up to three files sharing one base name: the text, the path of its script and a lock.
 * FichierReprise takes a name and its lock at the first write, then rewrites the files.
 * reprisesLaissees tries the lock of each text it finds, and a lock it obtains marks a recovery
 * that can be offered. The lock is what separates a recovery in use from one left behind, so it
 * must be held before the files are touched.
 */
#include "document/reprise.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace {

const QLatin1String suffixeTexte(".lua");
const QLatin1String suffixeFichier(".fichier");
const QLatin1String suffixeVerrou(".verrou");

// The path of one of the three files of a recovery, from its text's path.
QString voisin(const QString &chemin, QLatin1String suffixe)
{
    // The ending is cut by length without being checked, so chemin must end in .lua:
    // reprise-12-1.lua gives reprise-12-1.verrou.
    return chemin.left(chemin.size() - suffixeTexte.size()) + suffixe;
}

// A lock that only a process that is gone gives up, however old it is.
std::unique_ptr<QLockFile> verrouDe(const QString &chemin)
{
    auto verrou = std::make_unique<QLockFile>(voisin(chemin, suffixeVerrou));
    verrou->setStaleLockTime(0);
    // No waiting: a lock held elsewhere gives null at once, and so does a lock file that cannot be
    // created.
    if (!verrou->tryLock(0))
        return nullptr;
    return verrou;
}

QString ecrireEntier(const QString &chemin, const QByteArray &octets)
{
    QSaveFile fichier(chemin);
    // QSaveFile writes to a temporary file that commit() puts in place, so a return from here
    // leaves the earlier file untouched.
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(octets) != octets.size()
        || !fichier.flush() || !fichier.commit())
        return fichier.errorString();
    if (QFileInfo(chemin).size() != octets.size())
        return QStringLiteral("le fichier écrit n'a pas la taille attendue");
    return {};
}

} // namespace

QString dossierReprises()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/reprises");
}

FichierReprise::FichierReprise(QString dossier_)
    : dossier(std::move(dossier_))
{
}

// Defined here because the unique_ptr needs the complete QLockFile to delete it, and the header
// only declares that class.
FichierReprise::~FichierReprise() = default;

bool FichierReprise::nommer()
{
    if (verrou)
        return true;
    if (!QDir().mkpath(dossier))
        return false;
    // Each window of the process a name of its own; a name a process of the same number left
    // behind stays for the offer.
    static int dernier = 0;
    // dernier is shared by all instances and moves on even after a refusal: in process 4120 the
    // first window tries reprise-4120-1.lua, the second starts at reprise-4120-2.lua or later.
    for (int essais = 0; essais < 1000; ++essais) {
        const QString chemin = QDir(dossier).filePath(QStringLiteral("reprise-%1-%2.lua")
                                                          .arg(QCoreApplication::applicationPid())
                                                          .arg(++dernier));
        if (QFileInfo::exists(chemin))
            continue;
        if (auto pris = verrouDe(chemin)) {
            verrou = std::move(pris);
            chemin_ = chemin;
            return true;
        }
    }
    return false;
}

QString FichierReprise::ecrire(const QString &texte, const QString &fichier)
{
    const auto echec = [this](const QString &raison) {
        return QStringLiteral("Le fichier de reprise n'a pas pu être écrit dans « %1 » : %2")
            .arg(QDir::toNativeSeparators(dossier), raison);
    };
    if (!nommer())
        return echec(QStringLiteral("le dossier ne peut pas être créé ni recevoir de fichier"));
    // The script's file first: a text is never named after a file it does not belong to.
    if (!fichierConnu || fichier != fichierEcrit) {
        const QString nom = voisin(chemin_, suffixeFichier);
        // A new script has no name file; one left from an earlier script would claim this text.
        if (fichier.isEmpty()) {
            if (QFileInfo::exists(nom) && !QFile::remove(nom))
                return echec(QStringLiteral("le nom du script ne peut pas être retiré"));
        } else if (const QString erreur = ecrireEntier(nom, fichier.toUtf8()); !erreur.isEmpty())
            return echec(erreur);
        // Remembered only once the name is on file, so after a failure the next call with that
        // name tries again.
        fichierEcrit = fichier;
        fichierConnu = true;
    }
    const QString erreur = ecrireEntier(chemin_, texte.toUtf8());
    return erreur.isEmpty() ? QString() : echec(erreur);
}

void FichierReprise::effacer()
{
    if (chemin_.isEmpty())
        return;
    QFile::remove(chemin_);
    QFile::remove(voisin(chemin_, suffixeFichier));
    // The name file is gone, so the next write must make it again even for the same script. The
    // lock is kept, which reserves the base name.
    fichierConnu = false;
}

RepriseLaissee::RepriseLaissee(QString chemin, std::unique_ptr<QLockFile> verrou_)
    : chemin_(std::move(chemin))
    , verrou(std::move(verrou_))
{
    // A file that cannot be opened leaves its field empty; without a name file the text therefore
    // counts as a new script.
    QFile texte(chemin_);
    if (texte.open(QIODevice::ReadOnly))
        octets_ = texte.readAll();
    QFile nom(voisin(chemin_, suffixeFichier));
    if (nom.open(QIODevice::ReadOnly))
        fichier_ = QString::fromUtf8(nom.readAll());
    moment_ = QFileInfo(chemin_).lastModified();
}

RepriseLaissee::~RepriseLaissee() = default;
RepriseLaissee::RepriseLaissee(RepriseLaissee &&) noexcept = default;
RepriseLaissee &RepriseLaissee::operator=(RepriseLaissee &&) noexcept = default;

void RepriseLaissee::effacer()
{
    QFile::remove(chemin_);
    QFile::remove(voisin(chemin_, suffixeFichier));
    // Released last, so that no other start can take this recovery while its files are being
    // removed.
    verrou.reset();
}

std::vector<RepriseLaissee> reprisesLaissees(const QString &dossier)
{
    std::vector<RepriseLaissee> laissees;
    const QDir d(dossier);
    if (!d.exists())
        return laissees;
    for (const QString &nom :
        d.entryList({ QStringLiteral("reprise-*.lua") }, QDir::Files | QDir::Hidden)) {
        const QString chemin = d.filePath(nom);
        if (auto verrou = verrouDe(chemin))
            laissees.emplace_back(chemin, std::move(verrou));
    }
    // A name or a lock left without its text, by a window that had nothing to keep when its
    // run ended: taken from the process that left it, then thrown away.
    for (const QString &nom :
        d.entryList({ QStringLiteral("reprise-*.fichier"), QStringLiteral("reprise-*.verrou") },
            QDir::Files | QDir::Hidden)) {
        // Either ending leads back to the same text: reprise-12-1.fichier and reprise-12-1.verrou
        // both give reprise-12-1.lua. If that text exists, the loop above has already dealt with
        // it.
        const QString base = d.filePath(nom.left(nom.lastIndexOf(QLatin1Char('.'))));
        const QString chemin = base + suffixeTexte;
        if (QFileInfo::exists(chemin))
            continue;
        // The lock file itself goes when verrou is destroyed at the end of this if.
        if (auto verrou = verrouDe(chemin))
            QFile::remove(voisin(chemin, suffixeFichier));
    }
    std::sort(laissees.begin(), laissees.end(),
        [](const RepriseLaissee &a, const RepriseLaissee &b) { return a.moment() > b.moment(); });
    return laissees;
}

QString texteReprise(const QString &fichier, const QDateTime &moment)
{
    const QLocale francais(QLocale::French, QLocale::France);
    const QDate jour = moment.date();
    // French writes the first of the month as 1er, while the other days stay plain numbers.
    const QString quand = QStringLiteral("le %1%2 %3 %4 à %5")
                              .arg(jour.day())
                              .arg(jour.day() == 1 ? QStringLiteral("er") : QString())
                              .arg(francais.monthName(jour.month()))
                              .arg(jour.year())
                              .arg(moment.time().toString(QStringLiteral("HH:mm")));
    if (fichier.isEmpty())
        return QStringLiteral("Un nouveau script n'était pas enregistré quand Vorlune s'est "
                              "arrêté, %1.")
            .arg(quand);
    // Both values go in through a single arg call, so a %2 inside the file name is not taken for a
    // placeholder.
    return QStringLiteral("Le script « %1 » n'était pas enregistré quand Vorlune s'est arrêté, %2.")
        .arg(QFileInfo(fichier).fileName(), quand);
}
