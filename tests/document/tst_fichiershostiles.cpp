#include "common/maisontest.h"
#include "document/documentscript.h"
#include "script/entree.h"
#include "script/lecturescript.h"
#include "script/textescript.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Ends the run, naming the case, when what it guards has not returned within its delay: a
// read that blocks would otherwise hold the test until CTest's timeout, saying nothing.
class Garde {
public:
    Garde(QByteArray cas_, std::chrono::seconds delai)
        : cas(std::move(cas_))
        , fil([this, delai]() {
            std::unique_lock<std::mutex> verrou(mutex);
            if (!condition.wait_for(verrou, delai, [this]() { return fini; })) {
                std::fprintf(stderr, "FAIL: « %s » still blocked after %lld s\n", cas.constData(),
                    static_cast<long long>(delai.count()));
                std::fflush(stderr);
                std::_Exit(1);
            }
        })
    {
    }
    Garde(const Garde &) = delete;
    Garde &operator=(const Garde &) = delete;
    ~Garde()
    {
        {
            const std::lock_guard<std::mutex> verrou(mutex);
            fini = true;
        }
        condition.notify_one();
        fil.join();
    }

private:
    QByteArray cas;
    std::mutex mutex;
    std::condition_variable condition;
    bool fini = false;
    std::thread fil;
};

bool ecrire(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size();
}

