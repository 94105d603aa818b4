/*
 * Checks the main window from the outside: its frame, its two tabs, its slots, the layout of its
 * pages, and the text that its buttons produce. The helpers find widgets by object name or group
 * title and send real mouse clicks, while prepared handlers answer the dialogs those clicks open.
 * Each test builds its own window, so no form state passes from one test to the next. Most
 * geometry is read only after the window is exposed and the tab in question has been brought
 * forward, because a page has no settled layout before that. The longer tests are driven by rows,
 * each naming a button and the exact text or dialogs expected from it.
 */
#include "app/fengenerer.h"
#include "app/principale.h"
#include "common/dialogues.h"
#include "common/erreurs.h"
#include "common/luaconsole.h"
#include "common/testmain.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolBar>

#include <algorithm>

namespace {

// A small blue picture in `dossier` that the image form can load; its path, or nothing if it
// could not be written.
QString ecrireImage(const QTemporaryDir &dossier)
{
    // The file lives only as long as `dossier`, so the caller must keep the folder object until
    // the last dialog or button that reads the picture is done.
    const QString chemin = dossier.filePath(QStringLiteral("image.png"));
    QImage carre(4, 4, QImage::Format_RGB32);
    carre.fill(Qt::blue);
    // QImage::save() picks the format from the ".png" suffix. A failed write gives an empty path,
    // which callers check before they build the window.
    return carre.save(chemin) ? chemin : QString();
}

// The lookup goes by object name, so renaming the area in the window makes this return null.
QMdiArea *zone(Principale &fenetre)
{
    return fenetre.findChild<QMdiArea *>(QStringLiteral("zoneOnglets"));
}

// Same lookup for a tab, with the names "ongletGraphique" and "ongletEvenement"; an unknown name
// gives null.
QMdiSubWindow *onglet(Principale &fenetre, const char *nom)
{
    return fenetre.findChild<QMdiSubWindow *>(QLatin1String(nom));
}

// The tab's own page, which stands beside the picture column in the sub-window.
QWidget *pageDe(QMdiSubWindow *sousFenetre)
{
    // Only direct children are looked at, so a widget deeper in a form whose name also begins with
    // "page" cannot be taken for the page itself.
    const auto enfants
        = sousFenetre->widget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *w : enfants) {
        if (w->objectName().startsWith(QLatin1String("page")))
            return w;
    }
    // Reached when no direct child is named "page…"; ongletsEtPages checks for this null before it
    // uses the page.
    return nullptr;
}

// Searches the whole tree under `racine` and returns the first group whose title matches exactly,
// accents and case included, or null. A title changed in the form must be changed in the tests
// too.
QGroupBox *groupe(QWidget *racine, const QString &titre)
{
    const auto groupes = racine->findChildren<QGroupBox *>();
    for (QGroupBox *g : groupes) {
        if (g->title() == titre)
            return g;
    }
    return nullptr;
}

// Brings a tab forward the way a user does, by clicking it.
void cliquerOnglet(QMdiArea *zoneOnglets, int index)
{
    // The area creates its tab bar itself in tabbed view, so there is no object name to look for.
    // tabRect() is in the bar's own coordinates, which is what mouseClick() expects.
    QTabBar *barre = zoneOnglets->findChild<QTabBar *>();
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(index).center());
}

// The sub-window whose page is drawn at this point of the tabbed area.
QMdiSubWindow *ongletVisibleEn(QMdiArea *zoneOnglets, QPoint point)
{
    // childAt() gives the deepest widget at the point, often a field or a label, so the walk goes
    // up through the parents until it meets a sub-window. Where no child lies at the point the
    // loop does not run and the result is null.
    for (QWidget *w = zoneOnglets->viewport()->childAt(point); w; w = w->parentWidget()) {
        if (auto *sousFenetre = qobject_cast<QMdiSubWindow *>(w))
            return sousFenetre;
    }
    return nullptr;
}

// The widget's rectangle in the coordinates of `repere`, which must be one of its ancestors for
// mapTo(). The result may lie partly or wholly outside the ancestor, with negative coordinates
// when scrolled past the top or left.
QRect rectDans(const QWidget *widget, const QWidget *repere)
{
    return QRect(widget->mapTo(repere, QPoint(0, 0)), widget->size());
}

