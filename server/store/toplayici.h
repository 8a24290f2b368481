#pragma once

// What both engines' item searches share: the item numbers of the statements they run, gathered
// in order, each once, up to the limit.

#include "server/store/arama.h"

#include <QSqlQuery>
#include <set>

// Collects distinct item numbers up to a limit; notes when a further one was seen.
class TToplayici {
public:
    explicit TToplayici(int sinir)
        : m_sinir(sinir) {}

    void Oku(QSqlQuery& sorgu) {
        while (!m_sonuc.kesildi && sorgu.next()) {
            const int no = sorgu.value(0).toInt();
            if (!m_goruldu.insert(no).second)
                continue;
            if (static_cast<int>(m_sonuc.stokNolari.size()) == m_sinir)
                m_sonuc.kesildi = true;
            else
                m_sonuc.stokNolari.push_back(no);
        }
    }

    bool Dolu() const { return m_sonuc.kesildi; }
    int Adet() const { return static_cast<int>(m_sonuc.stokNolari.size()); }
    TStokAramaSonucu Sonuc() && { return std::move(m_sonuc); }

private:
    int m_sinir;
    std::set<int> m_goruldu;
    TStokAramaSonucu m_sonuc;
};
