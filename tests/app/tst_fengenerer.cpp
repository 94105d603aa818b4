/*
 * Opens the code viewer from the buttons of the main window and checks its look, its text, its
 * read-only view, the ways to close it and its disappearance afterwards. cliquerEtExaminer does
 * the common work: it clicks a button, records each viewer that opens in a VueOuverte, tries to
 * edit the text, then closes the viewer in the requested way. The tests compare those records once
 * the viewers are closed. The last two tests build a FenGenerer directly, without the main window.
 */
#include "app/fengenerer.h"
#include "app/principale.h"
#include "common/dialogues.h"
#include "common/polices.h"
#include "common/testmain.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QVBoxLayout>

#include <functional>

namespace {

// How a test closes the viewer it is looking at.
enum class Fermeture { BoutonFermer, Echap, Cadre };

// What was seen of one viewer while it was open, and how it ended.
struct VueOuverte {
    // Becomes null once the viewer is destroyed, which is how the tests see it go. The other
    // members hold what was read while it was open.
    QPointer<FenGenerer> dialogue;
    QWidget *parent = nullptr;
    bool modale = false;
    QSize taille;
    QString titre;
    QString texte;
    bool lectureSeule = false;
    // The starting value differs from the NoWrap the test expects, so a member left unfilled
    // cannot pass.
    QTextEdit::LineWrapMode retour = QTextEdit::WidgetWidth;
    QString famille;
    QFont::StyleHint indice = QFont::AnyStyle;
    QString face;
    bool chasseFixe = false;
    int lignesPremierBloc = 0;
    bool defilementHorizontal = false;
    QString texteApresFrappe;
    bool ouverteApresFrappe = false;
    QString bouton;
    bool boutonSousLaVue = false;
    // Neither QDialog::Rejected (0) nor QDialog::Accepted (1), so a viewer that never finished
    // shows up.
    int resultat = -1;
};

// Clicks `bouton`, looks at every viewer that opens, and closes each one as asked.
QList<VueOuverte> cliquerEtExaminer(QAbstractButton *bouton, Fermeture fermeture)
{
    QList<VueOuverte> vues;
    // The reply below always returns false and so is offered the same viewer again; this remembers
    // the one already examined. As a QPointer it is cleared when that viewer dies, so a later one
    // at the same address is not taken for it.
    QPointer<FenGenerer> courant;
    auto reponse = repondre<FenGenerer>([&](FenGenerer *dialogue) {
        if (courant == dialogue)
            return false;
        courant = dialogue;
        vues.append(VueOuverte());
        VueOuverte &vue = vues.last();
        // The result arrives during the closing step. The lambda looks the record up by index
        // because appending another viewer may move the list's elements. It refers to the local
        // list, so the viewer has to finish before this function returns.
        QObject::connect(dialogue, &QDialog::finished,
            [&vues, index = vues.size() - 1](int resultat) { vues[index].resultat = resultat; });
        vue.dialogue = dialogue;
        vue.parent = dialogue->parentWidget();
        vue.modale = QApplication::activeModalWidget() == dialogue
            && dialogue->windowModality() == Qt::ApplicationModal;
        vue.taille = dialogue->size();
        vue.titre = dialogue->windowTitle();
        auto *zone = dialogue->findChild<QTextEdit *>();
        auto *fermer = dialogue->findChild<QPushButton *>();
        vue.texte = zone->toPlainText();
        vue.lectureSeule = zone->isReadOnly();
        vue.retour = zone->lineWrapMode();
        vue.famille = zone->font().family();
        vue.indice = zone->font().styleHint();
        // font() gives the family that was asked for, QFontInfo the one the platform actually
        // found.
        vue.face = QFontInfo(zone->font()).family();
        vue.chasseFixe = chasseFixe(zone->font());
        // Counts the lines the first block is laid out on: more than one would mean that the view
        // wraps it.
        vue.lignesPremierBloc = zone->document()->firstBlock().layout()->lineCount();
        vue.defilementHorizontal = zone->horizontalScrollBar()->isVisible()
            && zone->horizontalScrollBar()->maximum() > 0;
        // Letters, Backspace and Delete would each alter an editable text. Visibility is read
        // afterwards to check that none of these keys closes the viewer.
        zone->setFocus();
        QTest::keyClicks(zone, QStringLiteral("xyz"));
        QTest::keyClick(zone, Qt::Key_Backspace);
        QTest::keyClick(zone, Qt::Key_Delete);
        vue.texteApresFrappe = zone->toPlainText();
        vue.ouverteApresFrappe = dialogue->isVisible();
        vue.bouton = fermer->text();
        vue.boutonSousLaVue = fermer->geometry().top() > zone->geometry().bottom()
            && fermer->geometry().left() == zone->geometry().left()
            && fermer->width() == zone->width();
        switch (fermeture) {
        case Fermeture::BoutonFermer:
            QTest::mouseClick(fermer, Qt::LeftButton);
            break;
        // Escape is sent to the focused widget when it belongs to the viewer, the way a typed key
        // arrives, so a text view that kept the key for itself would be noticed.
        case Fermeture::Echap: {
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(
                focus && focus->window() == dialogue ? focus : dialogue, Qt::Key_Escape);
            break;
        }
        case Fermeture::Cadre:
            dialogue->close();
            break;
        }
        // Keeps the reply waiting, so that a second viewer opened by the same click is recorded as
        // well and the tests can require exactly one.
        return false;
    });
    cliquer(bouton);
    return vues;
}

} // namespace

