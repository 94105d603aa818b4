#include "lua/clavierconsole.h"

#include <Qt>

#include <array>

namespace {

// Button order: A, B, X, Y, L, R, Start, Select, Up, Down, Left, Right.
struct Place {
    std::uint32_t xkb;
    std::uint32_t windows;
    int cle;
    const char *nom;
};

// XKB keycodes are the evdev ones plus 8; Windows gives set 1 scan codes, the extended keys
// (the arrows of their own block) with 0x100 added.
constexpr std::array<Place, 12> places { {
    { 53, 0x2D, Qt::Key_X, "X" },
    { 52, 0x2C, Qt::Key_Z, "Z" },
    { 39, 0x1F, Qt::Key_S, "S" },
    { 38, 0x1E, Qt::Key_A, "A" },
    { 24, 0x10, Qt::Key_Q, "Q" },
    { 26, 0x12, Qt::Key_E, "E" },
    { 36, 0x1C, Qt::Key_Return, "Entrée" },
    { 62, 0x36, 0, "Maj droite" },
    { 111, 0x148, Qt::Key_Up, "↑" },
    { 116, 0x150, Qt::Key_Down, "↓" },
    { 113, 0x14B, Qt::Key_Left, "←" },
    { 114, 0x14D, Qt::Key_Right, "→" },
} };

} // namespace

CodesClavier codesDuSysteme()
{
#ifdef Q_OS_WIN
    return CodesClavier::Windows;
#else
    return CodesClavier::Xkb;
#endif
}

int toucheAuClavier(std::uint32_t code, int cleQt, CodesClavier codes)
{
    for (std::size_t i = 0; i < places.size(); ++i) {
        const Place &p = places[i];
        if (code == 0) {
            // Without a code the two Shift keys cannot be told apart: neither plays Select.
            if (p.cle != 0 && p.cle == cleQt)
                return int(i);
            // The keypad's Enter is Return by another name.
            if (p.cle == Qt::Key_Return && cleQt == Qt::Key_Enter)
                return int(i);
        } else if (codes == CodesClavier::Xkb ? code == p.xkb
                                              : code == p.windows
                    // The arrows of the keypad, without Num Lock, are arrows too.
                    || (p.windows > 0xFF && code == (p.windows & 0xFF)))
            return int(i);
    }
    return -1;
}

int toucheAuClavier(std::uint32_t code, int cleQt)
{
    return toucheAuClavier(code, cleQt, codesDuSysteme());
}

QString nomToucheClavier(int touche)
{
    if (touche < 0 || touche >= int(places.size()))
        return {};
    return QString::fromUtf8(places[std::size_t(touche)].nom);
}

QString legendeClavier()
{
    QString texte = QStringLiteral("Clavier : flèches : croix");
    static const std::array<const char *, 8> boutons { "A", "B", "X", "Y", "L", "R", "Start",
        "Select" };
    for (std::size_t i = 0; i < boutons.size(); ++i)
        texte += QStringLiteral(", ") + nomToucheClavier(int(i)) + QStringLiteral(" : ")
            + QLatin1String(boutons[i]);
    return texte
        + QStringLiteral(" (places d'un clavier QWERTY ; en AZERTY, les mêmes places : W pour "
                         "B, Q pour Y, A pour L).");
}
