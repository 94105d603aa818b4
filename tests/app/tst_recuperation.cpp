#include "apercu/reprisefenetre.h"
#include "apercu/signaux.h"
#include "app/lancement.h"
#include "app/principale.h"
#include "common/dialogues.h"
#include "common/maisontest.h"
#include "common/panneaux.h"
#include "common/question.h"
#include "document/reprise.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_UNIX
#include <sys/types.h>
#include <unistd.h>
#endif

// Work that survives the end of a run: the recovery file a window keeps, what ends a run,
// and the offer at the next start.
class TestRecuperation : public QObject {
    Q_OBJECT

private slots:
    void init();
    void apresUnArret_data();
    void apresUnArret();
    void ignorer();
    void enregistreOuAbandonne();
    void deuxFenetres();
    // Last: the loop it ends is the test's.
    void signalDansLaBoucle();

private:
    QString dossier;
};

namespace {

QStringList textesReprise()
{
    return QDir(dossierReprises())
        .entryList({ QStringLiteral("reprise-*.lua") }, QDir::Files | QDir::Hidden);
}

// The one recovery file's text, or a note of how many there are.
QByteArray seuleReprise()
{
    const QStringList textes = textesReprise();
    if (textes.size() != 1)
        return "<" + QByteArray::number(textes.size()) + " files>";
    return lire(QDir(dossierReprises()).filePath(textes.first()));
}

bool ajouter(Principale &f, int x)
{
    regler(f, { QStringLiteral("xDessin=%1").arg(x) });
    cliquer(bouton(f, "boutonAjouterScript"));
    return true;
}

// The offer at a start, answered with `reponse`.
QuestionLue proposer(Principale &f, const QString &reponse)
{
    QuestionLue lue;
    const Reponse reponses({ question(lue, reponse) });
    RepriseFenetre::proposer(&f);
    return lue;
}

#ifdef Q_OS_UNIX
// The program's run as it starts, with a script made in it through its buttons; saved first
// to `argv[2]` when given. Its text, in base 64 on a line of its own, once the last change is
// made; then the loop runs until it ends.
int enfant(int argc, char *argv[])
{
    const QString chemin = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    return lancer(argc, argv, [chemin](Principale &f) {
        if (!montrer(f))
            std::exit(3);
        ajouter(f, 1);
        if (!chemin.isEmpty()
            && cliquerEtChoisirFichier(bouton(f, "boutonEnregistrerScript"), chemin).vue)
            std::exit(4);
        ajouter(f, 2);
        ajouter(f, 3);
        std::printf("%s\n", vue(f)->toPlainText().toUtf8().toBase64().constData());
        std::fflush(stdout);
    });
}
#endif

} // namespace

void TestRecuperation::init()
{
    dossier = dossierReprises();
    QVERIFY(QDir(dossier).removeRecursively());
}

void TestRecuperation::apresUnArret_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("enregistre");

#ifdef Q_OS_UNIX
    QTest::newRow("SIGTERM, new script") << int(SIGTERM) << false;
    QTest::newRow("SIGTERM, saved then changed") << int(SIGTERM) << true;
    QTest::newRow("SIGINT, new script") << int(SIGINT) << false;
    QTest::newRow("SIGKILL, new script") << int(SIGKILL) << false;
    QTest::newRow("SIGKILL, saved then changed") << int(SIGKILL) << true;
#else
    QTest::newRow("no signals") << 0 << false;
#endif
}

