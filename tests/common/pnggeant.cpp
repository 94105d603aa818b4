/*
 * Builds a PNG in memory by writing its deflate stream by hand instead of compressing pixels. The
 * bits go through Bits, the result is wrapped as a zlib stream, and ajouterMorceau() frames it
 * between the header and end chunks with their lengths and checksums.
 */
#include "common/pnggeant.h"

#include <QtEndian>

#include <array>

namespace {

quint32 crc32(const QByteArray &octets)
{
    static const auto table = [] {
        std::array<quint32, 256> t {};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xffffffffu;
    for (const char octet : octets)
        c = table[(c ^ quint8(octet)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

QByteArray grandBoutiste(quint32 valeur)
{
    QByteArray octets(4, '\0');
    qToBigEndian(valeur, octets.data());
    return octets;
}

void ajouterMorceau(QByteArray &png, const char *type, const QByteArray &donnees)
{
    // The checksum covers the chunk's type and data, but not the length in front of them.
    const QByteArray corps = QByteArray(type, 4) + donnees;
    png += grandBoutiste(quint32(donnees.size())) + corps + grandBoutiste(crc32(corps));
}

// Bits of a deflate stream, least significant first; Huffman codes go most significant first.
class Bits {
public:
    void code(quint32 valeur, int longueur)
    {
        for (int i = longueur - 1; i >= 0; --i)
            bit((valeur >> i) & 1);
    }
    void bit(quint32 b)
    {
        octetCourant |= quint8(b << bitsRemplis);
        if (++bitsRemplis == 8) {
            sortieBits += char(octetCourant);
            octetCourant = 0;
            bitsRemplis = 0;
        }
    }
    QByteArray fin()
    {
        // A last partial byte is kept, its unused high bits left at zero.
        if (bitsRemplis != 0)
            sortieBits += char(octetCourant);
        return sortieBits;
    }

private:
    QByteArray sortieBits;
    quint8 octetCourant = 0;
    int bitsRemplis = 0;
};

} // namespace

QByteArray pngNoirGeant(quint32 cote)
{
    // A row is one filter byte and three bytes per pixel: a side of 10 gives 10 × 31 = 310 bytes.
    // The product is taken in 64 bits because it outgrows 32 for a side of 40,000. `cote` must be
    // at least 1, since `brut - 1` is unsigned.
    const quint64 brut = quint64(cote) * (1 + 3 * quint64(cote));
    Bits flux;
    // Final block, then type 01 with its low bit first: fixed Huffman codes. The zero literal that
    // follows gives the copies something to repeat.
    flux.bit(1);
    flux.bit(1);
    flux.bit(0);
    flux.code(0x30, 8);
    quint64 reste = brut - 1;
    // Length 258 at distance 1, 13 bits in all, repeats the previous zero. With a side of 10, 309
    // bytes remain after the literal: one copy, then 51 literals.
    for (; reste >= 258; reste -= 258) {
        flux.code(0xc5, 8);
        flux.code(0, 5);
    }
    for (; reste > 0; --reste)
        flux.code(0x30, 8);
    flux.code(0, 7);
    // Over zero bytes Adler-32's low sum stays 1 and its high sum is the byte count modulo 65521,
    // so no data has to be read.
    const quint32 adler = (quint32(brut % 65521) << 16) | 1;
    const QByteArray zlib = QByteArray("\x78\x01", 2) + flux.fin() + grandBoutiste(adler);

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    const QByteArray entete
        = grandBoutiste(cote) + grandBoutiste(cote) + QByteArray("\x08\x02\0\0\0", 5);
    ajouterMorceau(png, "IHDR", entete);
    ajouterMorceau(png, "IDAT", zlib);
    ajouterMorceau(png, "IEND", QByteArray());
    return png;
}
