#include "widgets/textereplie.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

TexteReplie::TexteReplie(const QString &nom)
{
    setObjectName(nom);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

bool TexteReplie::Mise::operator==(const Mise &autre) const
{
    return texte == autre.texte && police == autre.police && marge == autre.marge
        && retrait == autre.retrait && marges == autre.marges && minimum == autre.minimum
        && alignement == autre.alignement && replie == autre.replie;
}

TexteReplie::Mise TexteReplie::miseActuelle() const
{
    return { text(), font(), margin(), indent(), contentsMargins(), minimumSize(), alignment(),
        wordWrap() };
}

int TexteReplie::heightForWidth(int largeur) const
{
    Mise actuelle = miseActuelle();
    if (!(actuelle == mesuree)) {
        mesuree = std::move(actuelle);
        oublier();
    }
    const auto fin = hauteurs.begin() + std::ptrdiff_t(std::min(mesurees, hauteurs.size()));
    const auto connue = std::find_if(hauteurs.begin(), fin,
        [largeur](const std::pair<int, int> &h) { return h.first == largeur; });
    if (connue != fin)
        return connue->second;

    // The label's own size hint holds its text laid out at its preferred width; when that
    // took no more lines than the widest possible layout, any width beyond it, with a glyph's
    // width to spare for a last letter's overhang, takes the same lines.
    // (An empty label has no height for a width at all.)
    const QSize voulue = sizeHint();
    const int hauteur = !mesuree.texte.isEmpty() && voulue.height() == minimumSizeHint().height()
            && largeur >= voulue.width() + fontMetrics().maxWidth()
        ? voulue.height()
        : QLabel::heightForWidth(largeur);
    hauteurs[mesurees % hauteurs.size()] = { largeur, hauteur };
    ++mesurees;
    return hauteur;
}

void TexteReplie::oublier() const
{
    mesurees = 0;
}

void TexteReplie::changeEvent(QEvent *evenement)
{
    // A new font or style measures differently even where the font compares equal.
    if (evenement->type() == QEvent::FontChange || evenement->type() == QEvent::StyleChange)
        oublier();
    QLabel::changeEvent(evenement);
}
