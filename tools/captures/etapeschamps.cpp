/*
 * Plays the steps that act on the widgets of the front window, using simulated mouse and keyboard
 * input or, for some, only reading. A step that sets or reads a value finds its widget, acts, then
 * builds a closure named ecart that returns an empty string while the value holds. The closure
 * runs once at once to decide the step and then goes to verifier, which keeps it for later.
 * Closures hold widgets through QPointer because the window may be destroyed before they run
 * again. touche and cliquer only queue their input, so they report success before its effect
 * exists.
 */
#include "pilote.h"
#include "widgets/apercu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>

Issue Pilote::onglet(const QString &titre)
{
    QString erreur;
    auto *zone = trouver<QMdiArea>(QStringLiteral("zoneOnglets"), erreur);
    if (!zone)
        return Issue::echec(erreur);
    // A missing tab bar leaves index at -1, so it ends in the same failure as an unknown title.
    // The loop does not stop at a match: of two tabs with the same title, the last one is clicked.
    auto *barre = zone->findChild<QTabBar *>();
    int index = -1;
    for (int i = 0; barre && i < barre->count(); ++i) {
        if (barre->tabText(i) == titre)
            index = i;
    }
    if (index < 0)
        return Issue::echec(QStringLiteral("aucun onglet %1").arg(montrer(titre)));
    // tabRect() is in the bar's own coordinates, which is what mouseClick expects for its
    // position.
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(index).center());
    const auto ecart = [zone = QPointer<QMdiArea>(zone), titre]() -> QString {
        QMdiSubWindow *active = zone ? zone->activeSubWindow() : nullptr;
        if (active && active->windowTitle() == titre && active->isVisible())
            return {};
        return QStringLiteral("l'onglet de devant est %1, pas %2")
            .arg(montrer(active ? active->windowTitle() : QString()), montrer(titre));
    };
    const QString e = ecart();
    if (!e.isEmpty())
        return Issue::echec(e);
    // The subject is the same for every tab, so a second onglet step replaces this check.
    // Otherwise the first title would be reported as wrong as soon as another tab came to the
    // front.
    verifier(QStringLiteral("onglet"), zone->window(), ecart);
    return Issue::fait();
}

Issue Pilote::saisir(const QString &nom, const QString &valeur)
{
    QString erreur;
    QWidget *champ = trouver<QWidget>(nom, erreur);
    if (!champ)
        return Issue::echec(erreur);
    if (!champ->isVisible() || !champ->isEnabled())
        return Issue::echec(QStringLiteral("%1 n'est pas visible ou pas actif").arg(nom));
    // Each branch below sets lire to a reader that gives the widget's value in the spelling the
    // step uses, so that one comparison serves all the kinds of field.
    std::function<QString()> lire;
    if (auto *boite = qobject_cast<QSpinBox *>(champ)) {
        // The text is tested as a number before any key is sent. The later comparison is between
        // texts, so 07 is typed but read back as 7 and fails the step.
        bool nombre = false;
        valeur.toInt(&nombre);
        if (!nombre)
            return Issue::echec(QStringLiteral("%1 n'est pas un nombre").arg(valeur));
        boite->setFocus(Qt::TabFocusReason);
        // Selecting the old content makes the first key replace it; without this the new digits
        // would be inserted into the old ones.
        boite->selectAll();
        QTest::keyClicks(boite, valeur);
        // value() leaves out any prefix or suffix the box displays, so the step gives the bare
        // number.
        lire = [boite = QPointer<QSpinBox>(boite)] {
            return boite ? QString::number(boite->value()) : QString();
        };
    } else if (auto *ligne = qobject_cast<QLineEdit *>(champ)) {
        ligne->setFocus(Qt::TabFocusReason);
        ligne->selectAll();
        QTest::keyClicks(ligne, valeur);
        lire = [ligne = QPointer<QLineEdit>(ligne)] { return ligne ? ligne->text() : QString(); };
    } else if (auto *liste = qobject_cast<QComboBox *>(champ)) {
        const int cible = liste->findText(valeur, Qt::MatchExactly);
        if (cible < 0)
            return Issue::echec(
                QStringLiteral("%1 n'a pas d'élément %2").arg(nom, montrer(valeur)));
        liste->setFocus(Qt::TabFocusReason);
        // The direction is worked out again after each key. From index 1 to index 4, Down is
        // pressed three times if each press moves by one. A press that leaves the index where it
        // was fails the step.
        while (liste->currentIndex() != cible) {
            const int avant = liste->currentIndex();
            QTest::keyClick(liste, avant < cible ? Qt::Key_Down : Qt::Key_Up);
            if (liste->currentIndex() == avant)
                return Issue::echec(QStringLiteral("%1 ne change pas d'élément").arg(nom));
        }
        lire = [liste = QPointer<QComboBox>(liste)] {
            return liste ? liste->currentText() : QString();
        };
    } else if (auto *case_ = qobject_cast<QCheckBox *>(champ)) {
        if (valeur != QLatin1String("oui") && valeur != QLatin1String("non"))
            return Issue::echec(QStringLiteral("une case se règle à oui ou non"));
        case_->setFocus(Qt::TabFocusReason);
        // Space toggles the box, so it is sent only when the present state differs from the wanted
        // one.
        if (case_->isChecked() != (valeur == QLatin1String("oui")))
            QTest::keyClick(case_, Qt::Key_Space);
        lire = [case_ = QPointer<QCheckBox>(case_)] {
            return case_ ? QString::fromLatin1(case_->isChecked() ? "oui" : "non") : QString();
        };
    } else {
        return Issue::echec(QStringLiteral("%1 est un %2, qui ne se remplit pas")
                                .arg(nom, QLatin1String(champ->metaObject()->className())));
    }
    const auto ecart = [nom, valeur, lire]() -> QString {
        const QString lu = lire();
        return lu == valeur
            ? QString()
            : QStringLiteral("%1 montre %2 au lieu de %3").arg(nom, montrer(lu), montrer(valeur));
    };
    const QString e = ecart();
    if (!e.isEmpty())
        return Issue::echec(e);
    // The name is part of the subject: checks on different fields live side by side, while filling
    // the same field again replaces its earlier check.
    verifier(QStringLiteral("champ ") + nom, champ->window(), ecart);
    return Issue::fait();
}

