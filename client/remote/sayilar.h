#pragma once

#include "platform/datasnap/numberformat.h"

#include <QLocale>
#include <QString>

namespace datasnap {
class TClientDataSet;
struct TDataPacket;
} // namespace datasnap

// Display format of money amounts and other floating-point columns: thousands grouped, two
// decimals, at least one digit before the decimal sign; separators from the locale.
inline const QString SayiBicimi = datasnap::kFloatDisplayFormat.toString();

// Gives every plain floating-point field (not currency, BCD or integer fields) the display format
// SayiBicimi. A null data set is left alone.
void SayiBicimiUygula(datasnap::TClientDataSet* veri);

// Replaces a list's rows by a packet with its controls held, and gives its floating-point columns
// the number format. Throws what SetData throws for a packet that does not fit.
void ListeyiDoldur(datasnap::TClientDataSet* veri, const datasnap::TDataPacket& paket);

// `deger` rounded to two decimals, halves away from zero, judged on its decimal text (1.005 gives
// 1.01, -2.675 gives -2.68).
double Yuvarla(double deger);

// `deger` written with SayiBicimi under `yerel` (the user's regional settings by default).
QString ParaYaz(double deger, const QLocale& yerel = QLocale());
