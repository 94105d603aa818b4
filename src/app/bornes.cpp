#include "app/bornes.h"

#include <QAbstractSpinBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QToolTip>

namespace {

QString texteBornes(const QSpinBox *champ)
{
    return QStringLiteral("Valeur entre %1 et %2 %3.")
        .arg(champ->minimum())
        .arg(champ->maximum())
        .arg(champ->suffix().trimmed());
}

// The text the field would hold once the keystroke's characters replace the selection or go
// in at the cursor.
QString texteApres(const QLineEdit *ligne, const QString &frappe)
{
    QString texte = ligne->text();
    if (ligne->hasSelectedText())
        return texte.replace(ligne->selectionStart(), ligne->selectedText().size(), frappe);
    return texte.insert(ligne->cursorPosition(), frappe);
}

// Qt drops a keystroke that would leave the range without a word; this says why.
class BornesMontrees : public QObject {
public:
    explicit BornesMontrees(QSpinBox *suivi)
        : QObject(suivi)
        , champ(suivi)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *evenement) override
    {
        if (evenement->type() != QEvent::KeyPress)
            return false;
        const QString frappe = static_cast<QKeyEvent *>(evenement)->text();
        auto *ligne = champ->findChild<QLineEdit *>();
        if (frappe.isEmpty() || !frappe.at(0).isPrint() || !ligne || champ->isReadOnly())
            return false;
        QString apres = texteApres(ligne, frappe);
        int position = ligne->cursorPosition();
        const QAbstractSpinBox *base = champ;
        if (base->validate(apres, position) != QValidator::Invalid)
            return false;
        // Only a number or its sign is refused for its range; a letter is just not a number.
        QString nombre = apres;
        nombre.remove(champ->prefix()).remove(champ->suffix());
        static const QRegularExpression chiffres(QStringLiteral("^\\s*[-+]?\\d*\\s*$"));
        if (chiffres.match(nombre).hasMatch())
            QToolTip::showText(
                champ->mapToGlobal(QPoint(0, champ->height())), texteBornes(champ), champ);
        return false;
    }

private:
    QSpinBox *champ;
};

} // namespace

void annoncerLesBornes(QSpinBox *champ)
{
    champ->setToolTip(texteBornes(champ));
    champ->installEventFilter(new BornesMontrees(champ));
}
