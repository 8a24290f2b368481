/*
 * Hosts a Tbakiyesiparisler as the balances tab. Each showing deletes the previous instance,
 * builds a fresh one on the shared connection and session record, and starts its load. Hiding
 * deletes it, so nothing of it stays alive while the tab is hidden.
 */
#include "client/orders/bakiyelersayfasi.h"

#include "client/orders/bakiyesiparisler.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TBakiyelerSayfasi::TBakiyelerSayfasi(TSayfaOrtami ortam, QWidget* sahip)
    : widgets::TSekmeSayfasi(sahip)
    , m_ortam(std::move(ortam)) {
    setObjectName(u"sTabbakiyeler"_s);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    connect(this, &TBakiyelerSayfasi::Gosterildi, this, &TBakiyelerSayfasi::sTabbakiyelerShow);
    connect(this, &TBakiyelerSayfasi::Gizlendi, this, &TBakiyelerSayfasi::sTabbakiyelerHide);
}

TBakiyelerSayfasi::~TBakiyelerSayfasi() = default;

void TBakiyelerSayfasi::sTabbakiyelerShow() {
    // Removes any instance left over from an earlier showing before the new one is made.
    sTabbakiyelerHide();
    benimbakiyesiparisler = new Tbakiyesiparisler(this, m_ortam.bagc, m_ortam.sbilgi, TBakiyeKullanimi::Sekme);
    layout()->addWidget(benimbakiyesiparisler);
    benimbakiyesiparisler->BakiyeAlalim();
    benimbakiyesiparisler->show();
}

void TBakiyelerSayfasi::sTabbakiyelerHide() {
    // Deleting a null pointer does nothing, so hiding before any showing has no effect.
    delete benimbakiyesiparisler.data();
}
