#pragma once

class QHBoxLayout;
class QMdiSubWindow;
class QWidget;

// Puts the tab's own page, whole, at the left of `colonne`: the sub-window then holds a
// plain widget with the page and the column side by side, in the row it gives. The page is
// named `nomPage`.
QHBoxLayout *envelopperPage(QMdiSubWindow *onglet, QWidget *colonne, const char *nomPage);