// Everything one click made the window do through its dialogs, each dialog answered:
// viewers read (first line) and closed, the colour dialog given pure red, the file dialog
// given `image`, message boxes read and acknowledged, the operator prompt cancelled.
QStringList cliquerEtNoterDialogues(QAbstractButton *bouton, const QString &image)
{
    // Entries are kept in the order the dialogs are answered, so comparing the list checks the
    // number and order of dialogs as well as their kind. The handlers hold references to it, hence
    // its declaration before `reponse`.
    QStringList journal;
    // Remembers which file dialog was already noted, since the same one can be handled several
    // times. A QPointer goes null when its dialog is destroyed, so a later dialog at the same
    // address still counts as a new one.
    QPointer<QFileDialog> dernierFichier;
    Reponse reponse({
        Reponse::pour<FenGenerer>([&journal](FenGenerer *dialogue) {
            // section() with 0, 0 keeps what comes before the first newline: for "fond =
            // Canvas.new()\ncadre = …" the entry is "visionneuse fond = Canvas.new()".
            const QString texte = dialogue->findChild<QTextEdit *>()->toPlainText();
            journal << QStringLiteral("visionneuse ") + texte.section(QLatin1Char('\n'), 0, 0);
            dialogue->findChild<QPushButton *>()->click();
            return false;
        }),
        Reponse::pour<QColorDialog>([&journal](QColorDialog *dialogue) {
            journal << QStringLiteral("couleur");
            // The colour must be set before OK is clicked, as that click accepts whatever colour
            // is current.
            dialogue->setCurrentColor(QColor(255, 0, 0));
            dialogue->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            return false;
        }),
        Reponse::pour<QFileDialog>([&](QFileDialog *dialogue) {
            // True on the first visit to a dialog only, so "fichier" appears once however many
            // times the name has to be typed.
            if (dernierFichier != dialogue) {
                dernierFichier = dialogue;
                journal << QStringLiteral("fichier");
            }
            // The dialog lists the folder in the background: type again until it takes the
            // name.
            auto *nom = dialogue->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            nom->setText(QDir::toNativeSeparators(image));
            QTest::keyClick(nom, Qt::Key_Return);
            return false;
        }),
        Reponse::pour<QMessageBox>([&journal](QMessageBox *dialogue) {
            // The full message is noted, so a row can tell one error from another.
            journal << QStringLiteral("erreur ") + dialogue->text();
            dialogue->button(QMessageBox::Ok)->click();
            return false;
        }),
        Reponse::pour<QInputDialog>([&journal](QInputDialog *dialogue) {
            // An operator prompt in the journal means that a term was being added to a condition
            // that already had one. Rejecting it closes the prompt without choosing.
            journal << QStringLiteral("operateur");
            dialogue->reject();
            return false;
        }),
    });
    // The handlers must be in place before the click, because they fill the journal while the
    // click is being dealt with; the journal is returned straight after.
    cliquer(bouton);
    return journal;
}

