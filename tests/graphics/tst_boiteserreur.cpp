// Error boxes about what the user typed or chose, on a screen 1024 pixels wide: a name of ten
// thousand characters, invisible characters, a picture too large to open and a long path.
// Each box quotes a short, visible form of the text and stays within the screen.
#include "app/principale.h"
#include "common/dialogues.h"
#include "common/erreurs.h"
#include "common/pnggeant.h"
#include "common/testmain.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>

#include <functional>

namespace {

// Values copied out of a box while it is open, since the box is closed by the time the test looks
// at them. If no box appears the fields keep their defaults, and the screen width of 0 fails the
// test.
struct BoiteLue {
    QString texte;
    QRect cadre;
    QRect ecran;
    // The first word of the text wider than the line its label gives it, cut at the edge.
    QString motCoupe;
};

// Wrapping happens at blanks, so a single word wider than the line is what gets cut. The text is
// split at blanks and each word measured in the label's own font.
QString motCoupe(const QMessageBox &boite)
{
    const auto *etiquette = boite.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    // An answer that is not empty makes the caller's comparison fail, so a label that cannot be
    // found is not mistaken for text that fits.
    if (!etiquette)
        return QStringLiteral("(no label)");
    const int ligne = etiquette->contentsRect().width();
    const QStringList mots
        = boite.text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString &mot : mots) {
        if (etiquette->fontMetrics().horizontalAdvance(mot) > ligne)
            return mot;
    }
    return {};
}

// Clicks and reads the message box that ends the click, handing the modal windows before it
// to `avant`.
BoiteLue cliquerEtMesurer(QAbstractButton *bouton, const std::function<void(QWidget *)> &avant)
{
    BoiteLue lue;
    // The handler is set up before the click because a modal box holds the click until it is
    // closed. Both lambda captures are references, valid because this function waits for the click
    // to end.
    Reponse reponse([&](QWidget *w) {
        if (auto *boite = qobject_cast<QMessageBox *>(w)) {
            // The measures are taken before OK is pressed, while the box still has its place on
            // the screen. The frame includes the title bar and borders.
            lue = { boite->text(), boite->frameGeometry(), boite->screen()->geometry(),
                motCoupe(*boite) };
            boite->button(QMessageBox::Ok)->click();
            return true;
        }
        avant(w);
        return false;
    });
    cliquer(bouton);
    return lue;
}

// Types `chemin` into the file dialog, as often as it takes while it lists the folder.
std::function<void(QWidget *)> choisirFichier(const QString &chemin)
{
    // The path is captured by value: the returned function is called later, when the argument may
    // be gone. Windows of other types are left alone.
    return [chemin](QWidget *w) {
        if (auto *dialogue = qobject_cast<QFileDialog *>(w)) {
            auto *nom = dialogue->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            nom->setText(QDir::toNativeSeparators(chemin));
            QTest::keyClick(nom, Qt::Key_Return);
        }
    };
}

// Like choisirFichier, but for the operator question: the text is set directly, then the dialog
// accepted, so characters that no key types, such as a zero-width space, get through.
std::function<void(QWidget *)> repondreOperateur(const QString &texte)
{
    return [texte](QWidget *w) {
        if (auto *dialogue = qobject_cast<QInputDialog *>(w)) {
            dialogue->setTextValue(texte);
            dialogue->accept();
        }
    };
}

} // namespace

class TestBoitesErreur : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void boites_data();
    void boites();

private:
    [[nodiscard]] QString cheminGeante() const
    {
        return dossier.filePath(QStringLiteral("géante.png"));
    }
    // Two folders of 80 characters: a path far wider than the screen as one word, yet within
    // what Windows allows.
    [[nodiscard]] QString cheminLong() const
    {
        return dossier.filePath(QString(80, QLatin1Char('d')) + QLatin1Char('/')
            + QString(80, QLatin1Char('e')) + QStringLiteral("/illisible.png"));
    }

    // Shared by all rows and deleted with the test object. The paths are rebuilt from it on each
    // call, so the rows and the setup name the same files.
    QTemporaryDir dossier;
};

