#pragma once

class QWidget;

// Tightens the vertical spacing and the top and bottom margins of every layout of `page`,
// so that a tall page fits a laptop screen without scrolling. Nothing moves or changes size
// by hand, and the widget tree stays as it is.
void resserrerVerticalement(QWidget *page);
