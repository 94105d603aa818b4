#pragma once

#include <QPlainTextEdit>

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
class VueScript : public QPlainTextEdit {
public:
    VueScript();

protected:
    void paintEvent(QPaintEvent *evenement) override;

private:
    // The lines whose glyphs are kept: those in sight at the last paint.
    std::vector<int> gardees;
};
