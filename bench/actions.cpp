// The script's actions on the real window, at 10, 100, 1,000 and 10,000 entries, each beside
// its floor: the same work done with Qt alone (the text in a read-only QPlainTextEdit with a
// highlighter, two 256 × 192 pictures painted at the window's scale, the bytes written with a
// QSaveFile). Each action runs up to the view and the picture painted again. Under callgrind
// every action is counted once, each in a dump of its own named "action/entries/who"; run
// alone it prints the median wall time of several runs of each, and the memory the undo
// history keeps.
#include "app/principale.h"
#include "dessin/dessinscript.h"
#include "dessin/toucher.h"
#include "document/documentscript.h"
#include "lua/termes.h"
#include "script/editionscript.h"
#include "script/entree.h"
#include "script/textescript.h"
#include "widgets/apercu.h"
#include "widgets/surimpression.h"
#include "widgets/surligneur.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QSyntaxHighlighter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QUndoStack>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <map>
#include <string>
#include <valgrind/callgrind.h>
#include <vector>

namespace {

// Returns the VmRSS figure of this process in KiB, or -1 when the status file cannot be opened or
// holds no such line. The caller subtracts two readings, so what counts is the growth between
// them, not the figure itself.
long residentKio()
{
    QFile statut(QStringLiteral("/proc/self/status"));
    if (!statut.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &ligne : statut.readAll().split('\n')) {
        // "VmRSS:" is six characters, which mid(6) drops. Trimming then removes the padding and
        // the split cuts off the unit, so "VmRSS:   51200 kB" gives 51200. value(0) yields an
        // empty array rather than failing if nothing follows the label.
        if (ligne.startsWith("VmRSS:"))
            return ligne.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Bytes the program holds from malloc at this moment: uordblks counts the blocks in use inside the
// arenas, and hblkhd those that malloc maps on their own. Without the second term large
// allocations would be missing from the history's cost.
std::size_t tas()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Ten entries: a shape, a canvas object, a picture, and a block holding blocks three deep.
void ajouterDizaine(std::vector<Entree> &entrees, int rang, const QStringList &images)
{
    // Varies the coordinates from one ten to the next while keeping them on a 256 × 192 screen: d
    // runs from 0 to 96, so 191 - d stays at 95 or more, and d % 32 keeps a colour channel between
    // 0 and 31.
    const int d = rang % 97;
    entrees.push_back(entreeForme(TypeForme::RectanglePlein, rang % 2,
        { d, d / 2, 40 + d % 50, 30 }, { 31, double(d % 32), 0 }));
    entrees.push_back(entreeCaneva(QStringLiteral("f"), QStringLiteral("c"),
        TypeForme::RectangleVide, 0, { 5 + d, 6, 100, 40 }, { 0, 16, 31 }));
    entrees.push_back(entreeImage(
        QStringLiteral("l"), images[rang % int(images.size())], rang % 2, d % 60, d % 40));
    // This block is the fourth and last top-level entry of the ten and carries seven of them:
    // itself, a line, the while, a canvas object, the inner if, a picture and a rectangle. main
    // relies on four top-level entries per ten to find the middle, so adding one here means
    // changing the factor there.
    Entree si = entreeBloc(QStringLiteral("if"), texteTerme(termeTouche(0, 2), true));
    si.corps.push_back(entreeForme(TypeForme::Ligne, 1, { 0, d, 255, 191 - d }, { 31, 31, 31 }));
    Entree tantQue = entreeBloc(QStringLiteral("while"), texteTerme(termeStylet(0), false));
    tantQue.corps.push_back(entreeCaneva(QStringLiteral("f"), QStringLiteral("t"), TypeForme::Ligne,
        1, { d, 0, 200, 100 }, { 10, 10, 10 }));
    Entree dedans = entreeBloc(QStringLiteral("if"), texteTerme(termeBoite(10, 20, 50, 30), false));
    dedans.corps.push_back(
        entreeImage(QStringLiteral("g"), images[(rang + 1) % int(images.size())], 0, d % 30, 10));
    dedans.corps.push_back(
        entreeForme(TypeForme::RectangleVide, 0, { d, 10, 20, 20 }, { 0, 31, double(d % 32) }));
    // The blocks are closed from the inside out: each is filled before it is moved into its
    // parent, since anything pushed into the local variable after the move would not reach the
    // script.
    tantQue.corps.push_back(std::move(dedans));
    si.corps.push_back(std::move(tantQue));
    entrees.push_back(std::move(si));
}

// The plain view's colours, as the program's view has them: keywords, numbers and strings.
class SurligneurPlancher : public QSyntaxHighlighter {
public:
    // Passing the document to the base class attaches the highlighter to it and makes the document
    // its parent, which is why Plancher can create one with new and keep no pointer.
    explicit SurligneurPlancher(QTextDocument *document)
        : QSyntaxHighlighter(document)
    {
        motCle.setForeground(QColor(140, 90, 0));
        motCle.setFontWeight(QFont::Bold);
        nombre.setForeground(QColor(0, 110, 140));
        chaine.setForeground(QColor(0, 120, 0));
        for (const char *mot :
            { "and", "break", "do", "else", "elseif", "end", "false", "for", "function", "if", "in",
                "local", "nil", "not", "or", "repeat", "return", "then", "true", "until", "while" })
            mots.insert(QLatin1String(mot));
    }

protected:
    // Qt calls this for a line whose text changed. One pass cuts the line into strings, numbers
    // and words, and no state passes from one block to the next, so an edited line does not force
    // the following ones to be coloured again.
    void highlightBlock(const QString &texte) override
    {
        const qsizetype n = texte.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar c = texte.at(i);
            qsizetype fin = i + 1;
            if (c == QLatin1Char('"')) {
                while (fin < n && texte.at(fin) != QLatin1Char('"'))
                    ++fin;
                // Takes in the closing quote without passing the end of an unclosed string. For
                // "ab" with both quotes, n is 4, fin stops at 3 and becomes 4; with the last quote
                // missing, n is 3, fin stops at 3 and stays there.
                fin = std::min(fin + 1, n);
                setFormat(int(i), int(fin - i), chaine);
            } else if (c.isDigit()) {
                while (fin < n && texte.at(fin).isDigit())
                    ++fin;
                setFormat(int(i), int(fin - i), nombre);
            } else if (c.isLetter() || c == QLatin1Char('_')) {
                // A word swallows the digits that follow its first letter, so the 1 of x1 is not
                // coloured as a number. The lookup then takes the whole word: "format" does not
                // match "for".
                while (fin < n && (texte.at(fin).isLetterOrNumber() || texte.at(fin) == '_'))
                    ++fin;
                if (mots.contains(texte.mid(i, fin - i)))
                    setFormat(int(i), int(fin - i), motCle);
            }
            // fin is at least i + 1 in each branch, so the loop moves forward even on a character
            // that gets no colour.
            i = fin;
        }
    }

private:
    QTextCharFormat motCle;
    QTextCharFormat nombre;
    QTextCharFormat chaine;
    QSet<QString> mots;
};

// Two screens painted at a scale, as the window's picture does.
class ImagePlancher : public QWidget {
public:
    QImage haut;
    QImage bas;
    QRect zoneHaut;
    QRect zoneBas;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Drawing into a target rectangle makes QPainter scale the 256 × 192 image at paint time,
        // so the floor pays for the scaling on each repaint.
        QPainter p(this);
        p.drawImage(zoneHaut, haut);
        p.drawImage(zoneBas, bas);
    }
};

// The floor: the same text in a plain view beside the same two pictures.
struct Plancher {
    // The window is held by value and its layout makes it the parent of the two widgets below.
    // They are destroyed with it and must not be deleted by hand.
    QWidget fenetre;
    QPlainTextEdit *vue = new QPlainTextEdit;
    ImagePlancher *image = new ImagePlancher;

