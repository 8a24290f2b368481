#pragma once

// The price of a back-order balance (caption "Fiyat Değiştir"): "Fiyat:" `_fiyat` and one
// discount rate "İndirim Oranı %:" `_iskonto`, with the net price and the price with VAT that
// they give.

#include <QDialog>

class QLabel;
class QPushButton;
namespace widgets {
class TParaKutusu;
}

// The net price the dialog shows: the price less the rate (a rate of 0 or less leaves the price).
double IndirimliFiyat(double fiyat, double oran);

class Tfiyatdegistir final : public QDialog {
    Q_OBJECT
public:
    // The money format of both fields.
    static inline const QString ParaBicimi = QStringLiteral(",0.00 TL;-,0.00 TL");
    static constexpr double EnFazlaOran = 100;

    Tfiyatdegistir(QWidget* sahip, double fiyat, double oran);
    ~Tfiyatdegistir() override;
    Q_DISABLE_COPY_MOVE(Tfiyatdegistir)

    // The figures as they stand, also while one is being typed; unreadable text counts as 0.
    double Fiyat() const;
    double Oran() const;

private:
    void NetFiyatHesapla();

    widgets::TParaKutusu* _fiyat = nullptr;
    widgets::TParaKutusu* _iskonto = nullptr;
    QLabel* LBLNET = nullptr;
    QLabel* LABELKDV = nullptr;
    QPushButton* Button1 = nullptr; // "Değiştir"
    QPushButton* Button2 = nullptr; // "Vazgeç"
};
