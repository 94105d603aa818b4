#include "app/fengenerer.h"

#include "widgets/vuelua.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Copying is what the viewer is for: Ctrl+C with nothing selected takes the whole snippet.
// With a selection the view copies it as usual.
class CopieEntiere : public QObject {
public:
    explicit CopieEntiere(QTextEdit *vue)
        : QObject(vue)
        , vueCopiee(vue)
    {
    }

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (objet != vueCopiee || evenement->type() != QEvent::KeyPress
            || !static_cast<QKeyEvent *>(evenement)->matches(QKeySequence::Copy)
            || vueCopiee->textCursor().hasSelection())
            return false;
        QGuiApplication::clipboard()->setText(vueCopiee->toPlainText());
        return true;
    }

private:
    QTextEdit *vueCopiee;
};

// The viewer's size, shrunk so that the whole window, frame included, fits the free area of
// the screen of `parent` (a small screen or a large scale factor), "Fermer" with it.
QSize tailleDansEcran(QSize taille, const QWidget *parent)
{
    const QScreen *ecran = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!ecran)
        return taille;
    // The frame is only known once a window is shown: take the main window's, or what
    // QDialog itself assumes when it places a dialog.
    QMargins cadre(10, 40, 10, 10);
    if (parent && parent->window()->isVisible()) {
        const QRect dedans = parent->window()->geometry();
        const QRect dehors = parent->window()->frameGeometry();
        const QMargins mesure(dedans.left() - dehors.left(), dedans.top() - dehors.top(),
            dehors.right() - dedans.right(), dehors.bottom() - dedans.bottom());
        if (mesure.left() > 0 && mesure.top() > 0)
            cadre = mesure;
    }
    const QSize place = ecran->availableGeometry().marginsRemoved(cadre).size();
    return taille.boundedTo(place);
}

} // namespace

FenGenerer::FenGenerer(const QString &code, QWidget *parent)
    : QDialog(parent)
{
    zoneCode = new QTextEdit;
    zoneCode->setPlainText(code);
    reglerLectureSeule(zoneCode);
    reglerVueLua(zoneCode);
    zoneCode->installEventFilter(new CopieEntiere(zoneCode));

    boutonFermer = new QPushButton(QStringLiteral("Fermer"));

    auto *colonne = new QVBoxLayout;
    colonne->addWidget(zoneCode);
    colonne->addWidget(boutonFermer);
    resize(450, 550);
    resize(tailleDansEcran(size(), parent));
    setLayout(colonne);
    setWindowTitle(QStringLiteral("Code Lua"));

    connect(boutonFermer, SIGNAL(clicked()), this, SLOT(accept()));
}
