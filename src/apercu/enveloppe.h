#pragma once

class QMdiSubWindow;
class QWidget;

// Puts the tab's own page, whole, at the left of `colonne`: the sub-window then holds a
// plain widget with the page and the column side by side. The page is named `nomPage`.
void envelopperPage(QMdiSubWindow *onglet, QWidget *colonne, const char *nomPage);
