/*
 * Builds the strip of controls for a try: command buttons and an image counter in a grid, a
 * message line, the console's twelve keys as toggle buttons, then the keyboard legend. The
 * constructor makes every widget once and stacks them in one column; afterwards montrerMessage()
 * changes the message and shows or hides its line.
 */
#include "widgets/barreessai.h"

#include "lua/clavierconsole.h"
#include "widgets/textereplie.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The button has no parent yet: it gets one when the layout holding it is installed by
// setLayout().
QPushButton *bouton(const QString &texte, const QString &nom)
{
    auto *b = new QPushButton(texte);
    b->setObjectName(nom);
    return b;
}

} // namespace

// `suffixe` ends every object name, so bars given different suffixes can be told apart by name.
// `colonnes` divides the rank of each command and must be above zero.
BarreEssai::BarreEssai(const QString &suffixe, int colonnes)
{
    setObjectName(QStringLiteral("barreEssai") + suffixe);
    essayer = bouton(QStringLiteral("Essayer"), QStringLiteral("boutonEssayer") + suffixe);
    rejouer = bouton(QStringLiteral("Rejouer"), QStringLiteral("boutonRejouer") + suffixe);
    pause = bouton(QStringLiteral("Pause"), QStringLiteral("boutonPause") + suffixe);
    pause->setCheckable(true);
    suivante
        = bouton(QStringLiteral("Image suivante"), QStringLiteral("boutonImageSuivante") + suffixe);
    arreter = bouton(QStringLiteral("Arrêter"), QStringLiteral("boutonArreter") + suffixe);
    numero = new QLabel;
    numero->setObjectName(QStringLiteral("numeroImage") + suffixe);
    message = new TexteReplie(QStringLiteral("messageEssai") + suffixe);
    // Hidden explicitly, so that showing the bar does not show it too.
    message->hide();
    legende = new TexteReplie(QStringLiteral("legendeClavier") + suffixe);
    legende->setText(legendeClavier());

    auto *commandes = new QGridLayout;
    // Runs on past the loop to place the counter: with 3 columns, the five buttons take ranks 0 to
    // 4 and the counter, rank 5, lands in row 1, column 2.
    int rang = 0;
    for (QPushButton *b : { essayer, rejouer, pause, suivante, arreter }) {
        commandes->addWidget(b, rang / colonnes, rang % colonnes);
        ++rang;
    }
    // As wide as its longest text: the controls do not move as the frames go by. Its size
    // fixed, a new number does not lay the whole window out again, 60 times a second.
    const QString plusLong = QStringLiteral("Image 000000 / 000000");
    // Set before measuring, since sizeHint() depends on the text, and cleared once the size is
    // fixed.
    numero->setText(plusLong);
    numero->setFixedSize(
        numero->fontMetrics().horizontalAdvance(plusLong), numero->sizeHint().height());
    numero->clear();
    // Filling its own background, a new number paints the label alone, not the tab under it.
    numero->setAutoFillBackground(true);
    commandes->addWidget(
        numero, rang / colonnes, rang % colonnes, Qt::AlignLeft | Qt::AlignVCenter);

    // Both tables follow the index order of `touches` and need an entry for each of its keys. The
    // arrows are not Latin-1, hence fromUtf8() for these labels; the other table is plain ASCII
    // and also serves object names.
    static const char *const noms[]
        = { "A", "B", "X", "Y", "L", "R", "Start", "Select", "↑", "↓", "←", "→" };
    static const char *const nomsLua[]
        = { "A", "B", "X", "Y", "L", "R", "Start", "Select", "Up", "Down", "Left", "Right" };
    auto *manette = new QGridLayout;
    manette->setSpacing(2);
    for (int i = 0; i < int(touches.size()); ++i) {
        auto *t = new QToolButton;
        t->setText(QString::fromUtf8(noms[i]));
        t->setObjectName(QStringLiteral("toucheEssai") + QLatin1String(nomsLua[i]) + suffixe);
        t->setCheckable(true);
        t->setToolTip(QStringLiteral("Keys.held.%1 tant qu'elle est enfoncée (clavier : %2)")
                          .arg(QLatin1String(nomsLua[i]), nomToucheClavier(i)));
        t->setAccessibleName(
            QStringLiteral("Touche %1 de la console").arg(QLatin1String(nomsLua[i])));
        touches[std::size_t(i)] = t;
        // Two rows of six: "↑", index 8, goes to row 1, column 2.
        manette->addWidget(t, i / 6, i % 6);
    }

    auto *colonne = new QVBoxLayout;
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->addLayout(commandes);
    colonne->addWidget(message);
    colonne->addLayout(manette);
    colonne->addWidget(legende);
    setLayout(colonne);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
}

void BarreEssai::montrerMessage(const QString &texte)
{
    // The same text again leaves the layout alone.
    if (message->text() == texte)
        return;
    message->setText(texte);
    message->setVisible(!texte.isEmpty());
}
