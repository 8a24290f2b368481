#pragma once

// What the server benchmarks share: the real server in the benchmark's own process, and the
// machine identifiers the seed binds to the demo users.

#include "server/http/sunucu.h"
#include "server/seed/tohum.h"

#include <memory>
#include <thread>

// The server in this process, on a free loopback port, served from a thread of its own.
class TSunucu {
public:
    explicit TSunucu(const QString& db) {
        TSunucuAyarlari a;
        a.veritabani = db;
        a.port = 0;
        m_sunucu = std::make_unique<TUygulamaSunucusu>(a);
        m_port = m_sunucu->Bagla();
        m_is = std::thread([this] { m_sunucu->Dinle(); });
    }
    ~TSunucu() {
        m_sunucu->Durdur();
        m_is.join();
    }
    TSunucu(const TSunucu&) = delete;
    TSunucu& operator=(const TSunucu&) = delete;

    int Port() const { return m_port; }

private:
    std::unique_ptr<TUygulamaSunucusu> m_sunucu;
    std::thread m_is;
    int m_port = 0;
};

inline QString MakineKimligi(const char* kullanici) {
    for (const TSabitMakine& m : SabitMakineler())
        if (qstrcmp(m.kullanici, kullanici) == 0)
            return QString::fromLatin1(m.bilgisayarId);
    return {};
}
