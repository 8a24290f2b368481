// The general menu of the main window: "Mail Gönder", "Şifre Değiştirme İsteği", the web site
// and "Raporlar" open their windows (answered through the modal seam) and the site opens in the
// browser through the shell-open seam.
#include "client/app/Unit1.h"
#include "client/session/girisformu.h"
#include "tests/support/pencereyardimi.h"
#include "tests/support/testortami.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

// Answers the login with a session of user type `tip`; records every other window.
void GirisiCevapla(TSeamler& seamler, int tip) {
    seamler.modalCevabi = [tip](QDialog* pencere) {
        if (auto* giris = qobject_cast<Tgirisform*>(pencere)) {
            giris->Bilgim()->SetMusteriTipi(tip);
            giris->Bilgim()->SetDisip(u"10.0.0.1"_s);
            giris->Bilgim()->SetADI(u"KULLANICI"_s);
            giris->Bilgim()->SetCariAdi(u"ÖRNEK OTO"_s);
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    };
}

std::unique_ptr<TForm1> Ac(TSeamler& seamler, int tip) {
    GirisiCevapla(seamler, tip);
    auto form = std::make_unique<TForm1>();
    QSignalSpy bitti(form.get(), &TForm1::acilisGoreviBitti);
    form->FormCreate();
    form->show();
    if (!bitti.wait(30000))
        qWarning("the start-up task did not finish");
    seamler.mesajlar.clear();
    return form;
}

} // namespace

class TstGenelmenu : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TEvKlasoru> m_ev;

private slots:
    void initTestCase() { m_ev = std::make_unique<TEvKlasoru>(); }
    void init() { Yonelt(KapaliPort(), KapaliPort()); }

    void entriesOpenTheirWindows() {
        TSeamler seamler;
        const auto form = Ac(seamler, 1);
        const auto sonModal = [&seamler] { return seamler.modallar.back(); };

        Sec(*form, u"M1"_s);
        QCOMPARE(sonModal().sinif, u"Tmailform"_s);
        QCOMPARE(sonModal().baslik, u"Mail Gönder"_s);

        Sec(*form, u"N4"_s);
        QCOMPARE(sonModal().sinif, u"Tkullanicikayit"_s);
        QCOMPARE(sonModal().baslik, u"Şifre Değiştirme İsteği"_s);
        QCOMPARE(seamler.MesajMetinleri(), QStringList{BaglantiHataMesaji()}); // its firm data could not be fetched

        Sec(*form, u"R1"_s);
        QCOMPARE(sonModal().sinif, u"Traporform"_s);
        QCOMPARE(sonModal().baslik, u"Raporlar"_s);
    }

    // The web-site entry opens the distributor's site through the desktop and returns to the
    // search box with its text selected; a site that cannot be opened is said.
    void webSiteOpensInTheBrowser() {
        TSeamler seamler;
        const auto form = Ac(seamler, 3);
        auto* araedit = form->findChild<QLineEdit*>(u"araedit"_s);
        araedit->setText(u"FREN"_s);
        araedit->deselect();
        Sec(*form, u"websitesi1"_s);
        QCOMPARE(seamler.acilanlar.size(), size_t(1));
        QCOMPARE(seamler.acilanlar.front(), QUrl(yayin::SiteAdresi()));
        QCOMPARE(araedit->selectedText(), u"FREN"_s);
        QTRY_COMPARE(QApplication::focusWidget(), araedit);
        QVERIFY(seamler.mesajlar.empty());

        sistem::KabuktaAcmayiAyarla([](const QUrl&) { return false; });
        Sec(*form, u"websitesi1"_s);
        QCOMPARE(seamler.MesajMetinleri(), QStringList{u"Web sitesi açılamadı:\n"_s + yayin::SiteAdresi()});
    }
};

QTEST_MAIN(TstGenelmenu)
#include "tst_genelmenu.moc"