// Lets QTest store the enumeration in a data column. The macro specialises a Qt template, so it
// stands outside the anonymous namespace.
Q_DECLARE_METATYPE(Fermeture)

class TestFenGenerer : public QObject {
    Q_OBJECT

private slots:
    void visionneuse_data();
    void visionneuse();
    void uneVisionneuseParClic();
    void fermeture_data();
    void fermeture();
    void sansMetaObjetPropre();
    void codeVide();
};

void TestFenGenerer::visionneuse_data()
{
    // Button to click beforehand to prepare the form, or empty when no preparation is needed.
    QTest::addColumn<QString>("avant");
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("longue");

    // With every field at its maximum, the second corner is the first plus the size: 256 + 256 =
    // 512 and 192 + 192 = 384. The long line is what makes the horizontal scroll bar necessary.
    QTest::newRow("shape snippet with a line wider than the view")
        << QString() << "boutonGenererDessin"
        << "screen.drawFillRect(SCREEN_DOWN, 256, 192, 512, 384, Color.new(0, 0, 0))\n"
        << true;
    QTest::newRow("block with its line feeds") << "boutonAjoutTouche"
                                               << "boutonGenererEvenement"
                                               << "if Keys.held.A then\n\n\nend" << false;
}

void TestFenGenerer::visionneuse()
{
    QFETCH(QString, avant);
    QFETCH(QString, bouton);
    QFETCH(QString, texte);
    QFETCH(bool, longue);

    Principale fenetre;
    fenetre.findChild<QComboBox *>(QStringLiteral("typeDessin"))->setCurrentIndex(2);
    fenetre.findChild<QComboBox *>(QStringLiteral("ecranDessin"))->setCurrentIndex(1);
    for (const char *nom : { "xDessin", "yDessin", "largeurDessin", "hauteurDessin" }) {
        auto *boite = fenetre.findChild<QSpinBox *>(QLatin1String(nom));
        boite->setValue(boite->maximum());
    }
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    if (!avant.isEmpty())
        cliquer(fenetre.findChild<QPushButton *>(avant));

    const QList<VueOuverte> vues
        = cliquerEtExaminer(fenetre.findChild<QPushButton *>(bouton), Fermeture::BoutonFermer);
    QCOMPARE(vues.size(), 1);
    const VueOuverte &vue = vues.at(0);
    QCOMPARE(vue.parent, &fenetre);
    QVERIFY(vue.modale);
    QCOMPARE(vue.taille, QSize(450, 550));
    QCOMPARE(vue.titre, QStringLiteral("Code Lua"));
    QCOMPARE(vue.texte, texte);
    QVERIFY(vue.lectureSeule);
    QCOMPARE(vue.texteApresFrappe, texte);
    QVERIFY(vue.ouverteApresFrappe);
    QCOMPARE(vue.retour, QTextEdit::NoWrap);
    QCOMPARE(vue.famille, QStringLiteral("courrier"));
    QCOMPARE(vue.indice, QFont::TypeWriter);
    // The face a style hint gets is the platform font database's choice (fontconfig's, or
    // GDI's under the windows platform). The offscreen platform of a Windows build only reads
    // a font folder and follows no hint: there, not even the system's fixed font is.
    if (!chasseFixe(QFontDatabase::systemFont(QFontDatabase::FixedFont)))
        QEXPECT_FAIL("", "this platform's font database matches no face to a style hint", Continue);
    QVERIFY2(vue.chasseFixe, qPrintable(vue.face + " is proportional"));
    QCOMPARE(vue.lignesPremierBloc, 1);
    QCOMPARE(vue.defilementHorizontal, longue);
    QCOMPARE(vue.bouton, QStringLiteral("Fermer"));
    QVERIFY(vue.boutonSousLaVue);
    QCOMPARE(vue.resultat, int(QDialog::Accepted));
}