void TestRecuperation::apresUnArret()
{
#ifndef Q_OS_UNIX
    QSKIP("POSIX only: signals");
#else
    QFETCH(int, signal);
    QFETCH(bool, enregistre);
    QTemporaryDir ici;
    QVERIFY(ici.isValid());
    const QString chemin = enregistre ? ici.filePath(QStringLiteral("travail.lua")) : QString();

    QProcess programme;
    programme.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments { QStringLiteral("--enfant") };
    if (enregistre)
        arguments << chemin;
    programme.start(QCoreApplication::applicationFilePath(), arguments);
    QVERIFY(programme.waitForStarted());
    QVERIFY(QTest::qWaitFor([&]() { return programme.canReadLine(); }, 30000));
    const QByteArray texte = QByteArray::fromBase64(programme.readLine().trimmed());
    QElapsedTimer depuis;
    depuis.start();
    QVERIFY(texte.count('\n') == 3);
    const QByteArray surDisque = enregistre ? lire(chemin) : QByteArray();

    if (signal == SIGKILL) {
        // Nothing is done at the end: the file was written within two seconds of the change.
        QVERIFY(QTest::qWaitFor([&]() { return seuleReprise() == texte; }, 2000));
        qInfo("recovery file written %lld ms after the last change was reported",
            static_cast<long long>(depuis.elapsed()));
        programme.kill();
        QVERIFY(programme.waitForFinished());
        QCOMPARE(programme.exitStatus(), QProcess::CrashExit);
    } else {
        QCOMPARE(::kill(static_cast<pid_t>(programme.processId()), signal), 0);
        QVERIFY(programme.waitForFinished(20000));
        // Ended as the loop ends when the window closes.
        QCOMPARE(programme.exitStatus(), QProcess::NormalExit);
        QCOMPARE(programme.exitCode(), 0);
        // Its lock went with it; the text stays.
        QCOMPARE(
            QDir(dossier).entryList({ QStringLiteral("*.verrou") }, QDir::Files | QDir::Hidden),
            QStringList());
    }
    QCOMPARE(seuleReprise(), texte);
    const QString reprise = QDir(dossier).filePath(textesReprise().first());
    const QString attendu = texteReprise(chemin, QFileInfo(reprise).lastModified());

    // The next start.
    Principale f;
    QVERIFY(montrer(f));
    const QuestionLue lue = proposer(f, QStringLiteral("Récupérer"));
    QVERIFY(lue.vue);
    QCOMPARE(lue.titre, QStringLiteral("Vorlune"));
    QCOMPARE(lue.texte, attendu);
    QCOMPARE(lue.precision, QStringLiteral("Voulez-vous le récupérer ?"));
    QCOMPARE(lue.boutons, QStringList({ QStringLiteral("Ignorer"), QStringLiteral("Récupérer") }));
    QCOMPARE(lue.boutonParDefaut, QStringLiteral("Récupérer"));
    QCOMPARE(vue(f)->toPlainText().toUtf8(), texte);
    QVERIFY(f.isWindowModified());
    // The old file went once this window's own held the text.
    QVERIFY(!QFileInfo::exists(reprise));
    QCOMPARE(seuleReprise(), texte);
    if (enregistre) {
        QCOMPARE(f.windowTitle(), QStringLiteral("travail.lua[*] — Vorlune"));
        QCOMPARE(lire(chemin), surDisque);
        // Saved to its file without a question, and nothing left to recover.
        QCOMPARE(dialoguesPendant([&f]() { cliquer(bouton(f, "boutonEnregistrerScript")); }), 0);
        QCOMPARE(lire(chemin), texte);
        QVERIFY(!f.isWindowModified());
    } else {
        QCOMPARE(f.windowTitle(), QStringLiteral("Nouveau script[*] — Vorlune"));
        QuestionLue fermeture;
        {
            const Reponse reponses({ question(fermeture, QStringLiteral("Ne pas enregistrer")) });
            QVERIFY(f.close());
        }
        QVERIFY(fermeture.vue);
    }
    QCOMPARE(textesReprise(), QStringList());
#endif
}