    Plancher(const Apercu &apercu, QSize taille)
    {
        auto *rangee = new QHBoxLayout(&fenetre);
        rangee->addWidget(image);
        rangee->addWidget(vue);
        vue->setReadOnly(true);
        vue->setFont(policeCode());
        vue->setLineWrapMode(QPlainTextEdit::NoWrap);
        // The floor keeps no undo history, so its edits do not pay for recording one. Its
        // "annuler" and "refaire" are therefore plain removals and insertions.
        vue->document()->setUndoRedoEnabled(false);
        new SurligneurPlancher(vue->document());
        // Same widget size and same zones as the program's picture, so that both sides paint the
        // same number of pixels. They are copied once, so the program's window must already have
        // its final size when this is built.
        image->setFixedSize(apercu.size());
        image->zoneHaut = apercu.zoneHaut();
        image->zoneBas = apercu.zoneBas();
        image->haut = QImage(256, 192, QImage::Format_RGB32);
        image->haut.fill(Qt::darkBlue);
        // The two images share their pixels until the first setPixel on haut, which makes a copy
        // of its own. The unmeasured round normally absorbs that copy.
        image->bas = image->haut;
        fenetre.resize(taille);
        fenetre.show();
    }

    // Pending events go first so that layout and highlighting are up to date, then repaint()
    // paints at once. With update() the painting would wait for a later turn of the event loop and
    // fall outside the measure.
    void finir()
    {
        QCoreApplication::processEvents();
        vue->viewport()->repaint();
        image->repaint();
    }
    // Changes one pixel, as a change draws something new.
    void dessiner(int i)
    {
        // The column wraps at the image's width, so i = 300 writes column 44. i must not be
        // negative, as the remainder would then give a column outside the image. RGB32 lets the
        // counter itself serve as the colour.
        image->haut.setPixel(i % 256, 0, uint(i));
        finir();
    }
    // Each then paints the picture and the view when `i` is not negative.
    void inserer(int ligne, const QString &texte, int i)
    {
        // The cursor stands at the start of the line, so a text ending in a newline pushes that
        // line down whole. A negative i skips the painting, which lets a move made of a removal
        // and an insertion paint once.
        QTextCursor c(vue->document()->findBlockByNumber(ligne));
        c.insertText(texte);
        if (i >= 0)
            dessiner(i);
    }
    void retirer(int ligne, int lignes, int i)
    {
        QTextCursor c(vue->document()->findBlockByNumber(ligne));
        c.setPosition(
            vue->document()->findBlockByNumber(ligne + lignes).position(), QTextCursor::KeepAnchor);
        c.removeSelectedText();
        if (i >= 0)
            dessiner(i);
    }
    void choisir(int ligne)
    {
        const QTextBlock b = vue->document()->findBlockByNumber(ligne);
        QTextEdit::ExtraSelection marque;
        marque.cursor = QTextCursor(b);
        marque.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        marque.format.setProperty(QTextFormat::FullWidthSelection, true);
        marque.format.setBackground(Qt::lightGray);
        // Replaces the previous marks, so one line at most stays highlighted. The text cursor is
        // moved as well because ensureCursorVisible() scrolls to it and not to the extra
        // selection.
        vue->setExtraSelections({ marque });
        vue->setTextCursor(QTextCursor(b));
        vue->ensureCursorVisible();
        finir();
    }
};

// QTextEdit and QPlainTextEdit have no common base that offers document(), so both are tried. A
// null view gives null, which the wait in the opening measure allows for.
QTextDocument *documentDe(QAbstractScrollArea *vue)
{
    if (auto *riche = qobject_cast<QTextEdit *>(vue))
        return riche->document();
    if (auto *simple = qobject_cast<QPlainTextEdit *>(vue))
        return simple->document();
    return nullptr;
}

// The macro gives 0 on the real processor and a positive number under Valgrind, whichever of its
// tools is running.
bool sousValgrind()
{
    return RUNNING_ON_VALGRIND != 0;
}

// The map's order is the order of the printed report. As '/' sorts before the digits,
// "champ/10/..." comes before "champ/100/...", and "plancher" stands just above "vorlune" for the
// same action and size.
struct Resultats {
    // "action/entries/who" -> wall times in ns.
    std::map<std::string, std::vector<qint64>> durees;
};

// The window opens a file leaving a long script to be finished from the event loop; a tree
// from before that opens it whole.
template <class Document>
auto ouvrirCommeLaFenetre(Document &document, const QString &chemin, int)
    -> decltype(document.ouvrir(chemin, true))
{
    // Callers pass 0, an int, so this overload is preferred whenever ouvrir accepts a second
    // argument. If it does not, the trailing return type fails to form and the overload drops out
    // without an error.
    return document.ouvrir(chemin, true);
}
// Reached when the overload above drops out: the 0 then converts to long. Giving both the same
// last parameter type would make the call ambiguous wherever the two are valid.
template <class Document>
QString ouvrirCommeLaFenetre(Document &document, const QString &chemin, long)
{
    return document.ouvrir(chemin);
}
template <class Document>
auto dessinEnRetard(const Document &document, int) -> decltype(document.dessin().enRetard())
{
    return document.dessin().enRetard();
}
// A document without enRetard() never reports its drawing as late, so the wait in main then
// depends on the line count alone.
template <class Document> bool dessinEnRetard(const Document &, long)
{
    return false;
}

// Sorts its own copy and leaves the recorded order alone. With an even count it takes the upper of
// the two middle values: 1, 2, 3, 9 gives 3. An empty list gives -1.
qint64 mediane(std::vector<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

} // namespace

// Sets up the program's window and the floor, then for each size writes a script and plays the
// same chain of actions on both. Each action starts from the state the previous one left, so their
// order and the undos between them matter. The exit code is 2 when the setup fails, 3 when a
// script does not open and 4 when an edit did not change the entry as expected.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const bool compte = sousValgrind();
    // One counted run is enough under Valgrind, as it counts instructions rather than time.
    // Otherwise the first argument gives the number of rounds, 9 by default; a text that is not a
    // number converts to 0 and is raised to 1.
    const int tours = compte ? 1 : (argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 9);
    // "ouvrir" as the second argument measures the opening alone.
    const bool ouvertureSeule = argc > 2 && QByteArray(argv[2]) == "ouvrir";
    QTemporaryDir dossier;
    // Short paths, so that 10,000 entries fit in a file the program opens.
    QDir::setCurrent(dossier.path());
    QStringList images;
    for (int i = 0; i < 2; ++i) {
        QImage image(256, 192, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(100 * i, 200, 200));
        images << QStringLiteral("i%1.png").arg(i);
        image.save(dossier.filePath(images.back()));
    }

