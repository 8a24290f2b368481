/*
 * Turns one REST call into a run of a server method. MetotCagir decodes the method name, finds its
 * signature (404 when there is none) and reads the caller's credentials, then hands over to Yurut.
 * Yurut refuses a non-public method without valid credentials, parses the body and checks its
 * _parameters array against the signature, and overwrites user-number arguments with the caller's
 * own number. It then runs the registered method inside IslemTekrarla and maps each exception to
 * an HTTP status. Every error body comes from HataCevabi as {"error": message}.
 */
#include "server/http/dagitici.h"

#include "client/remote/metotlar.h"
#include "platform/datasnap/dsexception.h"
#include "platform/datasnap/jsonwriter.h"
#include "platform/datasnap/wirevalue.h"
#include "server/http/kimlik.h"
#include "server/methods/metotlar.h"
#include "server/store/veritabani.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <cstdio>
#include <optional>

namespace {

// Percent-escapes are decoded first, then one pair of surrounding quotes is stripped, so
// %22Echo%22 and "Echo" both give Echo; a lone quote (size 1) is kept as it is.
QString MetotAdi(const QString& kodluAd) {
    QString ad = QUrl::fromPercentEncoding(kodluAd.toUtf8());
    if (ad.size() >= 2 && ad.startsWith(QLatin1Char('"')) && ad.endsWith(QLatin1Char('"')))
        ad = ad.mid(1, ad.size() - 2);
    return ad;
}

// Empty when the arguments fit the signature, else what is wrong.
QString ArgumanSorunu(const datasnap::TDSMethodSignature& imza, const QJsonArray& argumanlar) {
    // The count is checked before any type, e.g. a two-parameter method given three arguments
    // yields "X takes 2 parameters, 3 given".
    if (argumanlar.size() != imza.params.size())
        return QStringLiteral("%1 takes %2 parameters, %3 given")
            .arg(imza.name)
            .arg(imza.params.size())
            .arg(argumanlar.size());
    for (int k = 0; k < imza.params.size(); ++k) {
        const datasnap::TDSParamSig& p = imza.params[k];
        // Out parameters must arrive as null placeholders, and in parameters are checked against
        // their wire type; an empty result means fine. The first bad parameter, counted from 0,
        // ends the check.
        const QString sorun = p.out ? (argumanlar.at(k).isNull() ? QString() : QStringLiteral("expected null"))
                                    : datasnap::CheckWireValue(argumanlar.at(k), p.type);
        if (!sorun.isEmpty())
            return QStringLiteral("Parameter %1 (%2) of %3: %4").arg(k).arg(p.name, imza.name, sorun);
    }
    return {};
}

// The credentials of a request, as far as the method needs them.
TKimlik KimlikAl(const TSunucuOrtami& ortam, const TIstekSahibi& sahibi) {
    // No Authorization header gives a default TKimlik without consulting the verifier.
    if (sahibi.yetkiBasligi.empty())
        return {};
    // Credentials that may not be read on this connection are never decoded; AcikMetin lets
    // KimlikReddi give its own 401 text for that case.
    if (!sahibi.kimlikOkunur)
        return {TKimlikDurumu::AcikMetin, {}, {}};
    return ortam.kimlik ? ortam.kimlik->Dogrula(sahibi.yetkiBasligi, sahibi.adres) : TKimlik{};
}

// The refusal of a method that needs credentials, or an empty answer when it may run.
std::optional<TCevap> KimlikReddi(const TKimlik& kimlik) {
    // Only Dogru lets the method run; Pasif is the one 403, since that user is known but inactive.
    switch (kimlik.durum) {
    case TKimlikDurumu::Dogru:
        return std::nullopt;
    case TKimlikDurumu::Yok:
        return HataCevabi(401, QStringLiteral("Bu işlem için kullanıcı adı ve şifre gerekli"));
    case TKimlikDurumu::Yanlis:
        return HataCevabi(401, QStringLiteral("Kullanıcı adı ya da şifre hatalı"));
    case TKimlikDurumu::Kilitli:
        return HataCevabi(401, QStringLiteral("Çok sayıda hatalı giriş denemesi: lütfen daha sonra tekrar deneyiniz"));
    case TKimlikDurumu::AcikMetin:
        return HataCevabi(401, QStringLiteral("Kullanıcı bilgileri şifrelenmemiş bağlantıyla gönderilemez"));
    case TKimlikDurumu::Pasif:
        return HataCevabi(403, QStringLiteral("Kullanıcı aktif değil"));
    }
    // Reached only for a state outside the listed enumerators.
    return HataCevabi(401, QStringLiteral("Kullanıcı adı ya da şifre hatalı"));
}

TCevap Yurut(const QString& ad, const datasnap::TDSMethodSignature& imza, const QByteArray& govde,
             const TSunucuOrtami& ortam, const QString& adres, TKimlik kimlik) {
    // Public methods skip this check and, further down, AdlananlariDenetle, so they run for any
    // caller.
    if (!HerkeseAcik(ad))
        if (std::optional<TCevap> ret = KimlikReddi(kimlik))
            return *ret;

    // An invalid document and a non-object document (e.g. a bare array) both get the same 400.
    QJsonParseError ayristirma{};
    const QJsonDocument belge = QJsonDocument::fromJson(govde, &ayristirma);
    if (ayristirma.error != QJsonParseError::NoError || !belge.isObject())
        return HataCevabi(400, QStringLiteral("Malformed JSON"));
    const QJsonValue parametreler = belge.object().value(u"_parameters");
    if (!parametreler.isArray())
        return HataCevabi(400, QStringLiteral("The body needs a _parameters array"));
    QJsonArray argumanlar = parametreler.toArray();
    const QString sorun = ArgumanSorunu(imza, argumanlar);
    if (!sorun.isEmpty())
        return HataCevabi(400, sorun);

    // Looked up once, outside the retry. An unimplemented method still gets the 400s above before
    // the 500 inside the lambda.
    const auto kayit = SunucuMetotlari().constFind(ad);
    try {
        // Built inside the try, so any exception from ArgumanYetkileri maps through the handlers
        // below.
        const std::vector<TArgumanYetkisi> yetkiler =
            kayit == SunucuMetotlari().cend() ? std::vector<TArgumanYetkisi>{} : ArgumanYetkileri(imza, *kayit);
        // A user number is the caller's own, whatever the request says.
        for (const TArgumanYetkisi& y : yetkiler)
            if (y.rol == TArgumanRolu::KullaniciNo)
                argumanlar[y.konum] = kimlik.kullanici.siraNo;
        // A method whose transaction lost a conflict with another writer runs again from the
        // start, on fresh arguments and answer (only PostgreSQL reports such conflicts).
        return IslemTekrarla([&]() -> TCevap {
            TCagriBaglami baglam(imza, argumanlar, ortam, adres, kimlik); // reads the record arguments
            if (kayit == SunucuMetotlari().cend())
                return HataCevabi(500, QStringLiteral("%1 is not implemented").arg(ad));
            if (!HerkeseAcik(ad))
                AdlananlariDenetle(baglam, yetkiler);
            // The method writes into baglam; the 200 body is whatever baglam.Cevap() holds when it
            // returns.
            kayit->calistir(baglam);
            return {200, baglam.Cevap(), {}};
        });
    } catch (const datasnap::TDSException& e) {
        return HataCevabi(400, e.Message()); // an argument record that cannot be read
    } catch (const TIstekHatasi& e) {
        return HataCevabi(400, QString::fromStdString(e.what()));
    } catch (const TYetkiHatasi& e) {
        return HataCevabi(403, QString::fromStdString(e.what()));
    } catch (const TVeritabaniHatasi& e) {
        // The database error text goes only to standard error with the method name; the client
        // gets a generic message.
        std::fprintf(stderr, "tevrano-sunucu: %s: %s\n", qPrintable(ad), e.what());
        return HataCevabi(500, QStringLiteral("%1 failed: database error").arg(ad));
    } catch (const std::exception& e) {
        // Caught last, so the specific handlers above win for any exception type derived from
        // std::exception.
        return HataCevabi(500, QStringLiteral("%1 failed: %2").arg(ad, QString::fromUtf8(e.what())));
    }
}

} // namespace

