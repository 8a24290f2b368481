/*
 * Downloads a new installer and starts it, from a fixed-size dialog that cannot be dismissed. When
 * the window is first activated, Indir runs Getir on a background task. Getir fetches the whole
 * answer into memory and writes a 200 answer to HedefDosya. Throttled progress is queued back to
 * NetHTTPClient1ReceiveData. A TIndirmeSonucu shared by the two task halves carries the outcome to
 * IndirmeBitti on the UI thread. IndirmeBitti either reports the error or hands the file to
 * KurulumBaslat; both paths end the process through sistem::SurecBitir.
 */
#include "client/session/dosyaindiru.h"

#include "client/remote/utils.h"
#include "client/remote/yayin.h"
#include "client/session/httpadres.h"
#include "client/session/surec.h"
#include "platform/system/sistem.h"
#include "platform/tasks/gorev.h"
#include "platform/widgets/pencerekiti.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <httplib.h>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Both limits are one minute: one for opening the connection, one for each wait on the answer's
// data.
constexpr std::chrono::milliseconds kBaglanmaSuresi{60000};
constexpr std::chrono::milliseconds kCevapSuresi{60000};
constexpr qint64 kIlerlemeAdimi = 64 * 1024; // progress is handed to the window at most this often

// Function-local static, empty until KurulumBaslaticisiniAyarla sets it. While it tests false,
// KurulumBaslat starts the installer with QProcess instead.
TKurulumBaslatici& Baslatici() {
    static TKurulumBaslatici baslatici;
    return baslatici;
}

} // namespace

// Replaces any starter set before and applies to every later KurulumBaslat call.
void KurulumBaslaticisiniAyarla(TKurulumBaslatici baslatici) {
    Baslatici() = std::move(baslatici);
}

// Written only by Getir on the background thread and read only by IndirmeBitti after that task has
// finished. aktarildi false with hata set means no answer arrived at all.
struct Tdosyaindir::TIndirmeSonucu {
    bool aktarildi = false; // a whole answer arrived
    int durum = 0;          // its HTTP status
    QString neden;          // its reason phrase
    QString hata;           // the transfer's or the file's error; empty when none
};

// _y is the version the server reported. The label shows it beside the client's own version as
// "server-client". Window flags give a title bar without a close button.
Tdosyaindir::Tdosyaindir(QWidget* AOwner, int _y)
    : QDialog(AOwner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(u"dosyaindir"_s);
    setWindowTitle(u"Dosya İndir"_s);
    setFont(kit::YaziTipi(u"Tahoma"_s, 11, false));
    setFixedSize(543, 309);

    m_sLabel1 = new QLabel(this);
    m_sLabel1->setObjectName(u"sLabel1"_s);
    m_sLabel1->setAlignment(Qt::AlignCenter);
    m_sLabel1->setWordWrap(true);
    m_sLabel1->setFont(kit::YaziTipi(u"Tahoma"_s, 27, false));
    m_sLabel1->setStyleSheet(u"QLabel { color: rgb(67, 76, 88); }"_s);
    m_sLabel1->setText(u"Tevrano B2B Programının\nYeni versiyonu indirilecektir\nLütfen Bekleyiniz...!\nVersion: "_s +
                       QString::number(_y) + u"-"_s + QString::number(yayin::IstemciSurumu));

    m_bilgi = new QLabel(this);
    m_bilgi->setObjectName(u"bilgi"_s);
    m_bilgi->setFont(kit::YaziTipi(u"Tahoma"_s, 13, true));
    m_bilgi->setContentsMargins(6, 0, 6, 2);

    auto* altPanel = new QWidget(this);
    altPanel->setObjectName(u"Panel1"_s);
    altPanel->setFixedHeight(58);
    m_ProgressBar1 = new QProgressBar(altPanel);
    m_ProgressBar1->setObjectName(u"ProgressBar1"_s);
    m_ProgressBar1->setValue(0);
    auto* altDuzen = new QVBoxLayout(altPanel);
    altDuzen->setContentsMargins(4, 4, 4, 4);
    altDuzen->addWidget(m_ProgressBar1);

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(m_sLabel1, 1);
    duzen->addWidget(m_bilgi);
    duzen->addWidget(altPanel);
}

std::unique_ptr<Tdosyaindir> Tdosyaindir::Yeni(QWidget* AOwner, int _y) {
    return std::unique_ptr<Tdosyaindir>(new Tdosyaindir(AOwner, _y));
}

