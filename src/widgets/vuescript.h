#pragma once

#include <QPlainTextEdit>
#include <QTextCursor>

#include <vector>

// Scrolls `vue`, a view of one line a block, towards line `ligne` when that is far out of sight,
// stopping short of where bringing it into view puts it: Qt's view, given a cursor, lays out
// every line between its top and the cursor's, up to two views' worth, each time it moves.
// Where the cursor then brings the view stays as it would have been.
void approcherLigne(QPlainTextEdit *vue, int ligne);

// The script's view, for a view that changes many times a second during a try: what changed
// is painted band by band (Qt's view paints every line between the top and the bottom of what
// changed, and the marks that change are often far apart), and the lines in sight keep their
// glyphs from one paint to the next instead of shaping them again each time.
//
// It also shows what a try ran, painted by the view itself: lines tinted under their text, and
// lines veiled over it so that they show dimmed. Qt would draw each line it was handed as a
// selection twice, through clip paths.
class VueScript : public QPlainTextEdit {
public:
    VueScript();

    // Lines [premiere, derniere], tinted when `joue`, dimmed otherwise.
    struct Bande {
        int premiere = 0;
        int derniere = 0;
        bool joue = false;
    };
    // Shows `bandes` instead of the bands shown, painting again only the lines in sight whose
    // mark changed. Each band keeps to its lines as the text changes around them.
    void marquerBandes(const std::vector<Bande> &bandes);
    // The bands shown, at their lines now.
    [[nodiscard]] std::vector<Bande> bandes() const;
    // The first and last lines in sight, the last -1 when none is.
    [[nodiscard]] std::pair<int, int> lignesEnVue();

protected:
    void paintEvent(QPaintEvent *evenement) override;

private:
    struct Marquee {
        QTextCursor debut;
        QTextCursor fin;
        bool joue = false;
    };
    // Where lines [premiere, derniere] are in the viewport, across all its width.
    [[nodiscard]] QRect rectLignes(int premiere, int derniere) const;
    void peindreBandes(QPainter &peintre, const QRegion &region, bool joue) const;

    std::vector<Marquee> marquees;
    // What the lines in sight were last found for: the first line and where it stands, the
    // viewport's size, the text's revision, its lines and the height they take; then the last
    // line in sight and where each line in sight starts, then where the last one ends. The
    // lines in sight keep their glyphs.
    struct Vue {
        int premiere = -1;
        qreal decalage = 0;
        QSize taille;
        int revision = -1;
        int lignes = -1;
        QSizeF document;
        int derniere = -1;
        std::vector<qreal> hauts;
        [[nodiscard]] bool commeA(const Vue &b) const
        {
            return premiere == b.premiere && decalage == b.decalage && taille == b.taille
                && revision == b.revision && lignes == b.lignes && document == b.document;
        }
    } vue;
};
