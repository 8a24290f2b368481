/*
 * Declares the records that carry catalogue items, basket lines, customer accounts and
 * opening-screen entries, along with owning lists of them. Each record's fields are written once,
 * as an X-macro list handed to TV_KAYIT_GOVDESI. TKayitListesi owns its items as unique_ptr and
 * lends out raw pointers. Its static AlanlariYaz and AlanlariOku write and read the items as an
 * array under "FItems" through a TJSONMarshal and a QJsonObject. TV_LISTE_SINIFI stamps out a
 * final list class with its own class information for each element type. TAcilisEkranlariki keeps
 * its entries in a vector that is only ever replaced whole.
 */
#pragma once

// Unit mobilstokunit: catalogue item, basket line, customer account, opening-screen entry and
// their lists.

#include "client/remote/kayit.h"

#include <memory>
#include <vector>

// X-macro: each X(type, name) entry pairs a field type with its name. The list does nothing by
// itself; it expands into whatever the macro passed as X produces. Entries have no commas between
// them, and each line but the last ends in a backslash. A missing backslash ends the macro early,
// and the following entries become stray code. Names such as Kampnayali are pasted exactly as
// spelled, so renaming an entry renames everything generated from it.
#define TMOBILSTOK_ALANLARI(X)                                                                                         \
    X(int, StokNo)                                                                                                     \
    X(int, ResimVar)                                                                                                   \
    X(QString, Resim)                                                                                                  \
    X(int, Yeni)                                                                                                       \
    X(QString, Departman)                                                                                              \
    X(double, VerilenSiparis)                                                                                          \
    X(QString, AltGrup)                                                                                                \
    X(int, Durum)                                                                                                      \
    X(QString, Renk)                                                                                                   \
    X(QString, Birim)                                                                                                  \
    X(double, KDV)                                                                                                     \
    X(double, AlinanSiparis)                                                                                           \
    X(double, Isk2)                                                                                                    \
    X(QString, AnaGrup)                                                                                                \
    X(QString, Kod)                                                                                                    \
    X(double, Isk3)                                                                                                    \
    X(double, ListeFiyati)                                                                                             \
    X(QString, Beden)                                                                                                  \
    X(double, NetFiyat)                                                                                                \
    X(double, Isk1)                                                                                                    \
    X(double, KDVliFiyat)                                                                                              \
    X(double, Isk4)                                                                                                    \
    X(QString, OzelKod)                                                                                                \
    X(int, Kampnayali)                                                                                                 \
    X(QString, Barkod)                                                                                                 \
    X(double, IndirimOran)                                                                                             \
    X(double, Kalan)                                                                                                   \
    X(QString, UreticiKod)                                                                                             \
    X(double, KampanyaliFiyat)                                                                                         \
    X(QString, OemNo)                                                                                                  \
    X(int, BarkodNo)                                                                                                   \
    X(QString, PKod)                                                                                                   \
    X(QString, DpKod)                                                                                                  \
    X(QString, Adi)                                                                                                    \
    X(double, Fiyat)

// The basket-line fields mix upper-case and mixed-case names. StokNo and STOK_STOKNO, and OemNo
// and OEM1 to OEM4, are separate entries, and each produces its own field. TARIH and VERILISTARIHI
// use TDate, which is the only type besides int, double and QString in these lists.
#define TMOBILSEPET_ALANLARI(X)                                                                                        \
    X(int, KARGOID)                                                                                                    \
    X(int, StokNo)                                                                                                     \
    X(TDate, TARIH)                                                                                                    \
    X(int, SIRANO)                                                                                                     \
    X(QString, CARIADI)                                                                                                \
    X(TDate, VERILISTARIHI)                                                                                            \
    X(int, Durum)                                                                                                      \
    X(double, MIKTAR)                                                                                                  \
    X(int, VERENIDNO)                                                                                                  \
    X(double, NETTUTAR)                                                                                                \
    X(double, KDVLITUTAR)                                                                                              \
    X(double, KDV)                                                                                                     \
    X(int, AKTAR)                                                                                                      \
    X(QString, SAAT)                                                                                                   \
    X(double, VERGITUTARI)                                                                                             \
    X(QString, PKod)                                                                                                   \
    X(QString, MODEL)                                                                                                  \
    X(double, INDIRIMTUTAR)                                                                                            \
    X(int, STOK_STOKNO)                                                                                                \
    X(double, BIRIMFIYAT)                                                                                              \
    X(int, SEC)                                                                                                        \
    X(QString, OEM2)                                                                                                   \
    X(QString, OEM3)                                                                                                   \
    X(QString, AnaGrup)                                                                                                \
    X(QString, MARKA)                                                                                                  \
    X(QString, VEREN)                                                                                                  \
    X(QString, STOKADI)                                                                                                \
    X(QString, OEM1)                                                                                                   \
    X(int, CARINO)                                                                                                     \
    X(int, VERENSIRANO)                                                                                                \
    X(int, ACIKLAMA)                                                                                                   \
    X(double, INDIRIMORANI2)                                                                                           \
    X(QString, OEM4)                                                                                                   \
    X(QString, KUR)                                                                                                    \
    X(double, INDIRIMORANI3)                                                                                           \
    X(int, SIPARISNO)                                                                                                  \
    X(double, IDNO)                                                                                                    \
    X(QString, OzelKod)                                                                                                \
    X(QString, DpKod)                                                                                                  \
    X(double, KURTL)                                                                                                   \
    X(double, INDIRIMORANI1)                                                                                           \
    X(QString, DIGERADI)                                                                                               \
    X(QString, Barkod)                                                                                                 \
    X(double, TUTAR)                                                                                                   \
    X(QString, URETICIKODU)                                                                                            \
    X(double, Kalan)                                                                                                   \
    X(QString, FINISHKOD)                                                                                              \
    X(QString, CARIKOD)                                                                                                \
    X(double, NETBIRIMFIYAT)                                                                                           \
    X(QString, OemNo)                                                                                                  \
    X(int, TESLIMID)                                                                                                   \
    X(int, ResimVar)                                                                                                   \
    X(QString, Resim)

