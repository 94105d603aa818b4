#pragma once

#include <QFont>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class QColor;
class QTextDocument;
class QTextEdit;
class QWidget;

// How each kind of Lua word is drawn on a given background.
struct FormatsLua {
    QTextCharFormat motCle;
    QTextCharFormat nombre;
    QTextCharFormat chaine;
    QTextCharFormat api;
};

// Colours that keep at least the 4.5:1 contrast of readable text against `fond`, whether
// the palette is light or dark.
[[nodiscard]] FormatsLua formatsLua(const QColor &fond);

// The font of the views that show Lua: "courrier", installed nowhere, with the hint that makes
// the fallback monospaced.
[[nodiscard]] QFont policeCode();

// Colours the Lua in a snippet view: keywords, numbers, strings and the console's API names.
// Only the look changes: the text, and so what the user copies, stays as it was.
class SurligneurLua : public QSyntaxHighlighter {
public:
    // Works on the view's document and follows the view's palette when it changes.
    explicit SurligneurLua(QTextEdit *vue);
    // The same for any view of `document`.
    SurligneurLua(QWidget *vue, QTextDocument *document);

protected:
    void highlightBlock(const QString &texte) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    QWidget *vueSuivie;
    FormatsLua formats;
};
