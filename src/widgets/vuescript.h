#pragma once

#include <QPlainTextEdit>

#include <vector>

// The script's view, for a view that changes many times a second during a try: what changed
// is painted band by band (Qt's view paints every line between the top and the bottom of what
// changed, and the marks that change are often far apart), and the lines in sight keep their
// glyphs from one paint to the next instead of shaping them again each time.
class VueScript : public QPlainTextEdit {
protected:
    void paintEvent(QPaintEvent *evenement) override;

private:
    // The lines whose glyphs are kept: those in sight at the last paint.
    std::vector<int> gardees;
};
