#include "app/fengenerer.h"

#include <QFont>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

FenGenerer::FenGenerer(const QString &code, QWidget *parent)
    : QDialog(parent)
{
    zoneCode = new QTextEdit;
    zoneCode->setPlainText(code);
    zoneCode->setReadOnly(true);
    QFont police(QStringLiteral("courrier"));
    // "courrier" is installed nowhere: the hint makes the fallback monospaced.
    police.setStyleHint(QFont::TypeWriter);
    zoneCode->setFont(police);
    zoneCode->setLineWrapMode(QTextEdit::NoWrap);

    boutonFermer = new QPushButton(QStringLiteral("Fermer"));

    auto *colonne = new QVBoxLayout;
    colonne->addWidget(zoneCode);
    colonne->addWidget(boutonFermer);
    resize(450, 550);
    setLayout(colonne);

    connect(boutonFermer, SIGNAL(clicked()), this, SLOT(accept()));
}
