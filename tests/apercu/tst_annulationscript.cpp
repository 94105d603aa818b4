#include "app/principale.h"
#include "common/dialogues.h"
#include "common/panneaux.h"
#include "common/testmain.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

// Ctrl+Z and Ctrl+Maj+Z belong to the script only where the script is: anywhere else the field
// with the focus takes them, or nothing does.
class TestAnnulationScript : public QObject {
    Q_OBJECT

private slots:
    void horsDuScript_data();
    void horsDuScript();
    void dansLeScript_data();
    void dansLeScript();
};

namespace {

int lignes(const Principale &f)
{
    return int(vue(f)->toPlainText().count(QLatin1Char('\n')));
}

// A window whose script holds three entries and whose history can go both ways: a fourth was
// added, then undone.
bool preparer(Principale &f)
{
    if (!montrer(f))
        return false;
    for (int x = 1; x <= 4; ++x) {
        regler(f, { QStringLiteral("xDessin=%1").arg(x) });
        cliquer(bouton(f, "boutonAjouterScript"));
    }
    QTest::keyClick(vue(f), Qt::Key_Z, Qt::ControlModifier);
    return lignes(f) == 3;
}

// Text a field takes back on its own Ctrl+Z.
void taperDans(QWidget *champ_)
{
    QLineEdit *ligne = qobject_cast<QLineEdit *>(champ_);
    if (auto *nombre = qobject_cast<QAbstractSpinBox *>(champ_))
        ligne = nombre->findChild<QLineEdit *>();
    if (!ligne)
        return;
    // In front of the digits: a spin box's suffix follows them.
    ligne->home(false);
    QTest::keyClicks(champ_, QStringLiteral("1"));
}

QString texteDe(const QWidget *champ_)
{
    if (const auto *ligne = qobject_cast<const QLineEdit *>(champ_))
        return ligne->text();
    if (const auto *nombre = qobject_cast<const QAbstractSpinBox *>(champ_))
        return nombre->text();
    if (const auto *liste = qobject_cast<const QComboBox *>(champ_))
        return liste->currentText();
    if (const auto *bouton_ = qobject_cast<const QAbstractButton *>(champ_))
        return QString::number(bouton_->isChecked());
    return {};
}

} // namespace

void TestAnnulationScript::horsDuScript_data()
{
    QTest::addColumn<QString>("nom");
    // Whether the field has an undo of its own, which Ctrl+Z uses.
    QTest::addColumn<bool>("annuleLuiMeme");

    QTest::newRow("line edit") << QStringLiteral("nomCaneva") << true;
    QTest::newRow("spin box") << QStringLiteral("xDessin") << true;
    QTest::newRow("combo box") << QStringLiteral("typeDessin") << false;
    QTest::newRow("« not » check box, keys") << QStringLiteral("nonTouche") << false;
    QTest::newRow("« not » check box, stylus") << QStringLiteral("nonStylet") << false;
    QTest::newRow("« Générer »") << QStringLiteral("boutonGenererDessin") << false;
    QTest::newRow("colour button") << QStringLiteral("boutonCouleurCaneva") << false;
    QTest::newRow("« Ajouter au script »")
        << QStringLiteral("boutonAjouterScriptGraphique") << false;
    QTest::newRow("« Monter »") << QStringLiteral("boutonMonterGraphique") << false;
    QTest::newRow("the console folder") << QStringLiteral("dossierImagesGraphique") << true;
    QTest::newRow("event tab's « Ajouter au script »")
        << QStringLiteral("boutonAjouterScriptEvenement") << false;
}

void TestAnnulationScript::horsDuScript()
{
    QFETCH(QString, nom);
    QFETCH(bool, annuleLuiMeme);
    Principale f;
    QVERIFY(preparer(f));
    QWidget *w = champ(f, nom);
    QVERIFY(montrerOngletDe(w).isEmpty());
    VERIFIER_SANS_ECART(focaliser(f, w));
    const QString avant = texteDe(w);
    taperDans(w);
    const QString tape = texteDe(w);
    QCOMPARE(tape != avant, annuleLuiMeme);
    const QString texte = vue(f)->toPlainText();
    const QString titre = f.windowTitle();
    const bool modifiee = f.isWindowModified();
    QVERIFY(montrerOngletDe(w).isEmpty());
    VERIFIER_SANS_ECART(focaliser(f, w));

    // The folder field's own undo is a change of the script, as typing it back would be.
    const bool dossier = nom.startsWith(QLatin1String("dossierImages"));
    QTest::keyClick(f.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(texteDe(w), avant);
    if (!dossier)
        QCOMPARE(vue(f)->toPlainText(), texte);
    QVERIFY(montrerOngletDe(w).isEmpty());
    VERIFIER_SANS_ECART(focaliser(f, w));
    QTest::keyClick(f.windowHandle(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(texteDe(w), tape);
    QCOMPARE(vue(f)->toPlainText(), texte);
    QCOMPARE(f.windowTitle(), titre);
    QCOMPARE(f.isWindowModified(), modifiee);
    QCOMPARE(QApplication::focusWidget(), w);
    if (dossier)
        return;

    // The history is where it was: the fourth entry comes back, then the third goes.
    QPlainTextEdit *v = vue(f);
    QVERIFY(montrerOngletDe(v).isEmpty());
    VERIFIER_SANS_ECART(focaliser(f, v));
    QTest::keyClick(v, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(lignes(f), 4);
    QTest::keyClick(v, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(v, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(lignes(f), 2);
}

void TestAnnulationScript::dansLeScript_data()
{
    QTest::addColumn<QString>("nom");

    QTest::newRow("graphics tab's view") << QStringLiteral("vueScriptGraphique");
    QTest::newRow("event tab's view") << QStringLiteral("vueScriptEvenement");
    // The screens take no focus of their own; given it, they hold the script as the view does.
    QTest::newRow("graphics screens") << QStringLiteral("apercuGraphique");
    QTest::newRow("touch screen") << QStringLiteral("apercuEvenement");
}

void TestAnnulationScript::dansLeScript()
{
    QFETCH(QString, nom);
    Principale f;
    QVERIFY(preparer(f));
    // The event tab's view is made when its tab first comes forward.
    QWidget *w = nom == QLatin1String("vueScriptEvenement") ? vue(f, "Evenement") : champ(f, nom);
    w->setFocusPolicy(Qt::StrongFocus);
    QVERIFY(montrerOngletDe(w).isEmpty());
    VERIFIER_SANS_ECART(focaliser(f, w));
    QTest::keyClick(f.windowHandle(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(lignes(f), 4);
    QTest::keyClick(f.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(f.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(lignes(f), 2);
}

VORLUNE_TEST_MAIN(TestAnnulationScript)
#include "tst_annulationscript.moc"
