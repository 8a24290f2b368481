#include "client/content/acilisreklamu.h"

#include "client/content/duyurular.h"
#include "client/remote/baglanti.h"
#include "client/remote/mobilstokunit.h"
#include "client/remote/proxim.h"
#include "platform/datasnap/connection.h"
#include "platform/tasks/gorev.h"
#include "platform/widgets/mesgulgostergesi.h"
#include "platform/widgets/pencerekiti.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>
#include <functional>

using namespace Qt::StringLiterals;

// The picture box `cxImage1`: the picture fitted into the box and centred, enlarged by its zoom
// slider; read-only, with a hand cursor. A click on the picture area runs `tiklandi`.
class TReklamResmi final : public QWidget {
public:
    explicit TReklamResmi(QWidget* sahip)
        : QWidget(sahip) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        m_yakinlik = kit::Adli(new QSlider(Qt::Horizontal, this), u"cxImage1yakinlik"_s);
        m_yakinlik->setRange(100, 400);
        m_yakinlik->setFocusPolicy(Qt::NoFocus);
        m_yakinlik->setCursor(Qt::ArrowCursor);
        connect(m_yakinlik, &QSlider::valueChanged, this, qOverload<>(&QWidget::update));
    }

    void SetResim(const QImage& resim) {
        m_resim = resim;
        update();
    }
    const QImage& Resim() const { return m_resim; }
    std::function<void()> tiklandi;

protected:
    void resizeEvent(QResizeEvent*) override {
        const int boy = m_yakinlik->sizeHint().height();
        m_yakinlik->setGeometry(width() - 160, height() - boy - 2, 150, boy);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter ressam(this);
        ressam.fillRect(rect(), palette().base());
        if (m_resim.isNull())
            return;
        const QRect alan = rect();
        QSize boyut = m_resim.size().scaled(alan.size(), Qt::KeepAspectRatio);
        boyut *= m_yakinlik->value() / 100.0;
        const QRect hedef(alan.center().x() - boyut.width() / 2, alan.center().y() - boyut.height() / 2, boyut.width(),
                          boyut.height());
        ressam.setRenderHint(QPainter::SmoothPixmapTransform);
        ressam.drawImage(hedef, m_resim);
    }

    void mouseReleaseEvent(QMouseEvent* olay) override {
        if (olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint()) && tiklandi)
            tiklandi();
    }

private:
    QImage m_resim;
    QSlider* m_yakinlik = nullptr;
};

Tacilisreklam::Tacilisreklam(QWidget* sahip, const datasnap::TSQLConnection& baglanti)
    : QDialog(sahip)
    , con(baglanti.CloneConnection()) {
    setObjectName(u"acilisreklam"_s);
    Kur();
    sirasi = 1;
    REsimGoster(sirasi);
}

Tacilisreklam::~Tacilisreklam() = default;

void Tacilisreklam::Kur() {
    setWindowTitle(QString());
    setFixedSize(606, 480);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(3, 10, 3, 0);
    duzen->setSpacing(10);

    Label1 = kit::Etiket(this, u"Label1"_s);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(kit::YaziTipi(u"Tahoma"_s, 15, true));
    duzen->addWidget(Label1);

    cxImage1 = kit::Adli(new TReklamResmi(this), u"cxImage1"_s);
    cxImage1->setFixedSize(600, 400);
    cxImage1->tiklandi = [this] { cxImage1Click(); };
    duzen->addWidget(cxImage1, 0, Qt::AlignHCenter);

    auto* cubuk = new QWidget(this);
    cubuk->setFixedHeight(41);
    auto* alt = new QHBoxLayout(cubuk);
    alt->setContentsMargins(0, 3, 0, 3);
    alt->setSpacing(4);
    const auto dugme = [&](const QString& ad, const QString& baslik, QStyle::StandardPixmap simge, int genislik) {
        QPushButton* d = kit::Dugme(cubuk, ad, baslik, alt);
        d->setIcon(style()->standardIcon(simge));
        d->setFixedSize(genislik, 35);
        d->setFocusPolicy(Qt::NoFocus);
        d->setAutoDefault(false);
        return d;
    };
    Button1 = dugme(u"Button1"_s, {}, QStyle::SP_ArrowLeft, 49);
    Button2 = dugme(u"Button2"_s, {}, QStyle::SP_ArrowRight, 49);
    gifstokara = kit::Adli(new widgets::TMesgulGostergesi(cubuk), u"gifstokara"_s);
    gifstokara->setFixedSize(35, 35);
    gifstokara->hide();
    alt->addWidget(gifstokara);
    Label2 = kit::Etiket(cubuk, u"Label2"_s);
    Label2->setAlignment(Qt::AlignCenter);
    alt->addWidget(Label2, 1);
    Button1xxx = dugme(u"Button1xxx"_s, u"Kapat"_s, QStyle::SP_DialogCloseButton, 131);
    duzen->addWidget(cubuk);

    connect(Button1, &QPushButton::clicked, this, &Tacilisreklam::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tacilisreklam::Button2Click);
    connect(Button1xxx, &QPushButton::clicked, this, &Tacilisreklam::Button1xxxClick);
    setFocusPolicy(Qt::StrongFocus);
}