Issue Pilote::focaliser(const QString &nom)
{
    QString erreur;
    QWidget *cible = trouver<QWidget>(nom, erreur);
    if (!cible)
        return Issue::echec(erreur);
    // As from the keyboard, which makes the style draw the focus frame.
    cible->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    cible->setFocus(Qt::TabFocusReason);
    // The focus is read back because setFocus() may not take effect at once: the window may be
    // inactive, or the widget may pass the focus on to a proxy. Both cases fail the step.
    if (QApplication::focusWidget() != cible)
        return Issue::echec(QStringLiteral("%1 ne prend pas le focus").arg(nom));
    return Issue::fait();
}

Issue Pilote::touche(const QString &touches)
{
    const QKeySequence sequence(touches);
    // The text must survive a round trip through QKeySequence, which refuses other spellings of a
    // valid key: ctrl+s is parsed but written back as Ctrl+S, so the step has to say Ctrl+S.
    if (sequence.isEmpty() || sequence.toString() != touches)
        return Issue::echec(QStringLiteral("touches %1 illisibles").arg(montrer(touches)));
    // The target is the widget focused now, not the one focused when the queued keys are sent.
    QWidget *cible = QApplication::focusWidget();
    if (!cible)
        return Issue::echec(QStringLiteral("aucun widget n'a le focus"));
    // A key that opens a dialog must not hold this step while the dialog runs.
    QTimer::singleShot(0, cible, [cible = QPointer<QWidget>(cible), sequence] {
        // A sequence can hold several key combinations, and one of them may destroy the widget, so
        // the pointer is tested again before each.
        for (uint i = 0; cible && i < uint(sequence.count()); ++i)
            QTest::keyClick(cible, sequence[i].key(), sequence[i].keyboardModifiers());
    });
    return Issue::fait();
}

Issue Pilote::cliquer(const QString &nom)
{
    // Object names come first. Only when none matches are the visible buttons compared by text,
    // with every ampersand removed: a button labelled &Ouvrir answers to Ouvrir.
    QList<QAbstractButton *> boutons = devant()->findChildren<QAbstractButton *>(nom);
    if (boutons.isEmpty()) {
        for (QAbstractButton *b : devant()->findChildren<QAbstractButton *>()) {
            if (b->isVisible() && QString(b->text()).remove(QLatin1Char('&')) == nom)
                boutons << b;
        }
    }
    // Exactly one button must remain. Several matches fail like none does, rather than clicking an
    // arbitrary one.
    if (boutons.size() != 1)
        return Issue::echec(QStringLiteral("%1 boutons %2 dans la fenêtre de devant")
                                .arg(boutons.size())
                                .arg(montrer(nom)));
    QAbstractButton *bouton = boutons.front();
    if (!bouton->isVisible() || !bouton->isEnabled())
        return Issue::echec(QStringLiteral("%1 n'est pas visible ou pas actif").arg(nom));
    // Queued: the dialog the click opens runs its own loop, where the next steps play.
    QTimer::singleShot(0, bouton, [bouton = QPointer<QAbstractButton>(bouton)] {
        if (bouton)
            QTest::mouseClick(bouton, Qt::LeftButton);
    });
    return Issue::fait();
}

