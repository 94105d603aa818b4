#pragma once

class QString;
struct Extrait;
class QWidget;

// Shows a snippet in its own modal viewer over `parent`.
void montrerCode(QWidget *parent, const QString &code);

// The snippet in the viewer, or the Error box when the form was refused.
void montrerExtrait(QWidget *parent, const Extrait &extrait);
