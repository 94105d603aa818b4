#pragma once

class QComboBox;
class QHBoxLayout;
class QPushButton;
class QSpinBox;
class QString;

// Field kinds that several forms share.
[[nodiscard]] QSpinBox *creerCoordonnee(int maximum, const char *nom);
[[nodiscard]] QComboBox *creerSelecteurEcran(const char *nom);
[[nodiscard]] QComboBox *creerSelecteurForme(const char *nom);
[[nodiscard]] QComboBox *creerListe(const QString &elements, const char *nom);
[[nodiscard]] QPushButton *creerBouton(const QString &texte, const char *nom);

// The row that holds a form's "Générer" button at its natural width, on the right.
[[nodiscard]] QHBoxLayout *creerRangeeADroite(QPushButton *bouton);
