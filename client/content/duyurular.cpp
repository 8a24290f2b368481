/*
 * Turns an announcement's hexadecimal picture text into bytes and then into an image. DuyuruResmi
 * decodes with HexCoz first, and hands the bytes to a Qt image reader only when decoding succeeded
 * and gave at least one byte.
 */
#include "client/content/duyurular.h"

#include <QBuffer>
#include <QImageReader>

namespace {

// Gives the value 0 to 15 of one hexadecimal digit. Any other character gives -1, which makes
// HexCoz give up on the whole text.
int HexDegeri(QChar c) {
    const char16_t k = c.unicode();
    if (k >= u'0' && k <= u'9')
        return k - u'0';
    if (k >= u'A' && k <= u'F')
        return k - u'A' + 10;
    if (k >= u'a' && k <= u'f')
        return k - u'a' + 10;
    return -1;
}

} // namespace

std::optional<QByteArray> HexCoz(QStringView metin) {
    QByteArray baytlar;
    // Reserves one byte per pair, rounded up so that a lone digit at the end also fits: 5 digits
    // reserve 3 bytes.
    baytlar.reserve((metin.size() + 1) / 2);
    for (qsizetype i = 0; i < metin.size(); i += 2) {
        const int ust = HexDegeri(metin[i]);
        if (ust < 0)
            return std::nullopt;
        if (i + 1 == metin.size()) {
            baytlar.append(static_cast<char>(ust));
            break;
        }
        const int alt = HexDegeri(metin[i + 1]);
        if (alt < 0)
            return std::nullopt;
        baytlar.append(static_cast<char>(ust * 16 + alt));
    }
    return baytlar;
}

QImage DuyuruResmi(QStringView metin) {
    const std::optional<QByteArray> baytlar = HexCoz(metin);
    if (!baytlar || baytlar->isEmpty())
        return {};
    QBuffer tampon;
    tampon.setData(*baytlar);
    tampon.open(QIODevice::ReadOnly);
    QImageReader okuyucu(&tampon); // no format given: the reader recognises it from the bytes
    return okuyucu.read();
}