// Where the page puts the parts of the event form, against the rules of its layout: the first
// rule broken, or nothing when the layout holds.
QString defautEvenement(Principale &fenetre)
{
    // The geometries below can be compared with each other only because the keyword box, the two
    // groups and the button are all direct children of the page: geometry() is relative to the
    // parent. ongletsEtPages checks that parentage.
    QWidget *page = pageDe(onglet(fenetre, "ongletEvenement"));
    auto *bouton = fenetre.findChild<QPushButton *>(QStringLiteral("boutonGenererEvenement"));
    const QRect bloc = fenetre.findChild<QComboBox *>(QStringLiteral("typeBloc"))->geometry();
    const QRect touches = groupe(page, QStringLiteral("Touches"))->geometry();
    const QRect stylet = groupe(page, QStringLiteral("Stylet"))->geometry();
    const QRect generer = bouton->geometry();
    // The page less its layout's margins, so "at the right edge" means the edge of the usable area
    // and not of the widget.
    const QRect contenu = page->rect().marginsRemoved(page->layout()->contentsMargins());
    // QRect::right() and bottom() are the last pixel inside, left + width - 1. A box at 0 of width
    // 10 ends at 9, so a neighbour starting at 10 passes the strict comparison, while one pixel of
    // overlap fails it.
    const std::pair<bool, const char *> regles[] = {
        { bloc.right() < touches.left(), "keyword left of the groups" },
        { bloc.top() >= touches.top() && bloc.bottom() <= stylet.bottom(),
            "keyword beside the groups" },
        { touches.left() == stylet.left() && touches.right() == stylet.right(),
            "groups in one column" },
        { touches.bottom() < stylet.top(), "Touches above Stylet" },
        { generer.top() > stylet.bottom() && generer.top() > bloc.bottom(),
            "Générer below everything" },
        { generer.right() == contenu.right(), "Générer at the right edge" },
        { generer.width() == bouton->sizeHint().width(), "Générer at its natural width" },
        { generer.left() > stylet.left(), "Générer not stretched" },
    };
    // The rules are tried in table order and the first broken one is reported with the page size,
    // which shows at what width a layout gave way.
    for (const auto &[tenue, regle] : regles) {
        if (!tenue)
            return QStringLiteral("%1 (page %2 × %3)")
                .arg(QLatin1String(regle))
                .arg(page->width())
                .arg(page->height());
    }
    // The empty string is what callers compare with under QTRY_COMPARE: it retries while the
    // layout settles, and a lasting failure prints the name of the rule.
    return {};
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot whose name ends in _data is not a
// test: it runs before its namesake, which is then run once per row it added.
class TestPrincipale : public QObject {
    Q_OBJECT

private slots:
    void cadre();
    void ongletsEtPages();
    void premierOngletAuDemarrage();
    void metaObjet();
    void boutons_data();
    void boutons();
    void placementGraphique();
    void placementEvenement();
    void ongletsImpossiblesAFermer();
    void defilement_data();
    void defilement();
    void genererDeuxFois_data();
    void genererDeuxFois();
};

// The window must ask for the maximised state from its construction, before it is shown, and still
// be hidden and without a parent at that point.
void TestPrincipale::cadre()
{
    Principale fenetre;
    QCOMPARE(fenetre.windowTitle(), QStringLiteral("Vorlune"));
    QCOMPARE(fenetre.windowState(), Qt::WindowMaximized);
    QVERIFY(!fenetre.isVisible());
    QVERIFY(!fenetre.parentWidget());
    QCOMPARE(fenetre.windowFlags() & Qt::WindowType_Mask, Qt::Window);

    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QVERIFY(fenetre.isMaximized());

    // menuWidget() and findChildren() only look. QMainWindow::menuBar() and statusBar() would
    // create the missing bar and so spoil the very thing being checked.
    QVERIFY(!fenetre.menuWidget());
    QVERIFY(fenetre.findChildren<QMenuBar *>().isEmpty());
    QVERIFY(fenetre.findChildren<QToolBar *>().isEmpty());
    QVERIFY(fenetre.findChildren<QDockWidget *>().isEmpty());
    QVERIFY(fenetre.findChildren<QStatusBar *>().isEmpty());

    QMdiArea *zoneOnglets = zone(fenetre);
    QVERIFY(zoneOnglets);
    QCOMPARE(fenetre.centralWidget(), zoneOnglets);
    QCOMPARE(zoneOnglets->viewMode(), QMdiArea::TabbedView);
    QCOMPARE(zoneOnglets->tabShape(), QTabWidget::Triangular);
    // From here on the tab bar is read as drawn; the triangular shape set on the area shows up on
    // the bar as TriangularNorth, since the tabs stand at the top.
    QTabBar *barre = zoneOnglets->findChild<QTabBar *>();
    QVERIFY(barre);
    QVERIFY(barre->isVisible());
    QCOMPARE(barre->shape(), QTabBar::TriangularNorth);
    QCOMPARE(barre->count(), 2);
    // Titles are compared letter for letter, here and on the sub-windows in ongletsEtPages, so a
    // new spelling in the window has to be carried to both tests.
    QCOMPARE(barre->tabText(0), QStringLiteral("Genrateur graphique"));
    QCOMPARE(barre->tabText(1), QStringLiteral("Evenement"));
    QVERIFY(!barre->tabsClosable());

    // The only top-level window is the main one.
    const auto fenetres = QApplication::topLevelWidgets();
    for (QWidget *w : fenetres)
        QVERIFY2(w == &fenetre || !w->isVisible(), qPrintable(w->metaObject()->className()));
}

// Looks only at the widget tree, which is complete once the constructor returns, so the window is
// never shown here.
void TestPrincipale::ongletsEtPages()
{
    Principale fenetre;
    QMdiArea *zoneOnglets = zone(fenetre);
    // Creation order does not depend on which tab is active; 0 is the graphics tab and 1 the event
    // tab, the same indexes that the tab bar and the rows of defilement_data use.
    const QList<QMdiSubWindow *> ordre = zoneOnglets->subWindowList(QMdiArea::CreationOrder);
    QCOMPARE(ordre.size(), 2);
    QCOMPARE(ordre.at(0), onglet(fenetre, "ongletGraphique"));
    QCOMPARE(ordre.at(1), onglet(fenetre, "ongletEvenement"));
    QCOMPARE(ordre.at(0)->windowTitle(), QStringLiteral("Genrateur graphique"));
    QCOMPARE(ordre.at(1)->windowTitle(), QStringLiteral("Evenement"));

    // Entry i lists the group titles expected on the page of tab i, so this table must stay in the
    // same order as `ordre`.
    const QStringList formes[] = {
        { QStringLiteral("dessin classique"), QStringLiteral("Caneva"),
            QStringLiteral("ajouter une image") },
        { QStringLiteral("Touches"), QStringLiteral("Stylet") },
    };
    for (int i = 0; i < 2; ++i) {
        QMdiSubWindow *sousFenetre = ordre.at(i);
        QCOMPARE(sousFenetre->mdiArea(), zoneOnglets);
        QWidget *page = pageDe(sousFenetre);
        QVERIFY(page);
        // A plain page holding the layouts, not a scroll area or any other container, beside
        // the picture column.
        QCOMPARE(page->metaObject(), &QWidget::staticMetaObject);
        // Fixes the chain from page to container to sub-window. pageDe() looks only one level
        // below the container, so another layer in between would hide the page from it.
        QCOMPARE(page->parentWidget(), sousFenetre->widget());
        QCOMPARE(sousFenetre->widget()->parentWidget(), sousFenetre);
        QVERIFY(page->layout());
        for (const QString &titre : formes[i]) {
            QGroupBox *g = groupe(page, titre);
            QVERIFY2(g, qPrintable(titre));
            QCOMPARE(g->parentWidget(), page);
        }
    }
    // The keyword box and the Générer button sit directly on the page, outside both groups;
    // defautEvenement compares their geometries on that condition.
    QCOMPARE(fenetre.findChild<QComboBox *>(QStringLiteral("typeBloc"))->parentWidget(),
        pageDe(ordre.at(1)));
    QCOMPARE(
        fenetre.findChild<QPushButton *>(QStringLiteral("boutonGenererEvenement"))->parentWidget(),
        pageDe(ordre.at(1)));
}

void TestPrincipale::premierOngletAuDemarrage()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QMdiArea *zoneOnglets = zone(fenetre);
    QMdiSubWindow *graphique = onglet(fenetre, "ongletGraphique");
    // The active sub-window depends on the application being active, the current one does not, so
    // both are checked.
    QCOMPARE(zoneOnglets->activeSubWindow(), graphique);
    QCOMPARE(zoneOnglets->currentSubWindow(), graphique);
    QCOMPARE(zoneOnglets->findChild<QTabBar *>()->currentIndex(), 0);
    QVERIFY(graphique->isMaximized());
    // Stacking order runs from the bottom to the top, so the last entry is the sub-window in
    // front.
    QCOMPARE(zoneOnglets->subWindowList(QMdiArea::StackingOrder).constLast(), graphique);
    // What is drawn in the middle and at the corners of the area is the graphics page.
    const QRect vue = zoneOnglets->viewport()->rect();
    // A point that no sub-window covers gives null from ongletVisibleEn, so a gap at a corner
    // fails as surely as the wrong page does.
    for (const QPoint point :
        { vue.center(), vue.topLeft() + QPoint(2, 2), vue.bottomRight() - QPoint(2, 2) })
        QCOMPARE(ongletVisibleEn(zoneOnglets, point), graphique);
    QVERIFY(fenetre.findChild<QPushButton *>(QStringLiteral("boutonGenererDessin"))->isVisible());
}

