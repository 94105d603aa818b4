#pragma once

#include <QLabel>
#include <QMargins>
#include <QSize>
#include <QString>

#include <array>
#include <utility>

class QEvent;

// A plain text broken into lines at its width. Qt's layouts ask a wrapped label its height at
// the same few widths over and over while a window is shown, and a label lays its whole text
// out again for each question: this one answers from what it measured, as long as its text and
// its formatting stay what they were, and knows without measuring that a text already on as
// few lines as it can be stays so at any larger width.
class TexteReplie : public QLabel {
public:
    explicit TexteReplie(const QString &nom);

    int heightForWidth(int largeur) const override;

protected:
    void changeEvent(QEvent *evenement) override;

private:
    // All a height depends on besides the width.
    struct Mise {
        QString texte;
        QFont police;
        int marge = 0;
        int retrait = 0;
        QMargins marges;
        QSize minimum;
        Qt::Alignment alignement;
        bool replie = true;
        bool operator==(const Mise &autre) const;
    };
    [[nodiscard]] Mise miseActuelle() const;
    void oublier() const;

    mutable Mise mesuree;
    // The last widths asked and their heights, the oldest replaced first; how many were
    // measured since the text or its formatting changed.
    mutable std::array<std::pair<int, int>, 4> hauteurs {};
    mutable std::size_t mesurees = 0;
};