QByteArray lire(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

quint32 crc32(const QByteArray &octets)
{
    quint32 crc = 0xffffffffU;
    for (const char c : octets) {
        crc ^= quint8(c);
        for (int i = 0; i < 8; ++i)
            crc = (crc >> 1) ^ (0xedb88320U & (0U - (crc & 1U)));
    }
    return ~crc;
}

QByteArray grandEndian(quint32 v)
{
    const char octets[] = { char(v >> 24), char(v >> 16), char(v >> 8), char(v) };
    return QByteArray(octets, 4);
}

QByteArray morceauPng(const QByteArray &sorte, const QByteArray &donnees)
{
    const QByteArray morceau = sorte + donnees;
    return grandEndian(quint32(donnees.size())) + morceau + grandEndian(crc32(morceau));
}

// A PNG whose header announces cote × cote pixels, its data cut short after a few bytes: Qt
// reads a size as far as the data's start.
QByteArray enTetePng(quint32 cote)
{
    return QByteArray("\x89PNG\r\n\x1a\n", 8)
        + morceauPng(
            "IHDR", grandEndian(cote) + grandEndian(cote) + QByteArray("\x08\x02\0\0\0", 5))
        + morceauPng("IDAT", QByteArray("\x78\x9c\x63\x60", 4));
}

// A script that draws a shape and then the picture at `chemin`, with its "-- image choisie"
// comment (a console folder set) or with its Image.load line alone.
QByteArray scriptAvecImage(const QString &chemin, bool commentaire)
{
    Script script;
    script.entrees.push_back(
        entreeForme(TypeForme::RectanglePlein, 0, { 1, 2, 30, 40 }, { 31, 0, 0 }));
    script.entrees.push_back(entreeImage(QStringLiteral("photo"), chemin, 0, 0, 0));
    if (commentaire)
        script.dossierImages = QStringLiteral("/images");
    return texteScript(script).toUtf8();
}

// Lines of `motif` up to `taille` bytes, each whole.
QByteArray lignesJusqua(const QByteArray &motif, qsizetype taille)
{
    QByteArray octets;
    while (octets.size() + motif.size() <= taille)
        octets += motif;
    return octets;
}

// Blocks nested as deep as fits in `taille` bytes, a shape at the bottom.
QByteArray imbrication(qsizetype taille)
{
    const QByteArray tete("if Keys.held.A then\n");
    const QByteArray forme("screen.drawFillRect(SCREEN_UP, 1, 2, 3, 4, Color.new(1, 2, 3))\n");
    const auto texte = [&](int niveaux) {
        QByteArray debut;
        QByteArray fin;
        for (int i = 0; i < niveaux; ++i) {
            debut += QByteArray(4 * i, ' ') + tete;
            fin.prepend(QByteArray(4 * i, ' ') + "end\n");
        }
        return debut + QByteArray(4 * niveaux, ' ') + forme + fin;
    };
    int niveaux = 1;
    while (texte(niveaux + 1).size() <= taille)
        ++niveaux;
    return texte(niveaux);
}

// One hostile file: how it is made in the test's folder, and what opening it must give.
struct Hostile {
    const char *nom;
    // Makes the file in `dossier` and gives its path; empty when this system cannot.
    std::function<QString(const QDir &dossier)> preparer;
    // Refused with this reason after the Error box's start; empty for a script that opens.
    QString refus;
    // For a script that opens: the line under the screens about its picture.
    QString imageNonLue;
};

const QString pasOrdinaire = QStringLiteral("ce n'est pas un fichier ordinaire");

QString fichier(const QDir &dossier, const QString &nom, const QByteArray &octets)
{
    const QString chemin = dossier.filePath(nom);
    return ecrire(chemin, octets) ? chemin : QString();
}

#ifdef Q_OS_UNIX
QString lien(const QDir &dossier, const QString &nom, const QString &vers)
{
    const QString chemin = dossier.filePath(nom);
    return QFile::link(vers, chemin) ? chemin : QString();
}
QString tube(const QDir &dossier, const QString &nom)
{
    const QString chemin = dossier.filePath(nom);
    return ::mkfifo(QFile::encodeName(chemin).constData(), 0600) == 0 ? chemin : QString();
}
#endif

const std::vector<Hostile> &hostiles()
{
    static const std::vector<Hostile> table {
#ifdef Q_OS_UNIX
        { "FIFO", [](const QDir &d) { return tube(d, QStringLiteral("tube.lua")); }, pasOrdinaire,
            {} },
        { "/dev/zero",
            [](const QDir &d) {
                return lien(d, QStringLiteral("zero.lua"), QStringLiteral("/dev/zero"));
            },
            pasOrdinaire, {} },
        { "/dev/stdin on a silent pipe",
            [](const QDir &d) {
                return lien(d, QStringLiteral("stdin.lua"), QStringLiteral("/dev/stdin"));
            },
            pasOrdinaire, {} },
        { "/proc entry",
            [](const QDir &d) {
                return lien(d, QStringLiteral("proc.lua"), QStringLiteral("/proc/self/status"));
            },
            pasOrdinaire, {} },
        { "symlink loop",
            [](const QDir &d) {
                return lien(
                    d, QStringLiteral("boucle.lua"), d.filePath(QStringLiteral("boucle.lua")));
            },
            QString::fromLocal8Bit(std::strerror(ELOOP)), {} },
#endif
        { "directory",
            [](const QDir &d) {
                return d.mkdir(QStringLiteral("dossier.lua"))
                    ? d.filePath(QStringLiteral("dossier.lua"))
                    : QString();
            },
            QStringLiteral("c'est un dossier, pas un fichier"), {} },
#ifdef Q_OS_UNIX
        { "picture path a FIFO, in its comment",
            [](const QDir &d) {
                return fichier(d, QStringLiteral("image tube.lua"),
                    scriptAvecImage(tube(d, QStringLiteral("image.png")), true));
            },
            {},
            QStringLiteral("Image « image.png » non lue : ") + pasOrdinaire + QLatin1Char('.') },
        { "picture path a FIFO, in its Image.load line",
            [](const QDir &d) {
                return fichier(d, QStringLiteral("chargement tube.lua"),
                    scriptAvecImage(tube(d, QStringLiteral("chargement.png")), false));
            },
            {},
            QStringLiteral("Image « chargement.png » non lue : ") + pasOrdinaire
                + QLatin1Char('.') },
        { "picture path /dev/stdin on a silent pipe",
            [](const QDir &d) {
                return fichier(d, QStringLiteral("image stdin.lua"),
                    scriptAvecImage(QStringLiteral("/dev/stdin"), true));
            },
            {}, QStringLiteral("Image « stdin » non lue : ") + pasOrdinaire + QLatin1Char('.') },
        { "picture path /dev/zero",
            [](const QDir &d) {
                return fichier(d, QStringLiteral("image zero.lua"),
                    scriptAvecImage(QStringLiteral("/dev/zero"), false));
            },
            {}, QStringLiteral("Image « zero » non lue : ") + pasOrdinaire + QLatin1Char('.') },
#endif
        { "picture path a directory",
            [](const QDir &d) {
                d.mkdir(QStringLiteral("photos.png"));
                return fichier(d, QStringLiteral("image dossier.lua"),
                    scriptAvecImage(d.filePath(QStringLiteral("photos.png")), true));
            },
            {},
            QStringLiteral("Image « photos.png » non lue : c'est un dossier, pas un fichier.") },
        { "huge picture header",
            [](const QDir &d) {
                const QString image = d.filePath(QStringLiteral("geante.png"));
                if (!ecrire(image, enTetePng(1000000)))
                    return QString();
                return fichier(d, QStringLiteral("image geante.lua"), scriptAvecImage(image, true));
            },
            {},
            QStringLiteral("Image « geante.png » non lue : elle est trop grande : 1000000 × "
                           "1000000 pixels.") },
        { "picture file of 300 MiB",
            [](const QDir &d) {
                QFile image(d.filePath(QStringLiteral("enorme.png")));
                if (!image.open(QIODevice::WriteOnly) || !image.resize(qint64(300) * 1024 * 1024))
                    return QString();
                return fichier(
                    d, QStringLiteral("image enorme.lua"), scriptAvecImage(image.fileName(), true));
            },
            {},
            QStringLiteral("Image « enorme.png » non lue : le fichier est trop grand pour une "
                           "image : plus de 256 Mio.") },
        // How fast these read is the reader's: here they open, nothing blocks, the bytes come
        // back.
        { "1 MiB of if … and lines",
            [](const QDir &d) {
                return fichier(d, QStringLiteral("conditions.lua"),
                    lignesJusqua("if Keys.held.A and\n", tailleMaximaleScript - 4) + "end\n");
            },
            {}, {} },
        { "1 MiB of shapes",
            [](const QDir &d) {
                return fichier(d, QStringLiteral("formes.lua"),
                    lignesJusqua("screen.drawFillRect(SCREEN_UP, 1, 2, 3, 4, Color.new(1, 2, 3))\n",
                        tailleMaximaleScript));
            },
            {}, {} },
        { "deepest nesting in 1 MiB",
            [](const QDir &d) {
                return fichier(
                    d, QStringLiteral("imbrication.lua"), imbrication(tailleMaximaleScript));
            },
            {}, {} },
    };
    return table;
}

} // namespace

class TestFichiersHostiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void ouvrir_data();
    void ouvrir();

private:
    QTemporaryDir dossier;
#ifdef Q_OS_UNIX
    int tuyau[2] = { -1, -1 };
    int entreeAvant = -1;
#endif
};

void TestFichiersHostiles::initTestCase()
{
    QVERIFY(dossier.isValid());
#ifdef Q_OS_UNIX
    // Standard input a pipe nobody writes to: reading /dev/stdin would wait for good.
    QCOMPARE(::pipe(tuyau), 0);
    entreeAvant = ::dup(STDIN_FILENO);
    QVERIFY(::dup2(tuyau[0], STDIN_FILENO) >= 0);
#endif
}

void TestFichiersHostiles::cleanupTestCase()
{
#ifdef Q_OS_UNIX
    if (entreeAvant >= 0)
        ::dup2(entreeAvant, STDIN_FILENO);
    for (const int bout : tuyau) {
        if (bout >= 0)
            ::close(bout);
    }
#endif
}

void TestFichiersHostiles::ouvrir_data()
{
    QTest::addColumn<int>("cas");
    for (std::size_t i = 0; i < hostiles().size(); ++i)
        QTest::newRow(hostiles()[i].nom) << int(i);
}

// Each file opens, or is refused for what it is, within its delay; what opens comes back byte
// for byte when saved, and a picture it names that is no file is said not read.
void TestFichiersHostiles::ouvrir()
{
    QFETCH(int, cas);
    const Hostile &h = hostiles()[std::size_t(cas)];
    QTemporaryDir ici(dossier.filePath(QStringLiteral("cas XXXXXX")));
    QVERIFY(ici.isValid());
    const QString chemin = h.preparer(QDir(ici.path()));
    if (chemin.isEmpty())
        QSKIP("this system cannot make that file");
    const QByteArray avant
        = QFileInfo(chemin).isFile() && h.refus.isEmpty() ? lire(chemin) : QByteArray();

    DocumentScript document;
    QString erreur;
    qint64 duree = 0;
    {
        // Nothing may block: a file that does is named, and the run ends. How fast the files
        // open is for the bench, not a bound here.
        const Garde garde(h.nom, std::chrono::seconds(60));
        QElapsedTimer chrono;
        chrono.start();
        erreur = document.ouvrir(chemin);
        duree = chrono.elapsed();
    }
    qInfo("%s: %lld ms", h.nom, static_cast<long long>(duree));
    if (!h.refus.isEmpty()) {
        QCOMPARE(erreur,
            QStringLiteral("Le script « %1 » n'a pas pu être lu : %2").arg(chemin, h.refus));
        QVERIFY(document.fichier().isEmpty());
        QVERIFY(document.texte().isEmpty());
        return;
    }
    QCOMPARE(erreur, QString());
    QCOMPARE(document.fichier(), chemin);
    QCOMPARE(document.dessin().imagesNonLues(), h.imageNonLue);
    QCOMPARE(document.texte().toUtf8(), avant);
    const QString copie = ici.filePath(QStringLiteral("copie.lua"));
    QCOMPARE(document.enregistrer(copie), QString());
    QCOMPARE(lire(copie), avant);
}

VORLUNE_TEST_MAIN_SANS_GUI(TestFichiersHostiles)
#include "tst_fichiershostiles.moc"