// Every account field is a QString except CARINO (int) and TLBORC, TLALACAK and TLBAKIYE (double).
// Nothing here links the balance to the debit and credit: each of the three is stored exactly as
// given.
#define TMOBILCARIBILGISI_ALANLARI(X)                                                                                  \
    X(QString, BILGISAYARID)                                                                                           \
    X(QString, SEHIR)                                                                                                  \
    X(QString, FAX1)                                                                                                   \
    X(QString, SATICIMAIL)                                                                                             \
    X(QString, SATICIADI)                                                                                              \
    X(QString, CARIADI)                                                                                                \
    X(QString, EMAIL)                                                                                                  \
    X(QString, VERGIDAIRESI)                                                                                           \
    X(QString, YETKILI)                                                                                                \
    X(QString, AltGrup)                                                                                                \
    X(QString, TEL2)                                                                                                   \
    X(QString, SIFRE)                                                                                                  \
    X(QString, GSM)                                                                                                    \
    X(QString, TEL1)                                                                                                   \
    X(QString, ADRES2)                                                                                                 \
    X(double, TLBORC)                                                                                                  \
    X(double, TLALACAK)                                                                                                \
    X(QString, ADRES1)                                                                                                 \
    X(QString, ULKE)                                                                                                   \
    X(QString, AnaGrup)                                                                                                \
    X(int, CARINO)                                                                                                     \
    X(double, TLBAKIYE)                                                                                                \
    X(QString, VERGINO)                                                                                                \
    X(QString, MAIL)                                                                                                   \
    X(QString, OzelKod)                                                                                                \
    X(QString, KULLANICIADI)                                                                                           \
    X(QString, SATICITELEFON)                                                                                          \
    X(QString, CARIKOD)                                                                                                \
    X(QString, FAX2)                                                                                                   \
    X(QString, ILCE)

// The smallest list: an int order number SiraNo and three texts. Resim stays text in the record,
// and HexResimCoz turns it into bytes when needed.
#define TACILISEKRAN_ALANLARI(X)                                                                                       \
    X(int, SiraNo)                                                                                                     \
    X(QString, Resim)                                                                                                  \
    X(QString, Baslik)                                                                                                 \
    X(QString, Arama)

// One catalogue item as the server's item search returns it.
class TMobilStok final : public datasnap::TObject {
public:
    TMobilStok();
    // The list macro is passed by name, without parentheses, so it is not expanded here.
    // TV_KAYIT_GOVDESI receives it unexpanded and applies it with its own X.
    TV_KAYIT_GOVDESI(TMobilStok, TMOBILSTOK_ALANLARI)
};

// The largest quantity a basket line takes; the server refuses more.
inline constexpr int EnFazlaSepetMiktari = 1'000'000;

// One basket line.
class TMobilSepet final : public datasnap::TObject {
    // Only stores the basket-line fields. MIKTAR is a plain double, and nothing in this class
    // holds it to EnFazlaSepetMiktari.
    TV_KAYIT_GOVDESI(TMobilSepet, TMOBILSEPET_ALANLARI)
};

// The data of one customer account as the server holds it.
class TMobilCariBilgisi final : public datasnap::TObject {
    // No list class is stamped out for this record below, unlike the item, basket-line and
    // opening-screen records.
    TV_KAYIT_GOVDESI(TMobilCariBilgisi, TMOBILCARIBILGISI_ALANLARI)
};

