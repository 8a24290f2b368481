#pragma once

// The opening advertisement: the distributor's announcements one at a time after login, paged
// with the previous and next buttons or the arrow keys. A click on the picture closes the window
// accepted when the announcement has a target (its `arama`); "Kapat" or any other key closes it.
//
// Each page is fetched in the background on the window's own copy of the connection, and the
// window owns that fetch: a window closed meanwhile simply drops the late answer.

#include <QDialog>
#include <QImage>
#include <QString>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QSlider;
namespace datasnap {
class TSQLConnection;
}
namespace widgets {
class TMesgulGostergesi;
}

class TReklamResmi;

class Tacilisreklam final : public QDialog {
    Q_OBJECT
public:
    // Ac: the window with its own copy of `baglanti`, showing the first announcement.
    Tacilisreklam(QWidget* sahip, const datasnap::TSQLConnection& baglanti);
    ~Tacilisreklam() override;
    Q_DISABLE_COPY_MOVE(Tacilisreklam)

    // Shows the announcement at 1-based position `i` once it has arrived.
    void REsimGoster(int i);

    int Adet() const { return adet; }
    int Sirasi() const { return sirasi; }
    const QString& Arama() const { return arama; } // the target of the announcement shown
    bool Getiriliyor() const { return m_getiriliyor; }
    QImage Resim() const; // the picture shown; null when none

    // What the background half of a page works with.
    struct TReklamIstegi {
        std::shared_ptr<const datasnap::TSQLConnection> baglanti;
        int sira = 1;
        std::optional<int> adet;
        bool alindi = false;
        QString baslik;
        QString arama;
        QImage resim;
    };
    // The background half (ReklamAl): the count and the announcement, its picture decoded.
    static void ReklamAl(TReklamIstegi& istek);

protected:
    bool event(QEvent* olay) override;

private:
    void Kur();
    void ReklamGeldi(const TReklamIstegi& istek);
    void KonumYaz();
    bool FormKeyDown(int tus); // true when the key was handled
    void Button1Click();       // previous
    void Button2Click();       // next
    void Button1xxxClick();    // "Kapat"
    void cxImage1Click();

    std::shared_ptr<const datasnap::TSQLConnection> con; // the window's own copy; fetches share it
    int adet = 0;
    int sirasi = 1;
    QString arama;
    bool m_getiriliyor = false;

    QLabel* Label1 = nullptr; // title
    TReklamResmi* cxImage1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    widgets::TMesgulGostergesi* gifstokara = nullptr;
    QLabel* Label2 = nullptr; // position
    QPushButton* Button1xxx = nullptr;
};
