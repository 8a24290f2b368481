#pragma once

// "Şifre Değiştirme İsteği": the firm's data as the server holds it for this computer, completed
// or corrected by the user with the wished user name, mail address and cargo depot, sent to the
// distributor as a request. The window takes no password: the distributor sets a new one and
// tells the user, so no password is ever sent or stored with a request.

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class TSonucBilgisi;
namespace datasnap {
class TSQLConnection;
}

// The kind of a request; this window creates password-change requests only.
enum class TIstek { tyeni, teski };

class Tkullanicikayit final : public QDialog {
    Q_OBJECT
public:
    // Works on copies of the connection `_c` and the session record `_b`; the boxes hold the
    // session's user and firm names until CariBilgiDoldur fills the rest.
    Tkullanicikayit(QWidget* sahip, const datasnap::TSQLConnection& _c, const TSonucBilgisi& _b);
    ~Tkullanicikayit() override;
    Q_DISABLE_COPY_MOVE(Tkullanicikayit)

    // Creates the window owned by `sahip`, fills it from the server, shows it modally, frees it.
    static void Ac(QWidget* sahip, const datasnap::TSQLConnection& _c, const TSonucBilgisi& _b);

    // The firm's address, phone, fax and tax data from the server (MobilCariBilgisiGetir). An
    // unreachable server shows the connection message; a missing record or a refusal says so.
    // Either way the boxes keep what they hold.
    void CariBilgiDoldur();

    TIstek durum() const { return m_durum; }

private:
    QLineEdit* Kutu(const QString& ad, int enFazla);
    bool IstekKontrol();
    void IstekGonder();
    void Button2Click();

    std::unique_ptr<datasnap::TSQLConnection> con;
    std::unique_ptr<TSonucBilgisi> Bilgim;
    QString _idsi;
    TIstek m_durum = TIstek::teski;

    QLabel* lblid = nullptr;
    QLineEdit* firmaadi = nullptr;
    QLineEdit* adres1 = nullptr;
    QLineEdit* adres2 = nullptr;
    QLineEdit* ilce = nullptr;
    QLineEdit* sehir = nullptr;
    QLineEdit* telefon = nullptr;
    QLineEdit* fax = nullptr;
    QLineEdit* vd = nullptr;
    QLineEdit* vn = nullptr;
    QLineEdit* yetkili = nullptr;
    QLineEdit* kullaniciadi = nullptr;
    QLineEdit* mail = nullptr;
    QLineEdit* kargoambar = nullptr;
    QPushButton* Button2 = nullptr; // "Gönder"
    QPushButton* Button1 = nullptr; // "Kapat"
};