// Fixes what the class shows to Qt's meta-object system: eleven public void slots without
// parameters, in this order, and nothing else of its own. Adding a signal, a slot or a property to
// Principale means updating this test.
void TestPrincipale::metaObjet()
{
    const QMetaObject &meta = Principale::staticMetaObject;
    QCOMPARE(meta.className(), "Principale");
    QCOMPARE(meta.superClass(), &QMainWindow::staticMetaObject);

    const QByteArray attendus[] = { "genereDessin()", "couleurDessin()", "genereCaneva()",
        "couleurCaneva()", "choixImage()", "genereImage()", "ajoutTouche()", "ajoutStylet()",
        "ajoutPosStylet()", "ajoutInBox()", "genereEvenement()" };
    // methodCount() includes the inherited methods and methodOffset() is where the class's own
    // begin, so the difference counts the class's own alone.
    QCOMPARE(meta.methodCount() - meta.methodOffset(), 11);
    for (int i = 0; i < 11; ++i) {
        const QMetaMethod methode = meta.method(meta.methodOffset() + i);
        QCOMPARE(methode.methodSignature(), attendus[i]);
        QCOMPARE(methode.methodType(), QMetaMethod::Slot);
        QCOMPARE(methode.access(), QMetaMethod::Public);
        QCOMPARE(methode.returnType(), int(QMetaType::Void));
        QCOMPARE(methode.parameterCount(), 0);
        // The lookup by signature must land on the class's own entry at the same place, not on
        // another method.
        QCOMPARE(meta.indexOfSlot(attendus[i].constData()), meta.methodOffset() + i);
    }
    // A count equal to its offset means that the class adds none of that kind to those it
    // inherits.
    QCOMPARE(meta.propertyCount(), meta.propertyOffset());
    QCOMPARE(meta.enumeratorCount(), meta.enumeratorOffset());
    QCOMPARE(meta.classInfoCount(), meta.classInfoOffset());
    QCOMPARE(meta.constructorCount(), 0);

    Principale fenetre;
    QCOMPARE(fenetre.metaObject(), &meta);
    // The cast starts from a plain QObject pointer, so it has to succeed through the run-time
    // meta-object and not through the static type.
    QCOMPARE(qobject_cast<Principale *>(static_cast<QObject *>(&fenetre)), &fenetre);
    QVERIFY(fenetre.inherits("QMainWindow"));
}

