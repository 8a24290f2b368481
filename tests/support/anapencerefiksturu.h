#pragma once

// The main window logged in against a real test server, as the window tests of the account, the
// basket and the orders use it. A test class derives from it beside QObject, opens it in
// initTestCase and closes it in cleanupTestCase.

#include "client/app/Unit1.h"
#include "client/session/girisformu.h"
#include "tests/support/oturumyardimi.h"
#include "tests/support/sunucusureci.h"
#include "tests/support/testortami.h"

#include <QDialog>
#include <QLocale>
#include <QSignalSpy>
#include <functional>
#include <memory>

class TAnaPencereFiksturu {
public:
    virtual ~TAnaPencereFiksturu() = default;

protected:
    static constexpr int kAcilisSuresi = 30000;

    // Starts the server on a fresh demo database, logs `m_kullanici` in with "1234" on the demo
    // computer of BAYI3 and runs the start-up to its end. Turkish number and date texts. False
    // when the server or the start-up does not come up.
    bool AnaPencereyiAc() {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        m_ev = std::make_unique<TEvKlasoru>();
        m_sunucu = std::make_unique<TSunucuSureci>(300);
        if (!m_sunucu->Baslat())
            return false;
        Yonelt(m_sunucu->Port(), m_sunucu->Port());
        m_db = std::make_unique<TTestVeritabani>(m_sunucu->Veritabani());
        m_seamler = std::make_unique<TSeamler>();
        m_makine = std::make_unique<TSahteMakine>(QStringLiteral("TEST-MAKINE-3"));
        m_seamler->modalCevabi = [this](QDialog* pencere) {
            if (qobject_cast<Tgirisform*>(pencere))
                return GirisiYaz(pencere, m_kullanici, QStringLiteral("1234"));
            return GirisSonrasiCevap(pencere);
        };
        m_form = std::make_unique<TForm1>();
        QSignalSpy bitti(m_form.get(), &TForm1::acilisGoreviBitti);
        m_form->FormCreate();
        m_form->show();
        return bitti.wait(kAcilisSuresi);
    }

    // The window and the seams go before the server.
    void AnaPencereyiKapat() {
        m_form.reset();
        m_seamler.reset();
    }

    // Answers a modal window after the login: `m_diyalog`, or rejected without one.
    virtual int GirisSonrasiCevap(QDialog* pencere) { return m_diyalog ? m_diyalog(pencere) : int(QDialog::Rejected); }

    std::unique_ptr<TEvKlasoru> m_ev;
    std::unique_ptr<TSunucuSureci> m_sunucu;
    std::unique_ptr<TSeamler> m_seamler;
    std::unique_ptr<TSahteMakine> m_makine;
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<TTestVeritabani> m_db;
    std::function<int(QDialog*)> m_diyalog;        // answers the windows after the login
    QString m_kullanici = QStringLiteral("BAYI3"); // who logs in
};
