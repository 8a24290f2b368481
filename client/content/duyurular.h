#pragma once

// What the announcements tab and the opening advertisement share: an announcement's picture
// travels as hexadecimal text, and its target tells where a click leads.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

// The bytes of a picture text: two hexadecimal digits (either case) per byte, read from the
// start; a single digit left at the end gives one byte of that digit's value ("ABC" gives AB 0C).
// Nothing for a text with any other character.
std::optional<QByteArray> HexCoz(QStringView metin);

// The picture of a picture text, its format (JPEG, PNG, GIF, bitmap) told from its bytes; a null
// image for an empty text, a text that is not hexadecimal, or bytes that are no picture.
QImage DuyuruResmi(QStringView metin);

// The targets of an announcement besides a product search text.
inline const QString KampanyaHedefi = QStringLiteral("#KAMPANYA#");
inline const QString YeniHedefi = QStringLiteral("#YENİ#");