// Each click is watched for every dialog any slot could open, and the state that the
// silent slots change is read afterwards, so a button wired to the wrong slot, to two
// slots, or twice to its own shows up in the same row.
void TestPrincipale::boutons_data()
{
    // `dialogues` is the whole journal of the tested click. `pastille` names the one colour button
    // that must have gained a style sheet, empty for none; `apercu` says whether the preview holds
    // a picture; `bloc` is the single entry expected from pressing the event page's Générer
    // afterwards.
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<QStringList>("dialogues");
    QTest::addColumn<QString>("pastille");
    QTest::addColumn<bool>("apercu");
    QTest::addColumn<QString>("bloc");

    // Until a term is added, "Générer" of the event page shows the Error box instead.
    const QString sansCondition = QStringLiteral("erreur ") + erreurConditionVide();
    QTest::newRow("genereDessin shows the shape snippet")
        << "boutonGenererDessin"
        << QStringList { "visionneuse screen.drawLine(SCREEN_UP, 0, 0, 0, 0, Color.new(0, 0, 0))" }
        << QString() << false << sansCondition;
    QTest::newRow("couleurDessin colours the shape button")
        << "boutonCouleurDessin" << QStringList { "couleur" } << "boutonCouleurDessin" << false
        << sansCondition;
    QTest::newRow("genereCaneva shows the canvas snippet")
        << "boutonGenererCaneva" << QStringList { "visionneuse monCaneva = Canvas.new()" }
        << QString() << false << sansCondition;
    QTest::newRow("couleurCaneva colours the canvas button")
        << "boutonCouleurCaneva" << QStringList { "couleur" } << "boutonCouleurCaneva" << false
        << sansCondition;
    QTest::newRow("choixImage loads the preview")
        << "boutonChoixImage" << QStringList { "fichier" } << QString() << true << sansCondition;
    QTest::newRow("genereImage asks for a picture")
        << "boutonGenererImage"
        << QStringList { QStringLiteral("erreur ") + erreurImageManquante() } << QString() << false
        << sansCondition;
    // A first term is added without an operator prompt, so the click itself leaves no trace in the
    // journal; the term shows up only in `bloc`, through the later press on Générer.
    QTest::newRow("ajoutTouche appends the key term")
        << "boutonAjoutTouche" << QStringList() << QString() << false
        << "visionneuse if Keys.held.A then";
    QTest::newRow("ajoutStylet appends the stylus term")
        << "boutonAjoutStylet" << QStringList() << QString() << false
        << "visionneuse if Stylus.held then";
    QTest::newRow("ajoutPosStylet appends the position term")
        << "boutonAjoutPosStylet" << QStringList() << QString() << false
        << "visionneuse if Stylus.X == 0 and Stylus.Y== 0 then";
    // The journal keeps one line of the viewer's text, so the expected entry stops at the "and"
    // that ends the first line of this term.
    QTest::newRow("ajoutInBox appends the box term")
        << "boutonAjoutBoite" << QStringList() << QString() << false
        << "visionneuse if Stylus.X > 0 and Stylus.X < 0 + 0 and";
    // The same error box is expected twice, from the tested click and from the closing press,
    // since a refused press adds nothing to the condition.
    QTest::newRow("genereEvenement refuses the empty condition")
        << "boutonGenererEvenement" << QStringList { sansCondition } << QString() << false
        << sansCondition;
}

void TestPrincipale::boutons()
{
    QFETCH(QString, bouton);
    QFETCH(QStringList, dialogues);
    QFETCH(QString, pastille);
    QFETCH(bool, apercu);
    QFETCH(QString, bloc);

    QTemporaryDir dossier;
    const QString image = ecrireImage(dossier);
    QVERIFY(!image.isEmpty());

    Principale fenetre;
    // The name fields are filled in for every row, so the canvas row gets its snippet with
    // "monCaneva" and the image row is refused for its missing picture.
    fenetre.findChild<QLineEdit *>(QStringLiteral("nomCaneva"))->setText("monCaneva");
    fenetre.findChild<QLineEdit *>(QStringLiteral("nomObjetCaneva"))->setText("monObjet");
    fenetre.findChild<QLineEdit *>(QStringLiteral("nomObjetImage"))->setText("monImage");
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));

    auto *cible = fenetre.findChild<QPushButton *>(bouton);
    QVERIFY(cible);
    // The complete list is compared, so one dialog too many fails the row just as a missing one
    // does.
    QCOMPARE(cliquerEtNoterDialogues(cible, image), dialogues);

    for (const char *nom : { "boutonCouleurDessin", "boutonCouleurCaneva" }) {
        auto *couleur = fenetre.findChild<QPushButton *>(QLatin1String(nom));
        // Both sides are true for a button that must stay plain and both false for the coloured
        // one. In the couleurDessin row, boutonCouleurDessin has a style sheet (false) and is the
        // one named (false), while boutonCouleurCaneva gives true and true.
        QVERIFY2(couleur->styleSheet().isEmpty() == (pastille != QLatin1String(nom)), nom);
    }
    QCOMPARE(
        !fenetre.findChild<QLabel *>(QStringLiteral("apercuImage"))->pixmap().isNull(), apercu);

    // This press comes last because it is what reveals the condition built so far. A term added by
    // the wrong button would change the entry from `bloc`.
    const QStringList apres = cliquerEtNoterDialogues(
        fenetre.findChild<QPushButton *>(QStringLiteral("boutonGenererEvenement")), image);
    QCOMPARE(apres, QStringList { bloc });
}

// Two groups side by side on the top row, and the image group below them across the full width of
// the page.
void TestPrincipale::placementGraphique()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QWidget *page = pageDe(onglet(fenetre, "ongletGraphique"));
    const QRect dessin = groupe(page, QStringLiteral("dessin classique"))->geometry();
    const QRect caneva = groupe(page, QStringLiteral("Caneva"))->geometry();
    const QRect image = groupe(page, QStringLiteral("ajouter une image"))->geometry();

    QCOMPARE(dessin.top(), caneva.top());
    QVERIFY(dessin.right() < caneva.left());
    // The two upper groups may differ in height, so the lower group must clear the taller one.
    QVERIFY(image.top() > qMax(dessin.bottom(), caneva.bottom()));
    QCOMPARE(image.left(), dessin.left());
    QCOMPARE(image.right(), caneva.right());
    const QRect contenu = page->rect().marginsRemoved(page->layout()->contentsMargins());
    QCOMPARE(image.left(), contenu.left());
    QCOMPARE(image.right(), contenu.right());
}

