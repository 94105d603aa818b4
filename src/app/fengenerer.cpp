#include "app/fengenerer.h"

#include "app/surligneur.h"

#include <QClipboard>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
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

} // namespace

FenGenerer::FenGenerer(const QString &code, QWidget *parent)
    : QDialog(parent)
{
    zoneCode = new QTextEdit;
    zoneCode->setPlainText(code);
    zoneCode->setReadOnly(true);
    QFont police(QStringLiteral("courrier"));
    // "courrier" is installed nowhere: the hint makes the fallback monospaced.
    police.setStyleHint(QFont::TypeWriter);
    zoneCode->setFont(police);
    zoneCode->setLineWrapMode(QTextEdit::NoWrap);
    // A caret and Shift+arrows, so that a part can be selected without the mouse.
    zoneCode->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    new SurligneurLua(zoneCode);
    zoneCode->installEventFilter(new CopieEntiere(zoneCode));

    boutonFermer = new QPushButton(QStringLiteral("Fermer"));

    auto *colonne = new QVBoxLayout;
    colonne->addWidget(zoneCode);
    colonne->addWidget(boutonFermer);
    resize(450, 550);
    setLayout(colonne);

    connect(boutonFermer, SIGNAL(clicked()), this, SLOT(accept()));
}
