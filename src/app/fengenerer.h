#pragma once

#include <QDialog>

class QPushButton;
class QTextEdit;

// Modal viewer that shows one generated snippet, ready to be copied.
class FenGenerer : public QDialog {
public:
    FenGenerer(const QString &code, QWidget *parent);

private:
    QTextEdit *zoneCode;
    QPushButton *boutonFermer;
};