// Takes the words after the verb: name, screen, then four coordinates. jouer has already checked
// that there are six, which is why they are indexed without a test.
Issue Pilote::glisser(const QStringList &mots)
{
    QString erreur;
    // A null result has two causes, told apart by erreur: trouver fills it when the name does not
    // give a single widget, and it stays empty when the widget is of another class.
    auto *apercu = dynamic_cast<Apercu *>(trouver<QWidget>(mots[0], erreur));
    if (!apercu)
        return Issue::echec(
            erreur.isEmpty() ? mots[0] + QStringLiteral(" n'est pas un aperçu") : erreur);
    const bool haut = mots[1] == QLatin1String("haut");
    if (!haut && mots[1] != QLatin1String("bas"))
        return Issue::echec(QStringLiteral("écran %1 inconnu").arg(montrer(mots[1])));
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool lu = false;
        v[i] = mots[2 + i].toInt(&lu);
        if (!lu)
            return Issue::echec(QStringLiteral("%1 n'est pas un nombre").arg(mots[2 + i]));
    }
    // The middle of each console pixel.
    const QRect zone = haut ? apercu->zoneHaut() : apercu->zoneBas();
    const int e = apercu->echelle();
    // Turns a console pixel into a widget position. At scale 3, pixel (10, 4) lies 10 * 3 + 1 = 31
    // across and 4 * 3 + 1 = 13 down from the corner of the zone.
    const auto position
        = [&](int x, int y) { return zone.topLeft() + QPoint(x * e + e / 2, y * e + e / 2); };
    const QPoint depart = position(v[0], v[1]);
    const QPoint arrivee = position(v[2], v[3]);
    // The pointer itself goes to both ends, so that the line under the picture reads the
    // last one.
    QTest::mouseMove(apercu, depart);
    QTest::mousePress(apercu, Qt::LeftButton, Qt::NoModifier, depart);
    // A stop halfway gives the widget a move between the two ends while the button is down,
    // instead of a single jump.
    QTest::mouseMove(apercu, (depart + arrivee) / 2);
    QTest::mouseMove(apercu, arrivee);
    QTest::mouseRelease(apercu, Qt::LeftButton, Qt::NoModifier, arrivee);
    QTest::mouseMove(apercu, arrivee);
    return Issue::fait();
}

Issue Pilote::propriete(const QString &nom, const QString &propriete, const QString &attendue)
{
    QString erreur;
    QWidget *cible = trouver<QWidget>(nom, erreur);
    if (!cible)
        return Issue::echec(erreur);
    // An unknown property reads as an invalid QVariant. Testing it here keeps a misspelt name from
    // passing as an empty value.
    if (!cible->property(qPrintable(propriete)).isValid())
        return Issue::echec(QStringLiteral("%1 n'a pas de propriété %2").arg(nom, propriete));
    const auto ecart = [cible = QPointer<QWidget>(cible), nom, propriete, attendue]() {
        // The comparison is made on QVariant's text form, so a boolean property is expected as
        // true or false.
        const QString lue = cible ? cible->property(qPrintable(propriete)).toString() : QString();
        return lue == attendue ? QString()
                               : QStringLiteral("%1.%2 vaut %3 au lieu de %4")
                                     .arg(nom, propriete, montrer(lue), montrer(attendue));
    };
    const QString e = ecart();
    if (!e.isEmpty())
        return Issue::echec(e);
    verifier(QStringLiteral("propriété %1.%2").arg(nom, propriete), cible->window(), ecart);
    return Issue::fait();
}

Issue Pilote::texte(const QString &attendu)
{
    QWidget *fenetre = devant();
    const QList<QTextEdit *> vues = fenetre->findChildren<QTextEdit *>();
    const QList<QPlainTextEdit *> vuesSimples = fenetre->findChildren<QPlainTextEdit *>();
    // Both kinds of view are counted together, subclasses included, and the total must be one;
    // this also makes front() valid on whichever list is not empty.
    if (vues.size() + vuesSimples.size() != 1)
        return Issue::echec(QStringLiteral("la fenêtre de devant n'a pas une seule vue de texte"));
    std::function<QString()> lire;
    if (!vues.isEmpty())
        lire = [vue = QPointer<QTextEdit>(vues.front())] {
            return vue ? vue->toPlainText() : QString();
        };
    else
        lire = [vue = QPointer<QPlainTextEdit>(vuesSimples.front())] {
            return vue ? vue->toPlainText() : QString();
        };
    // The whole plain text must match, line feeds included; montrer keeps them visible in the
    // message.
    const auto ecart = [lire, attendu]() -> QString {
        const QString lu = lire();
        return lu == attendu
            ? QString()
            : QStringLiteral("le texte est %1 au lieu de %2").arg(montrer(lu), montrer(attendu));
    };
    const QString e = ecart();
    if (!e.isEmpty())
        return Issue::echec(e);
    verifier(QStringLiteral("texte"), fenetre, ecart);
    return Issue::fait();
}
