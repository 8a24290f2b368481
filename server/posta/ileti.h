#pragma once

// The e-mail a stored mail or request becomes: a plain-text message in UTF-8 for the distributor,
// with the firm's data and the message. Nothing a sender typed reaches a header unencoded, so no
// text can add a header or a recipient.

#include "server/posta/gidenkutusu.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// Whether `adres` is a plain mail address (local part, "@", domain; no blanks, no display name).
bool PostaAdresiMi(const QString& adres);

// The lines of a comma-separated text as the mail window sends them: items separated by commas,
// an item in double quotes when it holds a blank, a control character, a quote or a comma (a
// doubled quote inside stands for one). Nothing when the text is not of that form.
std::optional<QStringList> VirgulluMetniAc(const QString& metin);

QString PostaKonusu(const TGidenPosta& g);  // the subject line
QString PostaGovdesi(const TGidenPosta& g); // the text of the message

// The whole message (RFC 5322, CRLF line ends) from `gonderen` to `alici`, dated `zaman`.
QByteArray IletiYaz(const TGidenPosta& g, const QString& gonderen, const QString& alici, const QDateTime& zaman);
