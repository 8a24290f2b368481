/*
 * Turns a queued mail into a complete message: a subject from the kind, title and firm, a body of
 * "Name: value" lines, and headers. Every body field passes through TekSatir, and the subject goes
 * through KodluBaslik as base64 encoded words, so typed text cannot start a header line. Reply-To
 * is added only when the mail field passes PostaAdresiMi. The body is UTF-8, sent base64 in
 * 76-character lines after the headers.
 */
#include "server/posta/ileti.h"

#include "server/store/tarih.h"

#include <QRegularExpression>

namespace {

const QString kSatirSonu = QStringLiteral("\r\n");

// Any other kind, NORMAL among them, is named "Bayi Maili".
QString TurAdi(const QString& tur) {
    if (tur == u"CARI")
        return QStringLiteral("Hesap / Şifre İsteği");
    if (tur == u"FORM")
        return QStringLiteral("Web Sitesinden Hesap Talebi");
    return QStringLiteral("Bayi Maili");
}

// One line of the body: control characters (a line break typed into a one-line box among them)
// become blanks, so that every field stays on its own line.
QString TekSatir(QString metin) {
    // Other_Control covers CR, LF, tab and the other C0 and C1 codes; trimming afterwards drops
    // the blanks they leave at either end.
    for (QChar& c : metin)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return metin.trimmed();
}

// A header value in RFC 2047 encoded words (UTF-8, base64), folded so that every line, the
// header's name included, stays within 78 characters.
QByteArray KodluBaslik(const QString& metin) {
    QByteArray sonuc;
    QByteArray parca;
    // Closes the collected bytes as one encoded word; each word after the first starts a folded
    // line with CRLF and a space. An empty chunk writes nothing.
    const auto bitir = [&] {
        if (parca.isEmpty())
            return;
        if (!sonuc.isEmpty())
            sonuc += "\r\n ";
        sonuc += "=?UTF-8?B?" + parca.toBase64() + "?=";
        parca.clear();
    };
    // Whole characters only: 39 bytes become 52 base64 characters, 64 with the markers.
    for (qsizetype i = 0; i < metin.size();) {
        // A surrogate pair is taken whole so no character is split across two words; a lone high
        // surrogate at the end goes alone.
        const qsizetype uzunluk = metin.at(i).isHighSurrogate() && i + 1 < metin.size() ? 2 : 1;
        const QByteArray harf = metin.mid(i, uzunluk).toUtf8();
        // E.g. 38 bytes collected and a two-byte "ş" next: 40 exceeds 39, so a new word starts.
        // With "Subject: " the first line is 9 + 64 = 73 characters.
        if (parca.size() + harf.size() > 39)
            bitir();
        parca += harf;
        i += uzunluk;
    }
    bitir();
    // An empty subject still yields one empty encoded word rather than an empty header.
    return sonuc.isEmpty() ? QByteArray("=?UTF-8?B?"
                                        "?=")
                           : sonuc;
}

// 100 base64 characters become a 76-character line and a 24-character line, each ending CRLF;
// empty input gives nothing.
QByteArray SatirlaraBol(const QByteArray& base64) {
    QByteArray sonuc;
    for (qsizetype i = 0; i < base64.size(); i += 76)
        sonuc += base64.mid(i, 76) + "\r\n";
    return sonuc;
}

QString Alan(const QString& baslik, const QString& deger) {
    return baslik + QStringLiteral(": ") + TekSatir(deger) + kSatirSonu;
}

QString IkiAlan(const QString& baslik, const QString& a, const QString& b) {
    const QString x = TekSatir(a), y = TekSatir(b);
    // The separator appears only when both parts are present: "Kadıköy" and "İstanbul" give
    // "Kadıköy / İstanbul", an empty district gives just "İstanbul".
    return baslik + QStringLiteral(": ") + x + (x.isEmpty() || y.isEmpty() ? QString() : QStringLiteral(" / ")) + y +
           kSatirSonu;
}

} // namespace

bool PostaAdresiMi(const QString& adres) {
    // Domain labels begin and end with a letter or digit and may hold hyphens inside; a domain
    // without a dot, as in "a@b", also matches.
    static const QRegularExpression bicim(
        QStringLiteral(R"(^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)"
                       R"((?:\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*$)"));
    return adres.size() <= 254 && bicim.match(adres).hasMatch();
}