Tdosyaindir::~Tdosyaindir() = default;

// The same path is deleted by Indir, written by Getir and launched by IndirmeBitti, so all three
// must agree on it.
QString Tdosyaindir::HedefDosya() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/TevranoSetup.exe"_s;
}

QUrl Tdosyaindir::IndirmeAdresi() {
    return yayin::YapimciYolu(u"exe/TevranoSetup.exe");
}

const std::vector<std::pair<std::string, std::string>>& Tdosyaindir::IstekBasliklari() {
    static const std::vector<std::pair<std::string, std::string>> basliklar{
        {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,image/apng,*/*;q=0.8"},
        {"Accept-Encoding", "gzip, deflate"},
        {"Accept-Language", "en-US,tr-TR;q=0.8,tr;q=0.6,en;q=0.4"},
        {"User-Agent", "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
                       "Chrome/60.0.3112.32 Safari/537.36"},
    };
    return basliklar;
}

// Example with a locale using '.' as the decimal separator: 1048576 of 2097152 bytes gives "Bilgi:
// %50.00  İndirilen: 1.00/2.00 Mb". AContentLength must be above zero; the only caller shown
// filters that out.
QString Tdosyaindir::IlerlemeMetni(qint64 AContentLength, qint64 AReadCount, const QLocale& yerel) {
    QLocale bicim = yerel;
    // Without this a locale could print 1536 MiB as "1,536.00", breaking the compact "read/total"
    // form.
    bicim.setNumberOptions(bicim.numberOptions() | QLocale::OmitGroupSeparator);
    const auto yaz = [&bicim](double deger) { return bicim.toString(deger, 'f', 2); };
    const double yuzde = static_cast<double>(AReadCount) / static_cast<double>(AContentLength) * 100.0;
    constexpr double mb = 1024.0 * 1024.0;
    return u"Bilgi: %"_s + yaz(yuzde) + u"  İndirilen: "_s + yaz(static_cast<double>(AReadCount) / mb) + u"/"_s +
           yaz(static_cast<double>(AContentLength) / mb) + u" Mb"_s;
}

// Every activation reaches FormActivate, for example after a message box closes; the m_basladi
// guard in Indir keeps it to a single download.
bool Tdosyaindir::event(QEvent* olay) {
    if (olay->type() == QEvent::WindowActivate)
        BitirebilirCalistir([this] { FormActivate(); });
    return QDialog::event(olay);
}

// Escape and other reject requests do nothing, so the dialog is not dismissed while the download
// runs.
void Tdosyaindir::reject() {}

void Tdosyaindir::FormActivate() {
    Indir();
}

void Tdosyaindir::Indir() {
    if (m_basladi)
        return;
    // Set before any work so a second activation returns at once, even if this attempt later
    // fails.
    m_basladi = true;
    const QString hedef = HedefDosya();
    QDir().mkpath(QFileInfo(hedef).path());
    // An earlier download is removed first; a new file appears at this path only through Getir's
    // commit.
    if (QFileInfo::exists(hedef))
        QFile::remove(hedef);
    // Shared by both lambdas so the result outlives Indir's frame and is still alive when the
    // completion half reads it.
    auto sonuc = std::make_shared<TIndirmeSonucu>();
    tasks::RunInBackground(
        this,
        [adres = IndirmeAdresi(), hedef, pencere = QPointer<Tdosyaindir>(this), sonuc] {
            Getir(adres, hedef, pencere, *sonuc);
        },
        [this, sonuc] { BitirebilirCalistir([this, sonuc] { IndirmeBitti(*sonuc); }); });
}

// The background half: the whole answer into memory, then, for a 200 answer, into the target file.
// Progress goes to the window through the event loop; `pencere` is only read there.
void Tdosyaindir::Getir(const QUrl& adres, const QString& hedef, const QPointer<Tdosyaindir>& pencere,
                        TIndirmeSonucu& sonuc) {
    const THttpAdres a = HttpAdresi(adres);
    httplib::Client istemci(a.kok);
    istemci.set_connection_timeout(kBaglanmaSuresi);
    istemci.set_read_timeout(kCevapSuresi);
    istemci.set_follow_location(true);
    httplib::Headers basliklar;
    for (const auto& [ad, deger] : IstekBasliklari())
        basliklar.emplace(ad, deger);
    // -1 means nothing reported yet, so the first callback always reports.
    qint64 bildirilen = -1;
    const auto ilerleme = [&pencere, &bildirilen](uint64_t okunan, uint64_t uzunluk) {
        const auto o = static_cast<qint64>(okunan);
        const auto u = static_cast<qint64>(uzunluk);
        // A report goes out when 64 KiB more have arrived, or when the last byte is in. Example
        // with 16 KiB chunks: it reports at 16384, skips 32768 to 65536, and reports again at
        // 81920.
        if (bildirilen >= 0 && o - bildirilen < kIlerlemeAdimi && o != u)
            return true;
        bildirilen = o;
        // Queued on the application object, so the lambda runs on the UI thread even after the
        // window is gone; the QPointer test then drops the report.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [pencere, u, o] {
                if (pencere)
                    pencere->NetHTTPClient1ReceiveData(u, o);
            },
            Qt::QueuedConnection);
        return true; // the download is never aborted from here
    };
    const httplib::Result cevap = istemci.Get(a.yol, basliklar, ilerleme);
    // No answer at all (connection, timeout, redirect failure): httplib's error text becomes hata
    // and aktarildi stays false.
    if (!cevap) {
        sonuc.hata = QString::fromStdString(httplib::to_string(cevap.error()));
        return;
    }
    sonuc.aktarildi = true;
    sonuc.durum = cevap->status;
    sonuc.neden = QString::fromStdString(cevap->reason);
    // Any other status leaves hata empty and writes nothing; IndirmeBitti reports it from durum
    // and neden.
    if (sonuc.durum != 200)
        return;
    // QSaveFile writes to a temporary file and renames it only on commit, so a failed or short
    // write never leaves a partial installer at hedef.
    QSaveFile dosya(hedef);
    if (!dosya.open(QIODevice::WriteOnly) ||
        dosya.write(cevap->body.data(), static_cast<qint64>(cevap->body.size())) !=
            static_cast<qint64>(cevap->body.size()) ||
        !dosya.commit()) {
        sonuc.hata = dosya.errorString();
        return;
    }
    // The execute bits for owner, group and others are added to whatever permissions the file
    // already has, so the installer can be started directly.
    QFile::setPermissions(hedef, QFile::permissions(hedef) | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                     QFileDevice::ExeOther);
}

void Tdosyaindir::NetHTTPClient1ReceiveData(qint64 AContentLength, qint64 AReadCount) {
    // A length of zero or less would divide by zero in IlerlemeMetni and give the bar no range, so
    // such reports are ignored.
    if (AContentLength <= 0)
        return;
    m_bilgi->setText(IlerlemeMetni(AContentLength, AReadCount));
    // A bar counts in int: lengths beyond that are shown in KiB.
    const int olcek = AContentLength > std::numeric_limits<int>::max() ? 1024 : 1;
    m_ProgressBar1->setMaximum(static_cast<int>(AContentLength / olcek));
    m_ProgressBar1->setValue(static_cast<int>(AReadCount / olcek));
}

// Every failure shows the error and then ends the process with exit code 0.
void Tdosyaindir::NetHTTPClient1RequestError(const QString& AError) {
    StandartMesajGoster(u"Hata Oluştu !\r\nHata: "_s + AError, mtError);
    sistem::SurecBitir(0);
}

void Tdosyaindir::IndirmeBitti(const TIndirmeSonucu& sonuc) {
    // A non-200 answer is checked first. Example: status 404 with reason "Not Found" gives "HTTP
    // 404 Not Found"; an empty reason is trimmed to "HTTP 404".
    if (sonuc.aktarildi && sonuc.durum != 200) {
        NetHTTPClient1RequestError(u"HTTP %1 %2"_s.arg(sonuc.durum).arg(sonuc.neden).trimmed());
        return;
    }
    if (!sonuc.hata.isEmpty()) {
        NetHTTPClient1RequestError(sonuc.hata);
        return;
    }
    // Reached only after a 200 answer whose body was fully written and committed.
    KurulumBaslat(HedefDosya());
}

// The installer is started unattended; whether it could be started is not reported.
void Tdosyaindir::KurulumBaslat(const QString& dosya) {
    const QStringList parametreler{u"/silent"_s};
    // A starter set through KurulumBaslaticisiniAyarla takes precedence; otherwise the installer
    // runs detached, so it survives this process ending.
    if (Baslatici())
        Baslatici()(dosya, parametreler);
    else
        QProcess::startDetached(dosya, parametreler);
    sistem::SurecBitir(0);
}
