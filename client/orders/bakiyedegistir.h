#pragma once

// The new quantity of a back-order balance (caption "Bakiye Değiştir"): the line's item and
// figures, and "Yeni bakiye:" `adet`, a whole number from 1 to 1000.

#include <QDialog>

class QLabel;
class QPushButton;
namespace widgets {
class TSayiKutusu;
}

// What the dialog shows of the line.
struct TBakiyeSatirBilgisi {
    QString barkod, adi, finishkod, marka, model;
    double alinanSiparis = 0; // MIKTAR
    double teslimEdilen = 0;
    double eldeki = 0;
    double eskiBakiye = 0; // KALAN
};

class Tbakiyedegistir final : public QDialog {
    Q_OBJECT
public:
    Tbakiyedegistir(QWidget* sahip, const TBakiyeSatirBilgisi& satir, bool eldekiGorunur);
    ~Tbakiyedegistir() override;
    Q_DISABLE_COPY_MOVE(Tbakiyedegistir)

    int YeniBakiye() const;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void showEvent(QShowEvent* olay) override;

private:
    widgets::TSayiKutusu* adet = nullptr;
    QLabel* elimizde = nullptr;
    QPushButton* Button1 = nullptr; // "Değiştir"
    QPushButton* Button2 = nullptr; // "Vazgeç"
};
