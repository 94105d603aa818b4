#pragma once

class QWidget;

// Tightens the vertical spacing and the top and bottom margins of every layout of `page`,
// so that a tall page fits a laptop screen without scrolling. Nothing moves or changes size
// by hand, and the widget tree stays as it is.
void resserrerVerticalement(QWidget *page);

// Where `page` is given less than the width it asks for, each form row that no longer fits
// beside its label goes under it: the page gives up that room to the tab's other parts
// without cutting a label or a field.
void plierLesLignesLongues(QWidget *page);
