#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

class QLockFile;

// Where the recovery files are kept: a folder of the user's data folder.
[[nodiscard]] QString dossierReprises();

// The recovery file of one window's script while it has changes not saved: its exact text,
// beside it the name of the script's file, and a lock that tells the other windows, in this
// process or another, that it is in use. Its name is taken at the first write and kept; the
// lock lasts until this object goes, the files until effacer().
class FichierReprise {
public:
    explicit FichierReprise(QString dossier);
    ~FichierReprise();
    FichierReprise(const FichierReprise &) = delete;
    FichierReprise &operator=(const FichierReprise &) = delete;

    // Replaces the file at once or not at all with `texte`, in UTF-8 as a save writes it, for
    // a script saved in `fichier` (empty for a new script); the system's reason when it could
    // not be written.
    [[nodiscard]] QString ecrire(const QString &texte, const QString &fichier);
    // Removes the files; the next write makes them again under the same name.
    void effacer();
    // The text's file, empty until the first write.
    [[nodiscard]] const QString &chemin() const { return chemin_; }

private:
    [[nodiscard]] bool nommer();

    QString dossier;
    QString chemin_;
    std::unique_ptr<QLockFile> verrou;
    // The script's file the last write named, so that its name is written only when it
    // changes.
    QString fichierEcrit;
    bool fichierConnu = false;
};

// A recovery file no running window holds: a run ended without saving. It stays locked for
// the caller while this object lives, so that another start does not offer it too.
class RepriseLaissee {
public:
    RepriseLaissee(QString chemin, std::unique_ptr<QLockFile> verrou);
    ~RepriseLaissee();
    RepriseLaissee(RepriseLaissee &&) noexcept;
    RepriseLaissee &operator=(RepriseLaissee &&) noexcept;

    [[nodiscard]] const QString &chemin() const { return chemin_; }
    // The script's text as it was last written.
    [[nodiscard]] const QByteArray &octets() const { return octets_; }
    // The file the script belonged to, empty for a new script.
    [[nodiscard]] const QString &fichier() const { return fichier_; }
    // When it was last written.
    [[nodiscard]] const QDateTime &moment() const { return moment_; }
    // Removes it for good.
    void effacer();

private:
    QString chemin_;
    std::unique_ptr<QLockFile> verrou;
    QByteArray octets_;
    QString fichier_;
    QDateTime moment_;
};

// The recovery files in `dossier` that no running window holds, the last written first.
[[nodiscard]] std::vector<RepriseLaissee> reprisesLaissees(const QString &dossier);

// What the offer at start-up says of a recovery: the script's file name (or a new script) and
// when it was last written, in French.
[[nodiscard]] QString texteReprise(const QString &fichier, const QDateTime &moment);
