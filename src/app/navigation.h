#pragma once

#include <initializer_list>

class QAbstractScrollArea;
class QWidget;

// Wherever a page is larger than the view of `zone`, the field that takes the keyboard focus
// (Tab, Shift+Tab, a click) is scrolled into view.
void suivreLeFocus(QAbstractScrollArea *zone);

// A spin box or a combo box under `zone` takes the wheel only once it has the focus; until
// then the wheel scrolls the page, so that scrolling down a form changes none of its values.
void reserverLaMoletteAuFocus(QAbstractScrollArea *zone);

// Tab goes through `champs` in this order, Shift+Tab back.
void ordonnerTabulation(std::initializer_list<QWidget *> champs);