// One opening-screen or announcement entry. Its picture is a JPEG file as hexadecimal text.
class TAcilisEkran final : public datasnap::TObject {
    // Entries of this kind can be held by a TAcilisEkranlar list or by TAcilisEkranlariki. Both
    // own them through unique_ptr, and the list writes them under "FItems".
    TV_KAYIT_GOVDESI(TAcilisEkran, TACILISEKRAN_ALANLARI)
};

// The bytes of a hexadecimal picture text: two characters per byte, read from the start.
QByteArray HexResimCoz(QStringView hex);

// An owning list of records; on the wire its items are "FItems".
template <class T> class TKayitListesi : public datasnap::TObject {
public:
    // The size_t count is narrowed to int, which stays exact only while the list has at most
    // INT_MAX items.
    int Count() const { return static_cast<int>(FItems.size()); }
    // Returns a borrowed pointer: the list keeps ownership, so the pointer dangles after Clear or
    // after the list is destroyed. at() throws std::out_of_range for any index outside 0 to
    // Count()-1. The method is const but returns a non-const T*, so callers can change items of a
    // const list.
    T* Items(int index) const { return FItems.at(index).get(); }
    // Takes ownership of the item and appends it. Nothing rejects a null unique_ptr, and Items
    // later returns nullptr for such an entry.
    void Add(std::unique_ptr<T> item) { FItems.push_back(std::move(item)); }
    // Destroys every item at once, which invalidates every pointer obtained from Items.
    void Clear() { FItems.clear(); }

    // Takes the object as the base TObject. The static_cast is unchecked, so `nesne` must really
    // be this list type (one of the classes below), otherwise the behaviour is undefined.
    static void AlanlariYaz(const datasnap::TObject& nesne, datasnap::TJSONMarshal& m) {
        datasnap::WriteObjectArray(m, "FItems", static_cast<const TKayitListesi&>(nesne).FItems);
    }
    // The reading counterpart of AlanlariYaz: the same "FItems" key and the same requirement on
    // the real type of `nesne`.
    static void AlanlariOku(datasnap::TObject& nesne, const QJsonObject& alanlar) {
        datasnap::ReadObjectArray(alanlar, "FItems", static_cast<TKayitListesi&>(nesne).FItems);
    }

private:
    // The only owner of the items, kept in insertion order. The marshal functions use the string
    // literal "FItems" as the key, so renaming this member leaves the wire key unchanged.
    std::vector<std::unique_ptr<T>> FItems;
};

// Declares a final list class for one element type. It adds only a static Sinif() and a
// ClassInfo() override that returns it, so a list seen through a TObject reports its concrete
// class. Sinif is only declared here, so every class made with this macro needs its own
// definition. The macro ends with the class's semicolon, so its uses take none.
#define TV_LISTE_SINIFI(Sinifi, Eleman)                                                                                \
    class Sinifi final : public TKayitListesi<Eleman> {                                                                \
    public:                                                                                                            \
        static const datasnap::TClassInfo& Sinif();                                                                    \
        const datasnap::TClassInfo& ClassInfo() const override { return Sinif(); }                                     \
    };

// Each use expands to a complete class definition, so the lines following this one need no
// trailing semicolon either.
TV_LISTE_SINIFI(TMobilStoklar, TMobilStok)
TV_LISTE_SINIFI(TMobilSepetler, TMobilSepet)
TV_LISTE_SINIFI(TAcilisEkranlar, TAcilisEkran)

// All announcement entries in the server's order; setting the property replaces the array.
class TAcilisEkranlariki final : public datasnap::TObject {
public:
    // A read-only view of the entries. Their ownership stays with this object.
    const std::vector<std::unique_ptr<TAcilisEkran>>& Ekranlar() const { return FEkranlar; }
    // Takes the vector by value and moves it in. The previous entries are destroyed, so pointers
    // obtained through Ekranlar before the call dangle afterwards. Pass the vector with std::move
    // to avoid copying the owners, which is impossible anyway because unique_ptr cannot be copied.
    void SetEkranlar(std::vector<std::unique_ptr<TAcilisEkran>> ekranlar) { FEkranlar = std::move(ekranlar); }
    // Follows the same pattern as the list classes: a static class-information accessor that the
    // virtual ClassInfo returns.
    static const datasnap::TClassInfo& Sinif();
    const datasnap::TClassInfo& ClassInfo() const override { return Sinif(); }
    // Static and taking the base TObject, like the list's marshal functions, so `nesne` is
    // expected to be a TAcilisEkranlariki.
    static void AlanlariYaz(const datasnap::TObject& nesne, datasnap::TJSONMarshal& m);
    static void AlanlariOku(datasnap::TObject& nesne, const QJsonObject& alanlar);

private:
    // Unlike TKayitListesi, this class offers no Count, Items or Add. The entries can only be
    // replaced all at once through SetEkranlar.
    std::vector<std::unique_ptr<TAcilisEkran>> FEkranlar;
};