QImage Tacilisreklam::Resim() const {
    return cxImage1->Resim();
}

// The fetch belongs to the window: its answer reaches the window only while the window exists,
// and it works on a copy of the window's connection, which it keeps alive itself.
void Tacilisreklam::REsimGoster(int i) {
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    gifstokara->show();
    m_getiriliyor = true;
    auto istek = std::make_shared<TReklamIstegi>();
    istek->baglanti = con;
    istek->sira = i;
    tasks::RunInBackground(
        this, [istek] { ReklamAl(*istek); }, [this, istek] { ReklamGeldi(*istek); });
}

void Tacilisreklam::ReklamAl(TReklamIstegi& istek) {
    ArkaPlandaCagir(*istek.baglanti, true, [&istek](TServerMethods1Client& proxy) {
        istek.adet = proxy.AcilisReklamAdet();
        // The answer belongs to the proxy: read it before the proxy goes.
        const TAcilisEkran* ekran = proxy.AcilisREklamVer(istek.sira - 1);
        if (!ekran)
            return;
        istek.baslik = ekran->Baslik();
        istek.arama = ekran->Arama();
        istek.resim = DuyuruResmi(ekran->Resim());
        istek.alindi = true;
    });
}

// The announcement replaces the last one whole: title, picture and target. A picture that does
// not load leaves the box empty, and an announcement that did not arrive leaves nothing of the
// last one behind, so a click never leads to another announcement's target.
void Tacilisreklam::ReklamGeldi(const TReklamIstegi& istek) {
    if (istek.adet)
        adet = *istek.adet;
    Label1->setText(istek.alindi ? istek.baslik : QString());
    cxImage1->SetResim(istek.alindi ? istek.resim : QImage());
    arama = istek.alindi ? istek.arama : QString();
    KonumYaz();
    Button1->setEnabled(true);
    Button2->setEnabled(true);
    gifstokara->hide();
    m_getiriliyor = false;
}

void Tacilisreklam::KonumYaz() {
    Label2->setText(u"%1 / %2"_s.arg(sirasi).arg(adet));
}

void Tacilisreklam::Button1Click() {
    if (sirasi == 1)
        return;
    --sirasi;
    REsimGoster(sirasi);
    KonumYaz();
}

void Tacilisreklam::Button2Click() {
    if (sirasi == adet)
        return;
    ++sirasi;
    REsimGoster(sirasi);
    KonumYaz();
}

void Tacilisreklam::Button1xxxClick() {
    reject();
}

void Tacilisreklam::cxImage1Click() {
    if (arama.trimmed().isEmpty())
        reject();
    else
        accept();
}

// The window sees every key before its controls: the arrows page while no page is being fetched,
// a modifier alone does nothing, and any other key closes the window.
bool Tacilisreklam::FormKeyDown(int tus) {
    switch (tus) {
    case Qt::Key_Left:
        if (Button1->isEnabled())
            Button1Click();
        return true;
    case Qt::Key_Right:
        if (Button2->isEnabled())
            Button2Click();
        return true;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return false;
    default:
        reject();
        return true;
    }
}

bool Tacilisreklam::event(QEvent* olay) {
    if (olay->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent*>(olay)->key()))
        return true;
    return QDialog::event(olay);
}