// Qt Test runs this before the rows are built, so the files the picture rows name are on the disk
// when a dialog looks for them.
void TestBoitesErreur::initTestCase()
{
    QVERIFY(dossier.isValid());
    // Creates the parent folders before opening the file, and reports a short write as a failure.
    // The file is closed when the lambda returns.
    const auto ecrire = [](const QString &chemin, const QByteArray &octets) {
        QFile fichier(chemin);
        return QDir().mkpath(QFileInfo(chemin).absolutePath()) && fichier.open(QIODevice::WriteOnly)
            && fichier.write(octets) == octets.size();
    };
    QVERIFY(ecrire(cheminGeante(), pngNoirGeant(12000)));
    // Plain text under a .png name: the file exists and opens, yet cannot be read as a picture.
    QVERIFY(ecrire(cheminLong(), QByteArray("pas une image\n")));
    QVERIFY(QImage(4, 3, QImage::Format_RGB32).save(dossier.filePath(QStringLiteral("logo.png"))));
}

void TestBoitesErreur::boites_data()
{
    // bouton: the button clicked once `champ` holds `texte`, or, with no field, whose dialog
    // is answered with `texte`; the canvas fields hold "fond" and "cadre" otherwise, the
    // picture's "logo".
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<QString>("message");

    const QString nomCaneva = QStringLiteral("nomCaneva");
    const QString nomObjet = QStringLiteral("nomObjetCaneva");
    const QString nomImage = QStringLiteral("nomObjetImage");
    const QString genererCaneva = QStringLiteral("boutonGenererCaneva");

    // 9999 letters and a hyphen: the only fault is the last of ten thousand characters, where a
    // quote cut at the end would hide it.
    const QString longFaute = QString(9999, QLatin1Char('a')) + QLatin1Char('-');
    QTest::newRow("canvas name of ten thousand characters, the fault last")
        << nomCaneva << longFaute << genererCaneva << erreurNomInvalide(longFaute);
    // The rows take their expected text from the same functions as the program, so a mistake there
    // would go unseen; this literal pins the form itself. The quote keeps 30 characters, an
    // ellipsis and the last 29, here 28 letters and the hyphen, 60 in all.
    QCOMPARE(erreurNomInvalide(longFaute),
        QStringLiteral("« ") + QString(30, QLatin1Char('a')) + QStringLiteral("…")
            + QString(28, QLatin1Char('a'))
            + QStringLiteral("- » n'est pas un nom de variable Lua valide."));
    // With no blank there is nowhere to wrap, so the quoted name has to fit on one line of the
    // label as a single word.
    const QString accents(60, QChar(0x00C9));
    QTest::newRow("canvas name of sixty accented letters without a blank")
        << nomCaneva << accents << genererCaneva << erreurNomInvalide(accents);
    // Well formed as a name, but its first part is the console's `screen`, so the message is the
    // one about the console and not the one about an invalid name.
    const QString longConsole = QStringLiteral("screen.") + QString(10000, QLatin1Char('b'));
    QTest::newRow("object name of ten thousand characters in the console's screen")
        << nomObjet << longConsole << genererCaneva << erreurNomConsole(longConsole);
    const QString invisibleLong = QString(9999, QLatin1Char('c')) + QChar(0x200b);
    QTest::newRow("picture object of ten thousand characters, a zero-width space last")
        << nomImage << invisibleLong << QStringLiteral("boutonGenererImage")
        << erreurNomInvalide(invisibleLong);
    const QString espaceInvisible = QStringLiteral("a\u200bb");
    QTest::newRow("canvas object with a zero-width space")
        << nomObjet << espaceInvisible << genererCaneva << erreurNomInvalide(espaceInvisible);
    // An invisible character is quoted by its code, and a second line explains the notation, since
    // the user cannot see what is wrong in the field.
    QCOMPARE(erreurNomInvalide(espaceInvisible),
        QStringLiteral("« a<U+200B>b » n'est pas un nom de variable Lua valide.\n"
                       "Le texte cité contient un caractère invisible, écrit ici <U+200B>."));
    // Trimming removes white space only, and a soft hyphen is not white space, so it stays at the
    // end of the name and is reported.
    const QString cesure = QStringLiteral("fond\u00ad");
    QTest::newRow("canvas name with a soft hyphen")
        << nomCaneva << cesure << genererCaneva << erreurNomInvalide(cesure);
    // An empty field name marks the rows answered through a dialog; boites() then picks the answer
    // to prepare from the button's name.
    QTest::newRow("operator answer with a zero-width space")
        << QString() << QStringLiteral("and\u200b") << QStringLiteral("boutonAjoutTouche")
        << erreurOperateurInconnu(QStringLiteral("and\u200b"));
    QCOMPARE(erreurOperateurInconnu(QStringLiteral("and\u200b")),
        QStringLiteral("« and<U+200B> » n'est pas un opérateur Lua : choisissez and ou or.\n"
                       "Le texte cité contient un caractère invisible, écrit ici <U+200B>."));
    QTest::newRow("operator answer of a thousand characters")
        << QString() << QString(1000, QLatin1Char('o')) << QStringLiteral("boutonAjoutTouche")
        << erreurOperateurInconnu(QString(1000, QLatin1Char('o')));
    const QString choisir = QStringLiteral("boutonChoixImage");
    QTest::newRow("picture of 12000 × 12000 pixels")
        << QString() << cheminGeante() << choisir
        << erreurImageTropGrande(cheminGeante(), QStringLiteral("12000 × 12000"));
    QTest::newRow("unreadable file under a path of 200 characters")
        << QString() << cheminLong() << choisir << erreurImageIllisible(cheminLong());
    // The end of the path is what identifies the file, so it has to survive shortening: 15 letters
    // of the folder and the 14 characters of "/illisible.png" make up the last 29.
    QVERIFY(erreurImageIllisible(cheminLong())
                .endsWith(QStringLiteral("…") + QString(15, QLatin1Char('e'))
                    + QStringLiteral("/illisible.png")));
}

