// Started with no display to open its window on, the program says so in French and ends with
// status 1, instead of Qt's abort and its advice to reinstall.
#include "app/affichage.h"
#include "common/maisontest.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <vector>

namespace {

// Compared whole with the program's standard error, final newline included, so one extra warning
// line there fails the test.
const QString messageAttendu = QStringLiteral(
    "Vorlune a besoin d'un affichage graphique : ni DISPLAY ni WAYLAND_DISPLAY n'est défini. "
    "Lancez-le depuis une session graphique.\n");

// The variables Qt picks its platform from, set to `valeurs` for a test and put back after.
class Variables {
public:
    // Saves and clears the three variables before setting any, so a test sees only what its row
    // names. Only names listed in `noms` are put back at the end.
    explicit Variables(const QStringList &valeurs)
    {
        for (const char *nom : noms) {
            // An unset variable and an empty one both read as an empty array, so whether it
            // existed is kept apart from its value.
            avant.push_back(qgetenv(nom));
            existait.push_back(qEnvironmentVariableIsSet(nom));
            qunsetenv(nom);
        }
        for (const QString &valeur : valeurs) {
            const QString nom = valeur.section(QLatin1Char('='), 0, 0);
            // Everything after the first "=" is the value: "DISPLAY=:0" gives ":0", and "DISPLAY="
            // gives an empty one.
            qputenv(nom.toLatin1().constData(), valeur.section(QLatin1Char('='), 1).toUtf8());
        }
    }
    ~Variables()
    {
        for (std::size_t i = 0; i < std::size(noms); ++i) {
            if (existait[i])
                qputenv(noms[i], avant[i]);
            else
                qunsetenv(noms[i]);
        }
    }
    // A second copy would put the environment back twice, the first time while the other is still
    // in use.
    Variables(const Variables &) = delete;
    Variables &operator=(const Variables &) = delete;

private:
    // The order ties the three containers together: `avant[i]` and `existait[i]` belong to
    // `noms[i]`.
    static constexpr const char *noms[] = { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" };
    std::vector<QByteArray> avant;
    std::vector<bool> existait;
};

} // namespace

class TestSansAffichage : public QObject {
    Q_OBJECT

private slots:
    void disponible_data();
    void disponible();
    void programme_data();
    void programme();
};

void TestSansAffichage::disponible_data()
{
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("disponible");

    const QStringList aucun;
    QTest::newRow("nothing set") << aucun << aucun << false;
    // Empty values must count the same as no variable at all.
    QTest::newRow("all three set but empty")
        << QStringList { "DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=" } << aucun << false;
    QTest::newRow("an unrelated option") << aucun << QStringList { "-style", "fusion" } << false;
    QTest::newRow("X display") << QStringList { "DISPLAY=:0" } << aucun << true;
    QTest::newRow("Wayland display")
        << QStringList { "WAYLAND_DISPLAY=wayland-0" } << aucun << true;
    QTest::newRow("platform chosen by variable")
        << QStringList { "QT_QPA_PLATFORM=offscreen" } << aucun << true;
    QTest::newRow("platform chosen by option")
        << aucun << QStringList { "-platform", "offscreen" } << true;
    QTest::newRow("platform chosen by the long option")
        << aucun << QStringList { "--platform", "vnc" } << true;
}

void TestSansAffichage::disponible()
{
    QFETCH(QStringList, variables);
    QFETCH(QStringList, arguments);
    QFETCH(bool, disponible);

    // Held to the end of the function; its destructor restores the environment even when QCOMPARE
    // returns early on a failure.
    const Variables v(variables);
    // Owns the bytes that `argv` points into, so it is filled first and must outlive the call. Its
    // first entry stands for the program name.
    std::vector<QByteArray> octets { QByteArray("vorlune") };
    for (const QString &argument : arguments)
        octets.push_back(argument.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &o : octets)
        argv.push_back(o.data());
    // Ends the array as main's own does, but is not counted: "-platform offscreen" gives a count
    // of 3 and four pointers.
    argv.push_back(nullptr);
    QCOMPARE(affichageDisponible(int(octets.size()), argv.data()), disponible);
}

void TestSansAffichage::programme_data()
{
    QTest::addColumn<QStringList>("variables");

    QTest::newRow("no variable at all") << QStringList();
    QTest::newRow("variables set but empty")
        << QStringList { "DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=" };
}

void TestSansAffichage::programme()
{
    QFETCH(QStringList, variables);

    // A copy for the child alone; this process keeps its own variables.
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    for (const char *nom : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environnement.remove(QLatin1String(nom));
    // Only the name before "=" is used and the value is always empty, which is what the rows above
    // ask for.
    for (const QString &valeur : variables)
        environnement.insert(valeur.section(QLatin1Char('='), 0, 0), QString());
    QProcess programme;
    programme.setProcessEnvironment(environnement);
    programme.start(QStringLiteral(VORLUNE_PROGRAMME), {});
    QVERIFY2(programme.waitForFinished(60000), "the program is still running");
    // Checked before the exit code, which means nothing after a crash such as an abort.
    QCOMPARE(programme.exitStatus(), QProcess::NormalExit);
    QCOMPARE(programme.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(programme.readAllStandardError()), messageAttendu);
    QCOMPARE(programme.readAllStandardOutput(), QByteArray());
}

VORLUNE_TEST_MAIN_SANS_GUI(TestSansAffichage)
#include "tst_sansaffichage.moc"