bool HerkeseAcik(const QString& metotAdi) {
    // Exact, case-sensitive comparison.
    return metotAdi == u"BuyukGetir" || metotAdi == u"EchoString" || metotAdi == u"ReverseString";
}

TCevap HataCevabi(int durum, const QString& mesaj) {
    // The writer builds the body, so the message is emitted as a JSON string value; the user field
    // stays empty.
    datasnap::TJsonWriter w;
    w.BeginObject();
    w.Key("error");
    w.String(mesaj);
    w.EndObject();
    return {durum, w.Take(), {}};
}

TCevap MetotCagir(const QString& kodluAd, const QByteArray& govde, const TSunucuOrtami& ortam,
                  const TIstekSahibi& sahibi) {
    const QString ad = MetotAdi(kodluAd);
    const datasnap::TDSMethodSignature* imza = ServerMethods1Imzasi(ad);
    if (!imza)
        return HataCevabi(404, QStringLiteral("Unknown method %1").arg(ad));

    TKimlik kimlik = KimlikAl(ortam, sahibi);
    // Read before kimlik is moved into Yurut.
    const QString kullanici = kimlik.SifreDogru() ? kimlik.kullanici.adi : QString();
    TCevap cevap = Yurut(ad, *imza, govde, ortam, sahibi.adres, std::move(kimlik));
    // Set on every answer, refusals and method failures included, so the log names a user whose
    // password checked out even when the call failed.
    cevap.kullanici = kullanici;
    return cevap;
}
