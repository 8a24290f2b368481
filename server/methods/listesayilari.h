#pragma once

// The counts the counters (BalonGetir) show, each the number of rows its list answers, so that
// a tab's count and the list behind it never disagree.

#include <QSqlDatabase>

int YeniStokSayisi(const QSqlDatabase& db);               // rows of YenilerVer2
int KampanyaliStokSayisi(const QSqlDatabase& db);         // rows of KampanyaliVer2
int DuyuruSayisi(const QSqlDatabase& db);                 // announcements of AcilisEkranlarVer2
int AcikBakiyeSayisi(const QSqlDatabase& db, int cariNo); // rows of BakiyelerVer2 for the customer