void TestBoitesErreur::boites()
{
    // These locals hide the helper template `champ`, which is why the calls below are written with
    // a leading `::`.
    QFETCH(QString, champ);
    QFETCH(QString, texte);
    QFETCH(QString, bouton);
    QFETCH(QString, message);

    // A new window for each row, so no text, picture or key chosen in one row reaches the next.
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    ::champ<QLineEdit>(fenetre, QStringLiteral("nomCaneva"))->setText(QStringLiteral("fond"));
    ::champ<QLineEdit>(fenetre, QStringLiteral("nomObjetCaneva"))->setText(QStringLiteral("cadre"));
    ::champ<QLineEdit>(fenetre, QStringLiteral("nomObjetImage"))->setText(QStringLiteral("logo"));
    std::function<void(QWidget *)> avant = [](QWidget *) {};
    auto *clic = ::champ<QPushButton>(fenetre, bouton);
    if (!champ.isEmpty()) {
        ::champ<QLineEdit>(fenetre, champ)->setText(texte);
    } else if (bouton == QLatin1String("boutonChoixImage")) {
        avant = choisirFichier(texte);
    } else {
        // The first term asks nothing; the second asks for its operator.
        cliquer(clic);
        avant = repondreOperateur(texte);
    }
    // A picture has to be chosen first: without one, the missing picture would be reported before
    // the object's name is looked at.
    if (champ == QLatin1String("nomObjetImage")) {
        QVERIFY(!cliquerEtChoisirFichier(
            ::champ<QPushButton>(fenetre, QStringLiteral("boutonChoixImage")),
            dossier.filePath(QStringLiteral("logo.png")))
                     .vue);
    }

    const BoiteLue lue = cliquerEtMesurer(clic, avant);
    // The fit means something only on the expected screen, so its width is checked first. This
    // also catches a click that opened no box.
    QCOMPARE(lue.ecran.width(), 1024);
    QVERIFY2(lue.ecran.contains(lue.cadre),
        qPrintable(QStringLiteral("box %1 × %2 at %3, %4")
                       .arg(lue.cadre.width())
                       .arg(lue.cadre.height())
                       .arg(lue.cadre.x())
                       .arg(lue.cadre.y())));
    QCOMPARE(lue.texte, message);
    // An empty string means that no word was cut; otherwise the failure shows the word that was
    // too wide.
    QCOMPARE(lue.motCoupe, QString());
}

VORLUNE_TEST_MAIN(TestBoitesErreur)
#include "tst_boiteserreur.moc"
