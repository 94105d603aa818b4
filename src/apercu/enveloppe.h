#pragma once

class QMdiSubWindow;
class QSplitter;
class QWidget;

// Puts the tab's own page, whole, at the left of `colonne`: the sub-window then holds a
// splitter with the page and the column side by side, and room on their right for a third
// part. The page is named `nomPage`, the splitter `nomSeparation`.
QSplitter *envelopperPage(
    QMdiSubWindow *onglet, QWidget *colonne, const char *nomPage, const char *nomSeparation);
