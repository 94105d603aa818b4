#pragma once

#include "lua/codedessin.h"

#include <QImage>
#include <QString>

// "écran supérieur" for screen 0, "écran inférieur" for screen 1, as their captions read.
[[nodiscard]] QString nomEcran(int ecran);

// What one form of the graphics tab draws, from the values its snippet is built from.
struct Scene {
    enum class Sorte { Rien, Forme, Image };
    Sorte sorte = Sorte::Rien;
    // Screen selector index: 0 top, 1 bottom; any other index draws nothing.
    int ecran = 0;
    TypeForme typeForme = TypeForme::Ligne;
    // The corners the drawing call gets, for a shape; the top left corner of the picture.
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    // Color.new components, 0..31.
    int rouge = 0;
    int vert = 0;
    int bleu = 0;
    // The picture, or only the part of it that can reach the screen, and its whole size.
    QImage image;
    QSize tailleImage;
};

// A shape at (x, y) of the given size, as the shape and canvas snippets write it; a value that
// is none of the kinds draws nothing, as its snippet draws nothing.
[[nodiscard]] Scene sceneForme(TypeForme typeForme, int ecran, int x, int y, int largeur,
    int hauteur, int rouge, int vert, int bleu);

// A picture blitted at (x, y); a null image draws nothing.
[[nodiscard]] Scene sceneImage(const QImage &image, int ecran, int x, int y);

// The same for a picture of size `taille` of which `debut` holds the top left part, all that
// can reach the screen at (x, y).
[[nodiscard]] Scene sceneImage(const QImage &debut, QSize taille, int ecran, int x, int y);

// Both screens as the scene leaves them, starting from cleared screens.
struct Ecrans {
    QImage haut;
    QImage bas;
};
[[nodiscard]] Ecrans dessinerScene(const Scene &scene);
void dessinerScene(const Scene &scene, Ecrans &ecrans);
// Paints the scene over what the screens already show.
void peindreScene(const Scene &scene, Ecrans &ecrans);

// How far a picture of this size at (x, y) runs past the right and bottom edges.
struct Depassement {
    int droite = 0;
    int bas = 0;
};
[[nodiscard]] Depassement depassementImage(int largeur, int hauteur, int x, int y);

// "L'image dépasse de l'écran : 44 px à droite, 58 px en bas.", or nothing when it fits.
[[nodiscard]] QString texteDepassement(const Depassement &depassement);

// The scene in words, for the accessible description.
[[nodiscard]] QString descriptionScene(const Scene &scene);

// The line under the picture while the shape is drawn in black, the colour of a cleared
// screen; nothing for any other colour or scene.
[[nodiscard]] QString texteCouleurNoire(const Scene &scene);

// "Image choisie : " and the file's name, for the picture of the scene read from `chemin`;
// nothing while the scene shows no picture.
[[nodiscard]] QString texteFichierImage(const Scene &scene, const QString &chemin);
