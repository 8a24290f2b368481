#pragma once

// The remote calls the windows after an order share: the call forms with their failures shown,
// and the copies of what a call returns that outlive its proxy.

#include "client/remote/baglanti.h"

#include <optional>

class TSiparisDipAyrinti;
namespace datasnap {
class TDBXReader;
class TSQLConnection;
struct TDataPacket;
} // namespace datasnap

namespace siparis {

// The rows of a row-table answer as a packet of its own (empty for no answer).
datasnap::TDataPacket OkuyucuPaketi(datasnap::TDBXReader* okuyucu);

// Plain form (one opening attempt) with its failure shown: a server that cannot be reached as the
// connection message, a refused call with the server's own message. False after a failure.
bool DuzCagirGoster(datasnap::TSQLConnection& baglanti, const TUzakIs& is);

// Foreground form (the retry rule) with its failure shown the same way. False after a failure.
bool OnPlandaCagirGoster(datasnap::TSQLConnection& bagc, const TUzakIs& is);

// The footer of order `idno` on a copy of `bagc` (the retry rule, no message): for a worker. No
// value when the call failed; an empty record when the server knows no such order.
std::optional<TSiparisDipAyrinti> SiparisDipiGetir(const datasnap::TSQLConnection& bagc, int idno);

} // namespace siparis