// The tab behind has to be clicked forward before its geometry means anything; the same rules are
// then checked maximised and at two fixed sizes.
void TestPrincipale::placementEvenement()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    cliquerOnglet(zone(fenetre), 1);
    QTRY_VERIFY(pageDe(onglet(fenetre, "ongletEvenement"))->isVisible());
    QTRY_COMPARE(defautEvenement(fenetre), QString());

    // The layout follows the window when it is resized.
    fenetre.setWindowState(Qt::WindowNoState);
    for (const QSize taille : { QSize(900, 900), QSize(1300, 1000) }) {
        fenetre.resize(taille);
        // The window system may grant the new size late, so the layout is judged only once the
        // window really has it.
        QTRY_COMPARE(fenetre.size(), taille);
        QTRY_COMPARE(defautEvenement(fenetre), QString());
    }
}

// Tries each way of closing a tab in turn: the close shortcut on a field and on the sub-window,
// the system menu, close(), and the area's own two closing calls. Both tabs must survive each
// attempt.
void TestPrincipale::ongletsImpossiblesAFermer()
{
    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QMdiArea *zoneOnglets = zone(fenetre);
    // QPointer turns null if a sub-window gets deleted, so `ouverts` can report the loss instead
    // of reading a dangling pointer.
    const QList<QPointer<QMdiSubWindow>> onglets
        = { onglet(fenetre, "ongletGraphique"), onglet(fenetre, "ongletEvenement") };
    // The platform decides which keys mean "close" and may give several. With an empty list the
    // key loop would check nothing and still pass, hence the test that follows.
    const QList<QKeySequence> touches = QKeySequence::keyBindings(QKeySequence::Close);
    QVERIFY(!touches.isEmpty());
    const auto ouverts = [&]() {
        return zoneOnglets->subWindowList().size() == 2
            && zoneOnglets->findChild<QTabBar *>()->count() == 2
            && std::all_of(onglets.begin(), onglets.end(), [](const QPointer<QMdiSubWindow> &o) {
                   // isVisible() is asked of both sub-windows, the one behind included, but their
                   // content is only required to be there.
                   return o && o->isVisible() && o->widget();
               });
    };

    for (int i = 0; i < onglets.size(); ++i) {
        cliquerOnglet(zoneOnglets, i);
        QTRY_COMPARE(zoneOnglets->activeSubWindow(), onglets.at(i).data());
        QWidget *page = onglets.at(i)->widget();
        // Keys are first sent to a focused field, since that is where a user's shortcut starts;
        // the check after it makes sure the focus really landed on this tab's page.
        page->findChild<QSpinBox *>()->setFocus(Qt::MouseFocusReason);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && page->isAncestorOf(focus));
        for (const QKeySequence &touche : touches) {
            QTest::keySequence(focus, touche);
            // Pending events are handled before looking, so that a close still waiting in the
            // queue has taken effect.
            traiterEvenementsEnAttente();
            QVERIFY2(ouverts(), qPrintable(touche.toString() + " on a field"));
            QTest::keySequence(onglets.at(i), touche);
            traiterEvenementsEnAttente();
            QVERIFY2(ouverts(), qPrintable(touche.toString() + " on the sub-window"));
        }
        if (QMenu *menu = onglets.at(i)->systemMenu()) {
            const auto actions = menu->actions();
            for (QAction *action : actions) {
                // The close action is recognised by its shortcut, not by its text, which can be
                // translated.
                if (action->shortcuts().contains(QKeySequence(QKeySequence::Close))) {
                    QVERIFY2(!action->isVisible(), "the menu offers to close the tab");
                    // It is triggered although hidden, because not offering the action and not
                    // being closed by it are two separate demands.
                    action->trigger();
                }
            }
            traiterEvenementsEnAttente();
            QVERIFY2(ouverts(), "system menu");
        }
        // QWidget::close() returns false when the widget refuses the close event, which is what
        // the tab must do.
        QVERIFY(!onglets.at(i)->close());
        zoneOnglets->closeActiveSubWindow();
        traiterEvenementsEnAttente();
        QVERIFY2(ouverts(), "close()");
    }
    zoneOnglets->closeAllSubWindows();
    traiterEvenementsEnAttente();
    QVERIFY2(ouverts(), "closeAllSubWindows()");

    // Each page must still stand in its own sub-window, not merely in some surviving one.
    QVERIFY(onglets.at(0)->isAncestorOf(
        fenetre.findChild<QPushButton *>(QStringLiteral("boutonGenererDessin"))));
    QVERIFY(onglets.at(1)->isAncestorOf(
        fenetre.findChild<QPushButton *>(QStringLiteral("boutonGenererEvenement"))));
    // The forms still work after all that, and the window itself still closes.
    QCOMPARE(
        cliquerEtLireCode(fenetre.findChild<QPushButton *>("boutonGenererDessin")).visionneuses, 1);
    QVERIFY(fenetre.close());
}

