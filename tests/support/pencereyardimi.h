#pragma once

// Driving a real window as a person would: a button clicked, a menu entry chosen, a grid cell
// double-clicked, each found by its object name. Tests never call a window's handlers by name.

#include "platform/grid/izgara.h"

#include <QAbstractButton>
#include <QAction>
#include <QTableView>
#include <QTest>

// Clicks the button `ad` of `pencere` (nothing happens while it is disabled, as on screen).
inline void Tikla(const QObject& pencere, const QString& ad) {
    auto* dugme = pencere.findChild<QAbstractButton*>(ad);
    QVERIFY2(dugme, qPrintable(ad));
    dugme->click();
}

// Chooses the menu entry `ad` of `pencere`.
inline void Sec(const QObject& pencere, const QString& ad) {
    auto* eylem = pencere.findChild<QAction*>(ad);
    QVERIFY2(eylem, qPrintable(ad));
    eylem->trigger();
}

// Double-clicks the focused cell of `izgara` with the mouse.
inline void CiftTikla(grid::TVeriIzgarasi* izgara) {
    QTableView* tablo = izgara->Tablo();
    const QModelIndex hucre = tablo->currentIndex();
    QVERIFY(hucre.isValid());
    tablo->scrollTo(hucre);
    QTest::mouseDClick(tablo->viewport(), Qt::LeftButton, {}, tablo->visualRect(hucre).center());
}
