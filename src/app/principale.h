/*
 * Declares the main window, which keeps pointers to the fields of both tabs beside the values that
 * no field holds: colours, image path and condition. The constructor fills the pointers through
 * the private builders, and the public slots answer the buttons. The preview receives the
 * addresses of several of these members, so they must stay in place while it runs.
 */
#pragma once

#include <QMainWindow>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QSpinBox;
struct Terme;

class Principale : public QMainWindow {
    Q_OBJECT

public:
    Principale();

public slots:
    /* connecterBoutons() finds these slots by name in a string, so a change of name or parameters
       must be made there too. */
    void genereDessin();
    void couleurDessin();
    void genereCaneva();
    void couleurCaneva();
    void choixImage();
    void genereImage();
    void ajoutTouche();
    void ajoutStylet();
    void ajoutPosStylet();
    void ajoutInBox();
    void genereEvenement();

private:
    QGroupBox *creerFormeDessin();
    QGroupBox *creerFormeCaneva();
    QGroupBox *creerFormeImage();
    void assemblerOngletGraphique(QGroupBox *dessin, QGroupBox *caneva, QGroupBox *image);
    QGroupBox *creerFormeTouches();
    QGroupBox *creerFormeStylet();
    void assemblerOngletEvenement(QGroupBox *touches, QGroupBox *stylet);
    void reglerCadre();
    void connecterBoutons();

    void ajouterTerme(QCheckBox *negation, const Terme &terme);

    /* The widgets belong to their Qt parents; these pointers only give access and are not deleted
       by hand. */
    QMdiArea *zoneOnglets;
    QMdiSubWindow *ongletGraphique;
    QMdiSubWindow *ongletEvenement;

    QComboBox *typeDessin;
    QComboBox *ecranDessin;
    QSpinBox *xDessin;
    QSpinBox *yDessin;
    QSpinBox *largeurDessin;
    QSpinBox *hauteurDessin;
    QPushButton *boutonCouleurDessin;
    /* Kept as numbers because the button that chooses the colour stores none; the constructor
       zeroes them. */
    double rougeDessin;
    double vertDessin;
    double bleuDessin;
    QPushButton *boutonGenererDessin;

    QLineEdit *nomCaneva;
    QLineEdit *nomObjetCaneva;
    QComboBox *typeCaneva;
    QComboBox *ecranCaneva;
    QSpinBox *xCaneva;
    QSpinBox *yCaneva;
    QSpinBox *largeurCaneva;
    QSpinBox *hauteurCaneva;
    QPushButton *boutonCouleurCaneva;
    double rougeCaneva;
    double vertCaneva;
    double bleuCaneva;
    QPushButton *boutonGenererCaneva;

    /* Empty at start, and read afresh by each preview callback. */
    QString cheminImage;
    QLineEdit *nomObjetImage;
    QComboBox *ecranImage;
    QPushButton *boutonChoixImage;
    QSpinBox *xImage;
    QSpinBox *yImage;
    QLabel *apercuImage;
    QPushButton *boutonGenererImage;

    /* The text passed with the block's type to extraitBloc(). */
    QString condition;
    QString codeEvenement;
    /* False at start; shared with the preview by address, like the text. */
    bool conditionCommencee;
    QComboBox *typeBloc;
    QComboBox *toucheChoisie;
    QComboBox *etatTouche;
    QCheckBox *nonTouche;
    QPushButton *boutonAjoutTouche;
    QComboBox *etatStylet;
    QCheckBox *nonStylet;
    QPushButton *boutonAjoutStylet;
    QSpinBox *xPosStylet;
    QSpinBox *yPosStylet;
    QComboBox *operateurPosStylet;
    QCheckBox *nonPosStylet;
    QPushButton *boutonAjoutPosStylet;
    QSpinBox *xBoite;
    QSpinBox *yBoite;
    QSpinBox *largeurBoite;
    QSpinBox *hauteurBoite;
    QCheckBox *nonBoite;
    QPushButton *boutonAjoutBoite;
    QPushButton *boutonGenererEvenement;
};
