#pragma once

#include <QByteArray>

// A valid black RGB PNG of cote × cote pixels, about 2 MB on disk for 10,000 × 10,000: its rows
// are all zero, written as one literal and then copies of 258 bytes, so nothing the size of
// the picture is ever held in memory.
[[nodiscard]] QByteArray pngNoirGeant(quint32 cote);
