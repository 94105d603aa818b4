// Draws the program's SVG icon at build time with Qt's own SVG renderer, as Qt's SVG icon
// engine would at each size, and writes the pictures as premultiplied ARGB32 pixel arrays in
// a C++ source file, so that the program needs no SVG engine to show its icon.
// Usage: dessinericone <icon.svg> <output.cpp> <size>...
#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

namespace {

QImage dessiner(QSvgRenderer &rendu, int cote)
{
    QSize taille = rendu.defaultSize();
    taille.scale(cote, cote, Qt::KeepAspectRatio);
    QImage image(taille, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    QPainter peintre(&image);
    rendu.render(&peintre);
    return image;
}

QByteArray tableau(const QImage &image, int rang)
{
    QByteArray texte = "const quint32 pixels" + QByteArray::number(rang) + "[] = {";
    for (int y = 0; y < image.height(); ++y) {
        const auto *ligne = reinterpret_cast<const quint32 *>(image.constScanLine(y));
        texte += "\n   ";
        for (int x = 0; x < image.width(); ++x)
            texte += " 0x" + QByteArray::number(ligne[x], 16).rightJustified(8, '0') + ',';
    }
    return texte + "\n};\n\n";
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s icon.svg output.cpp size...\n", argv[0]);
        return EXIT_FAILURE;
    }
    QSvgRenderer rendu(QString::fromLocal8Bit(argv[1]));
    if (!rendu.isValid()) {
        std::fprintf(stderr, "%s: not a readable SVG\n", argv[1]);
        return EXIT_FAILURE;
    }
    QByteArray source = "// Drawn from "
        + QFileInfo(QString::fromLocal8Bit(argv[1])).fileName().toUtf8()
        + " by dessinericone.\n"
          "#include \"app/taillesicone.h\"\n\nnamespace {\n\n";
    QByteArray tailles = "const TailleIcone taillesIcone[] = {\n";
    const int nombre = argc - 3;
    for (int rang = 0; rang < nombre; ++rang) {
        const int cote = QByteArray(argv[rang + 3]).toInt();
        const QImage image = dessiner(rendu, cote);
        if (cote <= 0 || image.width() != cote || image.height() != cote) {
            std::fprintf(stderr, "%s: %s is not a size this square icon draws at\n", argv[1],
                argv[rang + 3]);
            return EXIT_FAILURE;
        }
        source += tableau(image, rang);
        tailles += "    { " + QByteArray::number(cote) + ", pixels" + QByteArray::number(rang)
            + " },\n";
    }
    source += "} // namespace\n\n" + tailles
        + "};\n\nconst int nombreTaillesIcone = " + QByteArray::number(nombre) + ";\n";
    QSaveFile sortie(QString::fromLocal8Bit(argv[2]));
    if (!sortie.open(QIODevice::WriteOnly) || sortie.write(source) != source.size()
        || !sortie.commit()) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