// Empty text gives zero lines, not one empty line. Example: a,"b c","""" yields the three lines a,
// b c and a single quote.
std::optional<QStringList> VirgulluMetniAc(const QString& metin) {
    QStringList satirlar;
    if (metin.isEmpty())
        return satirlar;
    qsizetype i = 0;
    while (true) {
        QString satir;
        // A quoted item runs to the next lone quote; it may hold commas, blanks and doubled
        // quotes.
        if (i < metin.size() && metin.at(i) == u'"') {
            ++i;
            while (true) {
                if (i >= metin.size())
                    return std::nullopt; // no closing quote
                if (metin.at(i) == u'"') {
                    // Two quotes in a row inside quotes stand for one quote and do not close the
                    // item.
                    if (i + 1 < metin.size() && metin.at(i + 1) == u'"') {
                        satir += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                satir += metin.at(i++);
            }
        } else {
            // An unquoted item ends at a comma; a quote, blank or control code in it rejects the
            // whole text.
            while (i < metin.size() && metin.at(i) != u',') {
                const QChar c = metin.at(i);
                if (c == u'"' || c.unicode() <= 0x20)
                    return std::nullopt; // such an item would have been quoted
                satir += c;
                ++i;
            }
        }
        satirlar << satir;
        if (i >= metin.size())
            return satirlar;
        // After a closing quote only a comma or the end may follow, so "a"b is rejected.
        if (metin.at(i) != u',')
            return std::nullopt;
        ++i;
        // A trailing comma adds an empty last line: "a," gives "a" and "". A leading comma gives
        // an empty first line.
        if (i >= metin.size()) {
            satirlar << QString(); // a last empty line
            return satirlar;
        }
    }
}

QString PostaKonusu(const TGidenPosta& g) {
    // E.g. kind FORM, title "Yeni bayi", firm "Örnek" give "Tevrano B2B - Web Sitesinden Hesap
    // Talebi: Yeni bayi (Örnek)".
    QString konu = QStringLiteral("Tevrano B2B - ") + TurAdi(g.posta.tur);
    const QString baslik = TekSatir(g.posta.baslik);
    if (!baslik.isEmpty())
        konu += QStringLiteral(": ") + baslik;
    const QString firma = TekSatir(g.posta.firmaAdi);
    if (!firma.isEmpty())
        konu += QStringLiteral(" (") + firma + QLatin1Char(')');
    return konu;
}

QString PostaGovdesi(const TGidenPosta& g) {
    const TPosta& p = g.posta;
    QString govde;
    govde += TurAdi(p.tur) + kSatirSonu + kSatirSonu;
    govde += Alan(QStringLiteral("Tarih"), OleTarihinden(g.tarih).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    govde += Alan(QStringLiteral("Kayıt No"), QString::number(g.mailSiraNo));
    govde += Alan(QStringLiteral("Başlık"), p.baslik);
    if (!g.gonderenAdi.isEmpty())
        govde += Alan(QStringLiteral("Gönderen Kullanıcı"), g.gonderenAdi);
    // Every field line appears even when empty, except the sender's name; an account number of
    // zero or less shows as empty.
    govde += Alan(QStringLiteral("Cari No"), p.cariNo > 0 ? QString::number(p.cariNo) : QString());
    govde += Alan(QStringLiteral("Bilgisayar ID"), p.bilgisayarId);
    govde += Alan(QStringLiteral("İstemci Adresi"), p.istemciAdresi);
    govde += kSatirSonu;
    govde += Alan(QStringLiteral("Firma Adı"), p.firmaAdi);
    govde += Alan(QStringLiteral("Adres"), p.adres1);
    govde += Alan(QStringLiteral("Adres 2"), p.adres2);
    govde += IkiAlan(QStringLiteral("İlçe / Şehir"), p.ilce, p.sehir);
    govde += IkiAlan(QStringLiteral("Telefon / Faks"), p.telefon, p.fax);
    govde += IkiAlan(QStringLiteral("Vergi Dairesi / No"), p.vd, p.vn);
    govde += Alan(QStringLiteral("Yetkili"), p.yetkili);
    govde += Alan(QStringLiteral("Kullanıcı Adı"), p.kullaniciAdi);
    govde += Alan(QStringLiteral("E-posta"), p.mail);
    govde += Alan(QStringLiteral("Kargo / Ambar"), p.kargoAmbar);
    if (p.tur == u"NORMAL") {
        govde += kSatirSonu + QStringLiteral("Mesaj:") + kSatirSonu;
        const std::optional<QStringList> satirlar = VirgulluMetniAc(p.konu);
        // Text that does not parse as the comma list is shown as stored.
        govde += (satirlar ? satirlar->join(kSatirSonu) : p.konu) + kSatirSonu;
    }
    return govde;
}

QByteArray IletiYaz(const TGidenPosta& g, const QString& gonderen, const QString& alici, const QDateTime& zaman) {
    QByteArray ileti;
    // The date of the attempt, not of storage, in RFC 2822 form.
    ileti += "Date: " + zaman.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    ileti += "From: Tevrano B2B <" + gonderen.toLatin1() + ">\r\n";
    ileti += "To: <" + alici.toLatin1() + ">\r\n";
    if (PostaAdresiMi(g.posta.mail.trimmed()))
        ileti += "Reply-To: <" + g.posta.mail.trimmed().toLatin1() + ">\r\n";
    ileti += "Subject: " + KodluBaslik(PostaKonusu(g)) + "\r\n";
    ileti += "Message-ID: <" + g.mesajKimligi.toLatin1() + ">\r\n";
    ileti += "MIME-Version: 1.0\r\n";
    ileti += "Content-Type: text/plain; charset=UTF-8\r\n";
    ileti += "Content-Transfer-Encoding: base64\r\n";
    ileti += "X-Tevrano-Kayit: " + QByteArray::number(g.mailSiraNo) + "\r\n";
    // The empty line ends the headers; the body after it is only base64 text.
    ileti += "\r\n";
    ileti += SatirlaraBol(PostaGovdesi(g).toUtf8().toBase64());
    return ileti;
}