    Principale fenetre;
    fenetre.show();
    // Nothing is measured before the window is really on screen, since painting a window not yet
    // exposed would not cost what a user pays.
    if (!QTest::qWaitForWindowExposed(&fenetre))
        return 2;
    DocumentScript *document = nullptr;
    for (QObject *o : fenetre.findChildren<QObject *>()) {
        if (auto *d = dynamic_cast<DocumentScript *>(o))
            document = d;
    }
    auto *apercu = dynamic_cast<Apercu *>(fenetre.findChild<QWidget *>("apercuGraphique"));
    if (!document || !apercu)
        return 2;
    // Gives null for an unknown name, and the callers click without testing it, so the object
    // names used below must match those of the window.
    const auto bouton = [&fenetre](const char *nom) {
        return fenetre.findChild<QPushButton *>(QLatin1String(nom));
    };
    auto *champX = fenetre.findChild<QSpinBox *>(QStringLiteral("xDessin"));
    // Puts the drawing form in a known state. The drag further down overwrites the corner and the
    // size, which is why the same values are set again after it.
    fenetre.findChild<QComboBox *>(QStringLiteral("typeDessin"))->setCurrentIndex(2);
    fenetre.findChild<QSpinBox *>(QStringLiteral("yDessin"))->setValue(20);
    fenetre.findChild<QSpinBox *>(QStringLiteral("largeurDessin"))->setValue(40);
    fenetre.findChild<QSpinBox *>(QStringLiteral("hauteurDessin"))->setValue(30);
    Plancher plancher(*apercu, fenetre.size());