void TestPrincipale::defilement_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("bouton");

    QTest::newRow("graphics page, last Générer") << 0 << "boutonGenererImage";
    QTest::newRow("event page, its Générer") << 1 << "boutonGenererEvenement";
}

// Shrinks the window to half the page's minimum size, checks that the button cannot be seen,
// scrolls to it, clicks it, then scrolls back.
void TestPrincipale::defilement()
{
    QFETCH(int, index);
    QFETCH(QString, bouton);

    Principale fenetre;
    QMdiArea *zoneOnglets = zone(fenetre);
    QMdiSubWindow *sousFenetre = zoneOnglets->subWindowList().at(index);
    // Read before the window is resized. For a page needing 800 × 600 the window would be asked
    // for 400 × 300, which makes both scroll bars necessary.
    const QSize page = sousFenetre->widget()->minimumSizeHint();
    fenetre.setWindowState(Qt::WindowNoState);
    fenetre.resize(page / 2);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    cliquerOnglet(zoneOnglets, index);
    QTRY_COMPARE(zoneOnglets->activeSubWindow(), sousFenetre);

    QWidget *vue = zoneOnglets->viewport();
    // Had the window refused to shrink below the page, there would be nothing to scroll and the
    // rest would prove nothing.
    QVERIFY2(vue->width() < page.width() && vue->height() < page.height(),
        "the window grew to fit the whole page");
    auto *generer = fenetre.findChild<QPushButton *>(bouton);
    QTRY_VERIFY(zoneOnglets->verticalScrollBar()->isVisible());
    QVERIFY(zoneOnglets->horizontalScrollBar()->isVisible());
    QVERIFY(!vue->rect().contains(rectDans(generer, vue)));
    // Not a single pixel of the button may show at first, a stronger demand than being cut by the
    // edge of the view.
    QVERIFY(generer->visibleRegion().isEmpty());

    // Down to the end, then right a step at a time, as a user scrolls to a button (the page
    // beside the picture column does not end at the right edge).
    QCoreApplication::sendPostedEvents();
    QScrollBar *horizontale = zoneOnglets->horizontalScrollBar();
    // True only when the whole button lies inside the view; a partly visible one needs further
    // scrolling.
    const auto enVue = [&]() { return vue->rect().contains(rectDans(generer, vue)); };
    zoneOnglets->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    // Stops as soon as the button is in view or the bar reaches its end, so it finishes even if
    // the button can never be reached; the check after the loop then fails.
    while (!enVue() && horizontale->value() < horizontale->maximum()) {
        horizontale->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCoreApplication::sendPostedEvents();
        // The vertical bar is sent to its end again after each step, once posted events are
        // handled, in case the step changed its range.
        zoneOnglets->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    }
    QTRY_VERIFY(enVue());
    // Being within the view's rectangle is not enough: the visible region must equal the whole
    // button, so nothing may cover part of it.
    QCOMPARE(generer->visibleRegion(), QRegion(generer->rect()));
    // The forms are untouched, so either button answers with one error box. No file dialog is
    // expected, hence the empty picture path.
    QCOMPARE(cliquerEtNoterDialogues(generer, QString()).size(), 1);

    // Back at the start the top left of the page is in view again.
    zoneOnglets->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    zoneOnglets->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    QTRY_VERIFY(vue->rect().contains(sousFenetre->widget()->mapTo(vue, QPoint(0, 0))));
}

