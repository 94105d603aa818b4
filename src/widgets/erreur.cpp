#include "widgets/erreur.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QString>

#include <algorithm>

void afficherErreur(QWidget *parent, const QString &texte)
{
    // critical() would make OK the default button, and the Error box has none.
    QMessageBox boite(
        QMessageBox::Critical, QStringLiteral("Erreur"), texte, QMessageBox::Ok, parent);
    // The text may quote what the user typed: show it as typed, never as markup.
    boite.setTextFormat(Qt::PlainText);
    // Qt wraps the text at its blanks only: a quoted word wider than the line it gives would
    // be cut at the box's edge. The text keeps the width of its widest word, within the screen.
    if (auto *etiquette = boite.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        const QFontMetrics mesure(etiquette->font());
        int large = 0;
        static const QRegularExpression blancs(QStringLiteral("\\s+"));
        for (const QString &mot : texte.split(blancs, Qt::SkipEmptyParts))
            large = std::max(large, mesure.horizontalAdvance(mot));
        const QScreen *ecran = parent ? parent->screen() : QGuiApplication::primaryScreen();
        if (ecran)
            large = std::min(large, ecran->availableGeometry().width() * 3 / 4);
        etiquette->setMinimumWidth(large);
    }
    boite.exec();
}