void TestRecuperation::ignorer()
{
    {
        FichierReprise laissee(dossier);
        QCOMPARE(laissee.ecrire(QStringLiteral("-- laissé\n"), QString()), QString());
    }
    QCOMPARE(textesReprise().size(), 1);
    Principale f;
    QVERIFY(montrer(f));
    const QuestionLue lue = proposer(f, QStringLiteral("Ignorer"));
    QVERIFY(lue.vue);
    QCOMPARE(textesReprise(), QStringList());
    QCOMPARE(QDir(dossier).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(f.windowTitle(), QStringLiteral("Vorlune"));
    QVERIFY(!f.isWindowModified());
    // Nothing more to offer.
    QCOMPARE(dialoguesPendant([&f]() { RepriseFenetre::proposer(&f); }), 0);
}

// Saved, taken back to its saved state, or given up at closing: no recovery file.
void TestRecuperation::enregistreOuAbandonne()
{
    QTemporaryDir ici;
    QVERIFY(ici.isValid());
    const QString chemin = ici.filePath(QStringLiteral("a.lua"));
    Principale f;
    QVERIFY(montrer(f));
    QVERIFY(textesReprise().isEmpty());
    ajouter(f, 1);
    QElapsedTimer depuis;
    depuis.start();
    QVERIFY(
        QTest::qWaitFor([&]() { return seuleReprise() == vue(f)->toPlainText().toUtf8(); }, 2000));
    qInfo(
        "recovery file written %lld ms after the change", static_cast<long long>(depuis.elapsed()));

    QVERIFY(!cliquerEtChoisirFichier(bouton(f, "boutonEnregistrerScript"), chemin).vue);
    QCOMPARE(textesReprise(), QStringList());
    ajouter(f, 2);
    QVERIFY(
        QTest::qWaitFor([&]() { return seuleReprise() == vue(f)->toPlainText().toUtf8(); }, 2000));
    QPlainTextEdit *v = vue(f);
    v->setFocus();
    QTest::keyClick(v, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!f.isWindowModified());
    QCOMPARE(textesReprise(), QStringList());
    QTest::keyClick(v, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(
        QTest::qWaitFor([&]() { return seuleReprise() == vue(f)->toPlainText().toUtf8(); }, 2000));

    // « Annuler » keeps it, « Ne pas enregistrer » gives it up.
    for (const QString &reponse :
        { QStringLiteral("Annuler"), QStringLiteral("Ne pas enregistrer") }) {
        QuestionLue lue;
        bool fermee = false;
        {
            const Reponse reponses({ question(lue, reponse) });
            fermee = f.close();
        }
        QVERIFY(lue.vue);
        QCOMPARE(fermee, reponse != QLatin1String("Annuler"));
        QCOMPARE(textesReprise().size(), fermee ? 0 : 1);
    }
    QCOMPARE(lire(chemin).count('\n'), 1);
}

void TestRecuperation::deuxFenetres()
{
    Principale une;
    Principale autre;
    QVERIFY(montrer(une));
    ajouter(une, 1);
    QVERIFY(montrer(autre));
    ajouter(autre, 2);
    ajouter(autre, 3);
    QVERIFY(QTest::qWaitFor([]() { return textesReprise().size() == 2; }, 2000));
    QList<QByteArray> textes;
    for (const QString &nom : textesReprise())
        textes << lire(QDir(dossier).filePath(nom));
    std::sort(textes.begin(), textes.end(),
        [](const QByteArray &a, const QByteArray &b) { return a.size() < b.size(); });
    QCOMPARE(textes,
        QList<QByteArray>(
            { vue(une)->toPlainText().toUtf8(), vue(autre)->toPlainText().toUtf8() }));
    // A third start offers neither: both windows run.
    Principale troisieme;
    QVERIFY(montrer(troisieme));
    QCOMPARE(dialoguesPendant([&troisieme]() { RepriseFenetre::proposer(&troisieme); }), 0);
}

// SIGTERM raised in the process, the handler installed: the loop writes the recovery file at
// once, before the second it otherwise waits, and ends.
void TestRecuperation::signalDansLaBoucle()
{
#ifndef Q_OS_UNIX
    QSKIP("POSIX only: signals");
#else
    arreterSurSignal();
    Principale f;
    QVERIFY(montrer(f));
    ajouter(f, 1);
    QCOMPARE(textesReprise(), QStringList());
    const QByteArray texte = vue(f)->toPlainText().toUtf8();
    QElapsedTimer depuis;
    depuis.start();
    QTimer garde;
    garde.setSingleShot(true);
    QObject::connect(&garde, &QTimer::timeout, []() { QCoreApplication::exit(99); });
    garde.start(10000);
    QCOMPARE(std::raise(SIGTERM), 0);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(depuis.elapsed() < 1000);
    QCOMPARE(seuleReprise(), texte);
    QVERIFY(f.isVisible());
#endif
}

int main(int argc, char *argv[])
{
#ifdef Q_OS_UNIX
    if (argc > 1 && qstrcmp(argv[1], "--enfant") == 0)
        return enfant(argc, argv);
#endif
    QTemporaryDir maison;
    preparerMaison(maison);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    TestRecuperation test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recuperation.moc"