// Each "Générer" reads its form afresh and keeps nothing of its last press: twice the same
// text from the same fields, left as they were, then the new text once a field changes.
void TestPrincipale::genererDeuxFois_data()
{
    // `reglages` and `changement` are written as "field=value". The first set is applied before
    // the buttons in `clics` are pressed, the second after the two identical presses.
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<QStringList>("reglages");
    // Buttons pressed before: "boutonChoixImage" picks the test picture, the others add a term,
    // with " or" as the operator after a '|'.
    QTest::addColumn<QStringList>("clics");
    // Texts are compared in full, newlines included: the shape and canvas texts end with one, the
    // image and block texts do not.
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("changement");
    QTest::addColumn<QString>("texteChange");

    // The second corner is worked out from the first: x 12 plus a width left at 0 gives 12, y 0
    // plus height 34 gives 34. Setting xDessin to 1 therefore changes two numbers, the first and
    // third, and leaves 34 alone.
    QTest::newRow("shape") << "boutonGenererDessin"
                           << QStringList { "typeDessin=1", "xDessin=12", "hauteurDessin=34" }
                           << QStringList()
                           << "screen.drawRect(SCREEN_UP, 12, 0, 12, 34, Color.new(0, 0, 0))\n"
                           << "xDessin=1"
                           << "screen.drawRect(SCREEN_UP, 1, 0, 1, 34, Color.new(0, 0, 0))\n";
    // Here x 3 plus width 5 gives the 8. The change touches only the kind of object, newFillRect
    // for 2 and newLine for 0, so the names and numbers must come out unchanged.
    QTest::newRow("canvas") << "boutonGenererCaneva"
                            << QStringList { "nomCaneva=fond", "nomObjetCaneva=cadre",
                                   "typeCaneva=2", "xCaneva=3", "largeurCaneva=5" }
                            << QStringList()
                            << "fond = Canvas.new()\n"
                               "cadre = Canvas.newFillRect(3, 0, 8, 0, Color.new(0, 0, 0))\n"
                               "Canvas.add(fond, cadre);\n"
                               "Canvas.draw(SCREEN_UP, fond, 0, 0)\n"
                               "Canvas.destroy(fond)\n"
                               "fond = nil\n"
                            << "typeCaneva=0"
                            << "fond = Canvas.new()\n"
                               "cadre = Canvas.newLine(3, 0, 8, 0, Color.new(0, 0, 0))\n"
                               "Canvas.add(fond, cadre);\n"
                               "Canvas.draw(SCREEN_UP, fond, 0, 0)\n"
                               "Canvas.destroy(fond)\n"
                               "fond = nil\n";
    // @ stands for the picture's path.
    QTest::newRow("image") << "boutonGenererImage"
                           << QStringList { "nomObjetImage=logo", "ecranImage=1", "xImage=64",
                                  "yImage=32" }
                           << QStringList { "boutonChoixImage" }
                           << "logo = Image.load(\"@\", VRAM)\n"
                              "screen.blit(SCREEN_DOWN, 64, 32, logo)\n"
                              "Image.destroy(logo)\n"
                              "logo = nil"
                           << "yImage=33"
                           << "logo = Image.load(\"@\", VRAM)\n"
                              "screen.blit(SCREEN_DOWN, 64, 33, logo)\n"
                              "Image.destroy(logo)\n"
                              "logo = nil";
    // The first term needs no operator and the second is joined with " or". Changing typeBloc from
    // 0 to 1 turns "if … then" into "while … do" around the same condition, so a press on Générer
    // must not clear the terms.
    QTest::newRow("block") << "boutonGenererEvenement" << QStringList()
                           << QStringList { "boutonAjoutTouche", "boutonAjoutPosStylet| or" }
                           << "if Keys.held.A or Stylus.X == 0 and Stylus.Y== 0 then\n\n\nend"
                           << "typeBloc=1"
                           << "while Keys.held.A or Stylus.X == 0 and Stylus.Y== 0 do\n\n\nend";
}

void TestPrincipale::genererDeuxFois()
{
    QFETCH(QString, bouton);
    QFETCH(QStringList, reglages);
    QFETCH(QStringList, clics);
    QFETCH(QString, texte);
    QFETCH(QString, changement);
    QFETCH(QString, texteChange);

    QTemporaryDir dossier;
    const QString image = ecrireImage(dossier);
    QVERIFY(!image.isEmpty());
    // The temporary folder's path is known only at run time, so it is put into both expected texts
    // here; rows without an @ are left as they are.
    texte.replace(QLatin1Char('@'), image);
    texteChange.replace(QLatin1Char('@'), image);

    Principale fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    // Fields are set before the buttons are pressed, so that anything those buttons read is
    // already in place.
    regler(fenetre, reglages);
    for (const QString &clic : clics) {
        auto *cible = champ<QPushButton>(fenetre, clic.section(QLatin1Char('|'), 0, 0));
        if (clic == QLatin1String("boutonChoixImage")) {
            QVERIFY(!cliquerEtChoisirFichier(cible, image).vue);
        } else {
            // Takes what follows the first '|': "boutonAjoutPosStylet| or" gives " or" with its
            // leading space, and "boutonAjoutTouche" gives an empty string, for which the default
            // answer is used.
            const QString operateur = clic.section(QLatin1Char('|'), 1);
            const OperateurLu lu = cliquerEtRepondreOperateur(cible,
                operateur.isEmpty() ? ReponseOperateur() : ReponseOperateur::choisir(operateur));
            QVERIFY(!lu.erreur.vue);
        }
    }
    auto *generer = champ<QPushButton>(fenetre, bouton);
    // Taken after the settings and clicks but before the first Générer, so the comparison below
    // shows only what the two presses did to the fields.
    const QStringList avant = etatChamps(&fenetre);

    // Both presses happen before anything is compared, with no field touched in between.
    const CodeLu premier = cliquerEtLireCode(generer);
    const CodeLu second = cliquerEtLireCode(generer);
    QCOMPARE(premier.visionneuses, 1);
    QCOMPARE(second.visionneuses, 1);
    QCOMPARE(premier.texte, texte);
    QCOMPARE(second.texte, texte);
    QCOMPARE(etatChamps(&fenetre), avant);
    LuaConsole lua;
    QString erreur;
    // The expected text is also compiled as Lua, so a row whose text is not valid Lua fails even
    // when the window produces exactly that text.
    QVERIFY2(lua.compile(texte, &erreur), qPrintable(erreur));

    regler(fenetre, { changement });
    // Only one field has changed since the last press, so an exact match shows that the new value
    // was read and the other fields kept theirs.
    QCOMPARE(cliquerEtLireCode(generer).texte, texteChange);
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it; without that include its meta-object would be missing at link time.
VORLUNE_TEST_MAIN(TestPrincipale)
#include "tst_principale.moc"
