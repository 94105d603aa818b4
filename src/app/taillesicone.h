#pragma once

#include <QtGlobal>

// The icon, drawn from data/ at build time (tools/icones): at each size one premultiplied
// ARGB32 picture of `cote` × `cote` pixels, row by row, the sizes in increasing order.
struct TailleIcone {
    int cote;
    const quint32 *pixels;
};

extern const TailleIcone taillesIcone[];
extern const int nombreTaillesIcone;