    Resultats resultats;
    QAbstractScrollArea *vue = nullptr;
    // The program's counterpart of Plancher::finir. The script view is looked up until it is
    // found, then kept, so the search does not weigh on later measures.
    const auto finir = [&]() {
        QCoreApplication::processEvents();
        if (!vue)
            vue = fenetre.findChild<QAbstractScrollArea *>(QStringLiteral("vueScriptGraphique"));
        if (vue)
            vue->viewport()->repaint();
        apercu->repaint();
    };
    // Counts one run of `action` under callgrind, or times it.
    bool mesurer = true;
    // Runs the action bare during the warm-up round. Otherwise the first toggle turns collection
    // on and the second turns it off, so callgrind must be started with collection off or it would
    // count everything except the actions. The dump also resets the counters, which keeps one
    // action's cost out of the next.
    const auto mesure = [&](const std::string &nom, const std::function<void()> &action) {
        if (!mesurer) {
            action();
            return;
        }
        QElapsedTimer horloge;
        CALLGRIND_TOGGLE_COLLECT;
        horloge.start();
        action();
        // The time is read before the second toggle and the dump, so writing the dump file is not
        // part of it.
        const qint64 duree = horloge.nsecsElapsed();
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(nom.c_str());
        resultats.durees[nom].push_back(duree);
    };

