#pragma once

// The tab "Bakiyeler": the back-order balances window, embedded while the tab is shown and
// destroyed when it is hidden; each showing builds and fetches it anew.

#include "client/orders/bakiyesiparisler.h"
#include "client/remote/sayfaortami.h"
#include "platform/widgets/sekmesayfasi.h"

#include <QPointer>

class TBakiyelerSayfasi final : public widgets::TSekmeSayfasi {
    Q_OBJECT
public:
    TBakiyelerSayfasi(TSayfaOrtami ortam, QWidget* sahip);
    ~TBakiyelerSayfasi() override;
    Q_DISABLE_COPY_MOVE(TBakiyelerSayfasi)

    // The embedded window while the tab is shown; null otherwise.
    Tbakiyesiparisler* BakiyeSiparisleri() const { return benimbakiyesiparisler; }

private:
    void sTabbakiyelerShow();
    void sTabbakiyelerHide();

    TSayfaOrtami m_ortam;
    QPointer<Tbakiyesiparisler> benimbakiyesiparisler;
};
