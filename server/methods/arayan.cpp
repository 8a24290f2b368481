/*
 * Turns the user type into a customer condition with its bound values, and checks one customer
 * against that condition with one query.
 */
#include "server/methods/arayan.h"

#include "server/store/veritabani.h"

QString TOturumKullanicisi::CariKosulu(QVariantList& degerler) const {
    if (musteriTipi == 2)
        return QStringLiteral("C.AKTIF = 1");
    // Type 1 binds its own seller number; any type other than 1 or 2 binds its own account.
    degerler << (musteriTipi == 1 ? saticiNo : cariNo);
    return musteriTipi == 1 ? QStringLiteral("C.AKTIF = 1 AND C.SATICINO = ?")
                            : QStringLiteral("C.AKTIF = 1 AND C.CARINO = ?");
}

bool TOturumKullanicisi::CariyiGorur(const QSqlDatabase& db, int no) const {
    if (no <= 0)
        return false;
    QVariantList degerler;
    const QString kosul = CariKosulu(degerler);
    // The number goes after the rule's values, in the order of the placeholders; numbers of zero
    // or below are refused earlier without a query.
    degerler << no;
    return TekDeger(db, QStringLiteral("SELECT 1 FROM CARILER C WHERE ") + kosul + QStringLiteral(" AND C.CARINO = ?"),
                    degerler)
        .isValid();
}