void TestFenGenerer::uneVisionneuseParClic()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    auto *generer = fenetre.findChild<QPushButton *>(QStringLiteral("boutonGenererDessin"));
    auto *x = fenetre.findChild<QSpinBox *>(QStringLiteral("xDessin"));

    QList<QPointer<FenGenerer>> ouvertes;
    // A different x each time shows that the viewer carries the current values and not an earlier
    // text. The width and height stay at 0, so both ends of the line are equal: the second pass
    // expects 2, 0, 2, 0.
    for (int i = 1; i <= 3; ++i) {
        x->setValue(i);
        const QList<VueOuverte> vues = cliquerEtExaminer(generer, Fermeture::BoutonFermer);
        QCOMPARE(vues.size(), 1);
        QCOMPARE(vues.at(0).texte,
            QStringLiteral("screen.drawLine(SCREEN_UP, %1, 0, %1, 0, Color.new(0, 0, 0))\n")
                .arg(i));
        ouvertes << vues.at(0).dialogue;
        // The closed viewer goes away rather than waiting, hidden, for the main window's end.
        QTRY_VERIFY(!ouvertes.constLast());
        QVERIFY(fenetre.findChildren<FenGenerer *>().isEmpty());
        QVERIFY(fenetre.findChildren<QDialog *>().isEmpty());
    }
}

void TestFenGenerer::fermeture_data()
{
    QTest::addColumn<Fermeture>("fermeture");
    QTest::addColumn<int>("resultat");

    QTest::newRow("Fermer accepts") << Fermeture::BoutonFermer << int(QDialog::Accepted);
    QTest::newRow("Escape rejects") << Fermeture::Echap << int(QDialog::Rejected);
    QTest::newRow("window frame rejects") << Fermeture::Cadre << int(QDialog::Rejected);
}

void TestFenGenerer::fermeture()
{
    QFETCH(Fermeture, fermeture);
    QFETCH(int, resultat);

    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    auto *generer = fenetre.findChild<QPushButton *>(QStringLiteral("boutonGenererDessin"));
    // Snapshot of the form, compared after closing: looking at the code must leave the fields
    // untouched, however the viewer is closed.
    const QStringList avant = etatChamps(&fenetre);

    const QList<VueOuverte> vues = cliquerEtExaminer(generer, fermeture);
    QCOMPARE(vues.size(), 1);
    QCOMPARE(vues.at(0).resultat, resultat);
    QTRY_VERIFY(!vues.at(0).dialogue);
    QVERIFY(fenetre.findChildren<FenGenerer *>().isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(etatChamps(&fenetre), avant);
    // The main window takes input again.
    QCOMPARE(cliquerEtLireCode(generer).visionneuses, 1);
}

// FenGenerer shares QDialog's meta-object. A search such as findChildren<FenGenerer *> relies on
// that meta-object, so it matches any QDialog.
void TestFenGenerer::sansMetaObjetPropre()
{
    QWidget parent;
    FenGenerer dialogue(QStringLiteral("x"), &parent);
    QCOMPARE(dialogue.metaObject(), &QDialog::staticMetaObject);
    QCOMPARE(dialogue.parentWidget(), &parent);
    QCOMPARE(dialogue.windowTitle(), QStringLiteral("Code Lua"));
}

void TestFenGenerer::codeVide()
{
    QWidget parent;
    auto *dialogue = new FenGenerer(QString(), &parent);
    dialogue->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialogue));
    auto *zone = dialogue->findChild<QTextEdit *>();
    auto *fermer = dialogue->findChild<QPushButton *>();
    QVERIFY(zone && fermer);
    QCOMPARE(zone->toPlainText(), QString());
    QCOMPARE(dialogue->size(), QSize(450, 550));
    QVERIFY(fermer->geometry().top() > zone->geometry().bottom());
    QCOMPARE(fermer->width(), zone->width());
    // Only the text view and the button: an empty snippet brings no extra widget and removes none.
    QCOMPARE(dialogue->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size(), 2);
    // The viewer is still read after this click, so closing it must not destroy it on the spot.
    QTest::mouseClick(fermer, Qt::LeftButton);
    QVERIFY(!dialogue->isVisible());
    QCOMPARE(dialogue->result(), int(QDialog::Accepted));
}

VORLUNE_TEST_MAIN(TestFenGenerer)
#include "tst_fengenerer.moc"