    const int tailles[] = { 10, 100, 1000, 10000 };
    for (int n : tailles) {
        Script script;
        for (int i = 0; i < n / 10; ++i)
            ajouterDizaine(script.entrees, i, images);
        const QString chemin = dossier.filePath(QStringLiteral("s%1.lua").arg(n));
        {
            QFile f(chemin);
            if (!f.open(QIODevice::WriteOnly))
                return 2;
            const QByteArray octets = texteScript(script).toUtf8();
            std::fprintf(stderr, "%d entrées : %lld octets\n", n, (long long)octets.size());
            f.write(octets);
        }
        const QString copie = dossier.filePath(QStringLiteral("copie.lua"));
        const QString vide = dossier.filePath(QStringLiteral("vide.lua"));
        if (!QFile::exists(vide)) {
            QFile f(vide);
            if (!f.open(QIODevice::WriteOnly))
                return 2;
        }
        const std::string t = "/" + std::to_string(n);
        // Four top-level entries per ten, and n / 20 whole tens before the middle: 100 entries
        // give 4 × 5 = 20, the filled rectangle that opens the sixth ten. The if block of the same
        // ten is at milieu + 3.
        const int milieu = 4 * (n / 20);
        // The lines of the middle ten, and of its block.
        std::vector<PlageEntree> plages = plagesEntrees(script);
        // Turns an entry's position into its range of lines in the text, which the floor needs
        // because it knows lines and not entries. An unknown position gives a default range.
        const auto lignesDe = [&plages](const Emplacement &e) {
            for (const PlageEntree &p : plages) {
                if (p.position == e)
                    return p;
            }
            return PlageEntree {};
        };
        const PlageEntree forme = lignesDe({ milieu });
        const PlageEntree bloc = lignesDe({ milieu + 3 });
        const QString uneLigne = QStringLiteral("screen.drawFillRect(SCREEN_UP, 1, 2, 3, 4, "
                                                "Color.new(31, 0, 0))\n");
        int pixel = 0;

        // A first round unmeasured fills the caches a session keeps; under callgrind the
        // smallest script's does it for all.
        for (int tour = -1; tour < tours; ++tour) {
            // Round -1 is the warm-up: with the default nine rounds the body runs ten times and
            // records nine.
            mesurer = tour >= 0;
            if (!mesurer && compte && n != tailles[0])
                continue;
            // Opened from an empty script: a script opened again over itself changes nothing.
            if (!document->ouvrir(vide).isEmpty())
                return 3;
            plancher.vue->setPlainText(QString());
            finir();
            plancher.finir();
            long blocage = 0;
            long tranche = 0;
            mesure("ouvrir" + t + "/vorlune", [&]() {
                QElapsedTimer h;
                h.start();
                // As the window opens a file: a long script is finished from the event loop.
                if (!ouvrirCommeLaFenetre(*document, chemin, 0).isEmpty())
                    std::exit(3);
                finir();
                // Time until the first painted view, with the rest of a long script possibly still
                // to come. The whole action, recorded by mesure, also includes the wait below.
                blocage = long(h.nsecsElapsed());
                QTextDocument *d = documentDe(vue);
                // A text with k newlines makes k + 1 blocks, so "a\nb" is complete at two.
                // Reaching this number tells the loop that the view has received the whole script.
                const int attendues = int(document->texteVue().count(QLatin1Char('\n'))) + 1;
                // The longest the window waits between two turns of its event loop.
                while ((d && d->blockCount() != attendues) || dessinEnRetard(*document, 0)) {
                    h.restart();
                    QCoreApplication::processEvents();
                    tranche = std::max(tranche, long(h.nsecsElapsed()));
                }
                // Asking for the document's size brings its layout into the measure. The floor
                // makes the same request after setPlainText.
                if (d)
                    (void)d->documentLayout()->documentSize();
                finir();
            });
            if (mesurer) {
                resultats.durees["ouvrir_bloque" + t + "/vorlune"].push_back(blocage);
                resultats.durees["ouvrir_tranche" + t + "/vorlune"].push_back(tranche);
            }
            // The floor's view as large as the program's, so that both paint as many lines.
            if (vue && plancher.vue->size() != vue->size())
                plancher.vue->setFixedSize(vue->size());
            mesure("ouvrir" + t + "/plancher", [&]() {
                QFile f(chemin);
                if (!f.open(QIODevice::ReadOnly))
                    return;
                plancher.vue->setPlainText(QString::fromUtf8(f.readAll()));
                (void)plancher.vue->document()->documentLayout()->documentSize();
                plancher.dessiner(++pixel);
            });
            if (ouvertureSeule)
                continue;

            // Alternates between two neighbouring entries: milieu in even rounds, the canvas
            // object after it in odd ones.
            mesure("choisir" + t + "/vorlune", [&]() {
                document->choisir({ milieu + (tour & 1) });
                finir();
            });
            mesure("choisir" + t + "/plancher", [&]() { plancher.choisir(forme.premiere); });

            // Each action starts from the window painted: the tab and the form a selection
            // before it brought forward are painted by the selection, not by the action.
            document->choisir({});
            finir();
            mesure("ajouter_fin" + t + "/vorlune", [&]() {
                bouton("boutonAjouterScriptGraphique")->click();
                finir();
            });
            mesure("ajouter_fin" + t + "/plancher",
                [&]() { plancher.inserer(plancher.vue->blockCount() - 1, uneLigne, ++pixel); });
            // The program's line is taken back outside the measure. The floor keeps its own, which
            // lies below the lines that later actions address and goes away at the next opening.
            document->pile()->undo();
            finir();

            document->choisir({ milieu + 3 });
            finir();
            mesure("ajouter_bloc" + t + "/vorlune", [&]() {
                bouton("boutonAjouterScriptGraphique")->click();
                finir();
            });
            mesure("ajouter_bloc" + t + "/plancher",
                [&]() { plancher.inserer(bloc.premiere + bloc.nombre - 1, uneLigne, ++pixel); });
            mesure("annuler" + t + "/vorlune", [&]() {
                document->pile()->undo();
                finir();
            });
            mesure("annuler" + t + "/plancher",
                [&]() { plancher.retirer(bloc.premiere + bloc.nombre - 1, 1, ++pixel); });
            mesure("refaire" + t + "/vorlune", [&]() {
                document->pile()->redo();
                finir();
            });
            mesure("refaire" + t + "/plancher",
                [&]() { plancher.inserer(bloc.premiere + bloc.nombre - 1, uneLigne, ++pixel); });
            document->pile()->undo();
            plancher.retirer(bloc.premiere + bloc.nombre - 1, 1, ++pixel);
            finir();

            document->choisir({ milieu });
            finir();
            mesure("descendre" + t + "/vorlune", [&]() {
                bouton("boutonDescendreGraphique")->click();
                finir();
            });
            mesure("descendre" + t + "/plancher", [&]() {
                plancher.retirer(forme.premiere, forme.nombre, -1);
                plancher.inserer(forme.premiere + 2, uneLigne, ++pixel);
            });
            mesure("monter" + t + "/vorlune", [&]() {
                bouton("boutonMonterGraphique")->click();
                finir();
            });
            mesure("monter" + t + "/plancher", [&]() {
                plancher.retirer(forme.premiere + 2, 1, -1);
                plancher.inserer(forme.premiere, uneLigne, ++pixel);
            });

            document->choisir({ milieu });
            finir();
            mesure("retirer" + t + "/vorlune", [&]() {
                bouton("boutonRetirerScriptGraphique")->click();
                finir();
            });
            mesure("retirer" + t + "/plancher",
                [&]() { plancher.retirer(forme.premiere, forme.nombre, ++pixel); });
            document->pile()->undo();
            plancher.inserer(forme.premiere, uneLigne, ++pixel);
            finir();

            mesure("champ" + t + "/vorlune", [&]() {
                champX->setValue(40 + (tour & 1));
                finir();
            });
            mesure("champ" + t + "/plancher", [&]() { plancher.dessiner(++pixel); });

            const QRect zone = apercu->zoneHaut();
            const int e = apercu->echelle();
            const QPoint loin[]
                = { zone.topLeft() + QPoint(250, 190) * e, zone.topLeft() + QPoint(240, 170) * e };
            QTest::mousePress(
                apercu, Qt::LeftButton, Qt::NoModifier, zone.topLeft() + QPoint(2, 2) * e);
            // Starts the drag and paints it before the measure, so that what is measured is a move
            // in the middle of a drag and not the press that begins it.
            QTest::mouseMove(apercu, loin[1]);
            finir();
            mesure("glisser" + t + "/vorlune", [&]() {
                QTest::mouseMove(apercu, loin[tour & 1]);
                finir();
            });
            QTest::mouseRelease(apercu, Qt::LeftButton, Qt::NoModifier, loin[tour & 1]);
            mesure("glisser" + t + "/plancher", [&]() { plancher.dessiner(++pixel); });
            // The drag set the form's corner and size: back to the 40 × 30 rectangle.
            champX->setValue(40);
            fenetre.findChild<QSpinBox *>(QStringLiteral("yDessin"))->setValue(20);
            fenetre.findChild<QSpinBox *>(QStringLiteral("largeurDessin"))->setValue(40);
            fenetre.findChild<QSpinBox *>(QStringLiteral("hauteurDessin"))->setValue(30);
            finir();

            mesure("enregistrer" + t + "/vorlune", [&]() { (void)document->enregistrer(copie); });
            mesure("enregistrer" + t + "/plancher", [&]() {
                QSaveFile f(copie);
                if (f.open(QIODevice::WriteOnly)) {
                    // The text is taken from the document, so the floor pays for the same bytes,
                    // encoded and written to the same file name. QSaveFile replaces the target at
                    // commit().
                    f.write(document->texte().toUtf8());
                    (void)f.commit();
                }
            });

            // The rectangle in the middle, chosen: its form edits it.
            document->choisir({});
            document->choisir({ milieu });
            finir();
            mesure("modifier_champ" + t + "/vorlune", [&]() {
                champX->setValue(30 + (tour & 1));
                finir();
            });
            mesure("modifier_champ" + t + "/plancher", [&]() {
                plancher.retirer(forme.premiere, forme.nombre, -1);
                plancher.inserer(forme.premiere, uneLigne, ++pixel);
            });
            // Proves that the field really edited the entry, or the measure would be worthless.
            // The middle rectangle starts at x = 0, 5, 50 and 15 for the four sizes, never 30 or
            // 31, so setting the field is a true change and the undo below has a step of its own
            // to take back. Check this again when adding a size.
            if (entreeA(document->script(), { milieu })->cadre.x != 30 + (tour & 1))
                return 4;
            document->pile()->undo();
            finir();

            // Its corner taken by its handle: what a press inside it takes is the entry on top,
            // and later pictures cover the whole screen.
            const Entree rectangle = *entreeA(document->script(), { milieu });
            const QPoint poignee = centrePixel(
                poigneesScene(
                    sceneEntree(rectangle, [](const QString &) { return ImageVisible(); }))
                    .back(),
                rectangle.ecran == 0 ? apercu->zoneHaut() : apercu->zoneBas(),
                apercu->echelle() / apercu->devicePixelRatioF())
                                       .toPoint();
            // One pixel of the picture in even rounds, two in odd ones, multiplied by the scale so
            // that the mouse travels far enough to change the entry.
            const QPoint pas = QPoint(1, 1) * e * (1 + (tour & 1));
            QTest::mousePress(apercu, Qt::LeftButton, Qt::NoModifier, poignee);
            finir();
            mesure("glisser_entree" + t + "/vorlune", [&]() {
                QTest::mouseMove(apercu, poignee + pas);
                finir();
            });
            QTest::mouseRelease(apercu, Qt::LeftButton, Qt::NoModifier, poignee + pas);
            mesure("glisser_entree" + t + "/plancher", [&]() { plancher.dessiner(++pixel); });
            if (*entreeA(document->script(), { milieu }) == rectangle)
                return 4;
            document->pile()->undo();
            finir();
        }

        if (!compte) {
            // What the undo history keeps: 50 moves, after two that fill what a move needs.
            (void)document->ouvrir(chemin);
            finir();
            document->choisir({ milieu });
            // One move down and one up: the entry is back in its place, and what a first move
            // allocates once is not charged to the history.
            for (int i = 0; i < 2; ++i) {
                bouton(i % 2 == 0 ? "boutonDescendreGraphique" : "boutonMonterGraphique")->click();
                finir();
            }
            // Hands free heap pages back to the system, so that the resident size starts from what
            // is really in use.
            malloc_trim(0);
            const std::size_t tasAvant = tas();
            const long residentAvant = residentKio();
            for (int i = 0; i < 50; ++i) {
                bouton(i % 2 == 0 ? "boutonDescendreGraphique" : "boutonMonterGraphique")->click();
                finir();
            }
            const long residentApres = residentKio();
            // Signed arithmetic, because the heap may shrink and an unsigned difference would
            // wrap. A growth of 40,000 bytes over the 50 moves prints 800 per step, while the
            // resident growth is printed for all 50 together. As the moves cancel out in pairs,
            // the script ends as it began.
            std::printf("memoire/%d pas_octets=%lld resident_50_kio=%ld\n", n,
                ((long long)tas() - (long long)tasAvant) / 50, residentApres - residentAvant);
        }
    }
    // Durations are stored in nanoseconds and printed in microseconds: a median of 2,345,678
    // prints as 2345.7.
    for (const auto &[nom, durees] : resultats.durees)
        std::printf("%s %.1f\n", nom.c_str(), double(mediane(durees)) / 1e3);
    return 0;
}
