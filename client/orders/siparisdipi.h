#pragma once

// The lower part that the order detail and the balances window share: the totals in "Tutar", the
// order's state, delivery, cargo and who placed it in "Sipariş Bilgileri", the customer's message
// and the distributor's note, and the buttons "Kapat" and "Excel Kaydet".

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TSiparisDipAyrinti;
struct TSepetToplamlari;

class TSiparisDipPaneli final : public QWidget {
    Q_OBJECT
public:
    explicit TSiparisDipPaneli(QWidget* sahip);
    ~TSiparisDipPaneli() override;
    Q_DISABLE_COPY_MOVE(TSiparisDipPaneli)

    // The five amounts; the grand total with at least two digits before the decimal sign.
    void ToplamlariYaz(const TSepetToplamlari& toplamlar);

    // The footer of an order. With `saticiNotuyla` a seller's note that is not blank follows the
    // distributor's note under a separator line and "Satıcı Notu:".
    void DipYaz(const TSiparisDipAyrinti& dip, bool saticiNotuyla);
    void DipBosalt();

    QPushButton* KapatDugmesi() const { return Button1; }
    QPushButton* ExcelDugmesi() const { return Button2; }

private:
    QWidget* TutarKutusu();
    QWidget* BilgiKutusu();
    QWidget* NotKutusu(const QString& baslik, const QString& ad, QPlainTextEdit** not_);

    QLabel* aratoplaml = nullptr;
    QLabel* indiriml = nullptr;
    QLabel* nettutarl = nullptr;
    QLabel* vergil = nullptr;
    QLabel* geneltoplaml = nullptr;
    QLabel* _sipdurun = nullptr;
    QLabel* _teslimcinsi = nullptr;
    QLabel* _kargocinsi = nullptr;
    QLabel* _kargo = nullptr;
    QLabel* _veren = nullptr;
    QPlainTextEdit* _sizin = nullptr;
    QPlainTextEdit* _bizim = nullptr;
    QPushButton* Button1 = nullptr; // "Kapat"
    QPushButton* Button2 = nullptr; // "Excel Kaydet"
};
