/*
 * Serves a small HTML site through cpp-httplib: a fixed home page, a GET page that draws the
 * account request form, and a POST handler that stores what the form sends. The GET page echoes
 * three query values back as hidden inputs, so the POST receives them together with the visible
 * fields. FormIstegiKaydet copies each posted field into a TPosta through the member pointers in
 * kSaklananAlanlar and checks its length. Inside one transaction it counts this address's FORM
 * rows of the last hour, inserts only while that count is under kSaatlikFormSiniri, then commits
 * and rings the outbox. A TIstekHatasi becomes an escaped message page with status 400, or 429
 * when it is a TFormSiniriAsildi.
 */
#include "server/web/sayfalar.h"

#include "server/posta/gidenkutusu.h"
#include "server/store/tarih.h"
#include "server/store/veritabani.h"

#include <QDateTime>
#include <httplib.h>

namespace {

// Passed to every set_content here; toStdString yields UTF-8, so the charset must say so for the
// Turkish captions and messages to show correctly.
const char* const kHtml = "text/html; charset=utf-8";

// The form's fields: request name, caption.
const std::pair<const char*, const char*> kFormAlanlari[] = {
    {"firmaadi", "Firma Adı"}, {"yetkili", "Yetkili"}, {"adres1", "Adres"},    {"adres2", "Adres 2"},
    {"ilce", "İlçe"},          {"sehir", "Şehir"},     {"telefon", "Telefon"}, {"fax", "Faks"},
    {"vd", "Vergi Dairesi"},   {"vn", "Vergi No"},     {"mail", "E-posta"},    {"kargoambar", "Kargo / Ambar"},
};

// The fields a request stores: request name, caption for messages, bound, where it goes.
struct TFormAlani {
    // Key looked up in the posted field hash; it matches the input names the GET page writes.
    const char* ad;
    const char* baslik;
    // Upper length handed to UzunlukSorunu together with the trimmed value.
    int enFazla;
    // Pointer to the TPosta member that receives the value, assigned through p.*hedef, so one loop
    // fills every stored field.
    QString TPosta::*hedef;
};

// Unlike kFormAlanlari, this also lists id and kullanici, which the GET page sends as hidden
// inputs; carino is sent too but is absent here, so it is never copied into the record.
const TFormAlani kSaklananAlanlar[] = {
    {"id", "Bilgisayar kimliği", postasiniri::kKimlik, &TPosta::bilgisayarId},
    {"kullanici", "Kullanıcı", postasiniri::kAd, &TPosta::kullaniciAdi},
    {"firmaadi", "Firma Adı", postasiniri::kAd, &TPosta::firmaAdi},
    {"yetkili", "Yetkili", postasiniri::kAd, &TPosta::yetkili},
    {"adres1", "Adres", postasiniri::kAdres, &TPosta::adres1},
    {"adres2", "Adres 2", postasiniri::kAdres, &TPosta::adres2},
    {"ilce", "İlçe", postasiniri::kKisa, &TPosta::ilce},
    {"sehir", "Şehir", postasiniri::kKisa, &TPosta::sehir},
    {"telefon", "Telefon", postasiniri::kNumara, &TPosta::telefon},
    {"fax", "Faks", postasiniri::kNumara, &TPosta::fax},
    {"vd", "Vergi Dairesi", postasiniri::kKisa, &TPosta::vd},
    {"vn", "Vergi No", postasiniri::kNumara, &TPosta::vn},
    {"mail", "E-posta", postasiniri::kMail, &TPosta::mail},
    {"kargoambar", "Kargo / Ambar", postasiniri::kAd, &TPosta::kargoAmbar},
};

// Requests of the anonymous form stored from one address within an hour, at most.
constexpr int kSaatlikFormSiniri = 5;

// toHtmlEscaped replaces <, >, & and double quotes, so a value can sit inside a double-quoted
// attribute or in text without closing it.
QString Kacis(const QString& metin) {
    return metin.toHtmlEscaped();
}

// %1 takes the escaped title and %2 the body as given, so callers escape any request data inside
// the body themselves. With both strings passed to one arg call, the substitution is a single
// pass, and a % inside the title is not expanded again.
QString SayfaIskeleti(const QString& baslik, const QString& govde) {
    return QStringLiteral(R"(<!DOCTYPE html>
<html lang="tr"><head><meta charset="utf-8"><title>%1</title>
<style>
body{font-family:Tahoma,Arial,sans-serif;margin:0;background:#eef2f7;color:#1d2b3a}
header{background:#1f3a5f;color:#fff;padding:14px 24px;font-size:20px}
main{padding:18px 24px;max-width:760px}
label{display:inline-block;width:140px}
input{width:320px;margin:3px 0;padding:3px}
button{margin-top:10px;padding:5px 18px;background:#1f3a5f;color:#fff;border:0}
.not{color:#4a5a6a;font-size:13px}
</style></head>
<body><header>Tevrano Otomotiv Yedek Parça</header><main>%2</main></body></html>)")
        .arg(Kacis(baslik), govde);
}

QString AnaSayfa() {
    return SayfaIskeleti(QStringLiteral("Tevrano B2B"),
                         QStringLiteral("<h2>Bayi Sipariş Sistemi</h2>"
                                        "<p>Yedek parça kataloğu, fiyatlar, stok durumu ve siparişleriniz için "
                                        "Tevrano B2B programını kullanın.</p>"
                                        "<p class=\"not\">Hesap talebi için programı kurduğunuz bilgisayardan giriş "
                                        "yapmayı deneyin; talep formu açılacaktır.</p>"));
}

// Writes one label and input per kFormAlanlari entry, using the request name as both id and name.
// The three query values go into hidden inputs that the POST returns to the same path; kimlik
// fills %3 twice, once hidden and once as visible text.
QString FormSayfasi(const QString& carino, const QString& kullanici, const QString& kimlik) {
    QString alanlar;
    for (const auto& [ad, baslik] : kFormAlanlari)
        alanlar += QStringLiteral("<label for=\"%1\">%2</label><input id=\"%1\" name=\"%1\"><br>\n")
                       .arg(QLatin1String(ad), QString::fromUtf8(baslik));
    return SayfaIskeleti(QStringLiteral("Hesap Talebi"),
                         QStringLiteral("<h2>Hesap Talebi</h2>"
                                        "<p>Bu bilgisayar sistemde kayıtlı değil. Bilgilerinizi gönderin, hesabınız "
                                        "açıldığında size haber verilecektir.</p>"
                                        "<form method=\"post\" action=\"/formmailgonder.aspx\">"
                                        "<input type=\"hidden\" name=\"carino\" value=\"%1\">"
                                        "<input type=\"hidden\" name=\"kullanici\" value=\"%2\">"
                                        "<input type=\"hidden\" name=\"id\" value=\"%3\">"
                                        "<p class=\"not\">Bilgisayar kimliği: %3</p>%4"
                                        "<button type=\"submit\">Gönder</button></form>")
                             .arg(Kacis(carino), Kacis(kullanici), Kacis(kimlik), alanlar));
}

// A missing parameter gives a null QString, which becomes an empty attribute value on the page.
QString Param(const httplib::Request& req, const char* ad) {
    return req.has_param(ad) ? QString::fromStdString(req.get_param_value(ad)) : QString();
}

} // namespace

void FormIstegiKaydet(const TSunucuOrtami& ortam, const QHash<QString, QString>& alanlar, const QString& adres) {
    TPosta p;
    p.tur = QStringLiteral("FORM");
    p.baslik = QStringLiteral("Hesap Talebi");
    p.istemciAdresi = adres;
    // The form needs no login: a customer number it names is not taken (cariNo stays 0).
    for (const TFormAlani& a : kSaklananAlanlar) {
        // A field absent from the hash reads as empty. Trimming happens before the length check,
        // so surrounding blanks do not count against the bound.
        const QString deger = alanlar.value(QLatin1String(a.ad)).trimmed();
        // The first field over its bound ends the request before the database is touched.
        if (const std::optional<QString> sorun = UzunlukSorunu(QString::fromUtf8(a.baslik), deger, a.enFazla))
            throw TIstekHatasi(*sorun);
        p.*a.hedef = deger;
    }
    // Checked after the loop, so a length error on any field is reported ahead of a missing name
    // or contact.
    if (p.firmaAdi.isEmpty() || p.yetkili.isEmpty())
        throw TIstekHatasi(QStringLiteral("Firma adı ve yetkili gerekli"));
    QSqlDatabase db = ortam.veritabani->Baglanti();
    TIslem islem(db); // the count and the insert together: a burst of requests cannot pass the limit
    // Counts FORM rows from this address whose TARIH is later than one hour ago, compared in the
    // OLE date form the table uses. With four such rows the request passes (4 < 5) and becomes the
    // fifth; the next one throws.
    const int sonSaatte =
        TekDeger(db,
                 QStringLiteral("SELECT COUNT(*) FROM MAILLER WHERE TUR = 'FORM' AND ISTEMCIADRESI = ? AND TARIH > ?"),
                 {adres, OleTarihi(QDateTime::currentDateTime().addSecs(-3600))})
            .toInt();
    if (sonSaatte >= kSaatlikFormSiniri)
        throw TFormSiniriAsildi(QStringLiteral("Bu adresten son bir saat içinde çok sayıda talep gönderildi. "
                                               "Lütfen daha sonra tekrar deneyiniz."));
    // The insert and the commit happen only after every check has passed; a throw above skips
    // both, as well as the outbox call.
    PostaEkle(db, p);
    islem.Onayla();
    // Called after Onayla, so the new row is already committed when the outbox is rung.
    PostaZiliniCal();
}

// ortam is captured by reference in the POST handler, so it must live as long as the server does.
void WebSayfalariniKaydet(httplib::Server& http, const TSunucuOrtami& ortam) {
    http.Get("/",
             [](const httplib::Request&, httplib::Response& res) { res.set_content(AnaSayfa().toStdString(), kHtml); });
    http.Get("/formmailgonder.aspx", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(FormSayfasi(Param(req, "carino"), Param(req, "kullanici"), Param(req, "id")).toStdString(),
                        kHtml);
    });
    http.Post("/formmailgonder.aspx", [&ortam](const httplib::Request& req, httplib::Response& res) {
        QHash<QString, QString> alanlar;
        // req.params carries both query and url-encoded body parameters; when a name repeats,
        // QHash::insert keeps the value seen last.
        for (const auto& [ad, deger] : req.params)
            alanlar.insert(QString::fromStdString(ad), QString::fromStdString(deger));
        try {
            // remote_addr is the peer's address as the socket sees it, and it is the key the
            // hourly count uses.
            FormIstegiKaydet(ortam, alanlar, QString::fromStdString(req.remote_addr));
            res.set_content(SayfaIskeleti(QStringLiteral("Hesap Talebi"),
                                          QStringLiteral("<h2>Talebiniz alındı</h2><p>Teşekkür ederiz.</p>"))
                                .toStdString(),
                            kHtml);
        } catch (const TIstekHatasi& e) {
            // One catch serves both errors, and dynamic_cast picks the status: the rate-limit
            // subclass gives 429 and every other TIstekHatasi gives 400. The message is escaped
            // before it goes into the page.
            res.status = dynamic_cast<const TFormSiniriAsildi*>(&e) ? 429 : 400;
            res.set_content(SayfaIskeleti(QStringLiteral("Hesap Talebi"),
                                          QStringLiteral("<p>%1</p>").arg(Kacis(QString::fromStdString(e.what()))))
                                .toStdString(),
                            kHtml);
        }
    });
}
