#pragma once

#include <QChar>
#include <QFont>
#include <QFontMetrics>

// Whether every printable ASCII character of the face the font resolves to has the same
// advance. QFontInfo::fixedPitch() only repeats fontconfig's spacing property, which some
// monospaced faces (Noto Sans Mono) leave unset, so the advances are measured instead.
inline bool chasseFixe(const QFont &police)
{
    const QFontMetrics mesures(police);
    const int avance = mesures.horizontalAdvance(QLatin1Char(' '));
    for (char16_t c = u'!'; c <= u'~'; ++c) {
        if (mesures.horizontalAdvance(QChar(c)) != avance)
            return false;
    }
    return avance > 0;
}
