#include "platform/widgets/satirlisekmecubugu.h"

#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <algorithm>

namespace widgets {

TSatirliSekmeCubugu::TSatirliSekmeCubugu(QWidget* sahip)
    : QTabBar(sahip) {
    setUsesScrollButtons(false);
    setExpanding(false);
    setElideMode(Qt::ElideNone);
    setDrawBase(false);
}

TSatirliSekmeCubugu::~TSatirliSekmeCubugu() = default;

// The width the tab widget can give: its own, since the bar spans it.
int TSatirliSekmeCubugu::KullanilabilirGenislik() const {
    const QWidget* sahip = parentWidget();
    return std::max(1, sahip ? sahip->width() : width());
}

// Tabs left to right at their own size; a tab that does not fit starts the next row. Every row
// has the height of the tallest tab.
TSatirliSekmeCubugu::TYerlesim TSatirliSekmeCubugu::Yerlestir(int genislik) const {
    TYerlesim yerlesim;
    yerlesim.dikdortgenler.resize(static_cast<size_t>(count()));
    int satirYuksekligi = 0;
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i))
            satirYuksekligi = std::max(satirYuksekligi, tabSizeHint(i).height());
    int x = 0;
    int satir = 0;
    bool bos = true;
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        const int w = std::min(tabSizeHint(i).width(), genislik);
        if (!bos && x + w > genislik) {
            ++satir;
            x = 0;
        }
        yerlesim.dikdortgenler[static_cast<size_t>(i)] = QRect(x, satir * satirYuksekligi, w, satirYuksekligi);
        x += w;
        bos = false;
    }
    yerlesim.satirSayisi = bos ? 0 : satir + 1;
    yerlesim.yukseklik = yerlesim.satirSayisi * satirYuksekligi;
    return yerlesim;
}

QRect TSatirliSekmeCubugu::SekmeDikdortgeni(int indeks) const {
    if (indeks < 0 || indeks >= count())
        return {};
    return Yerlestir(width()).dikdortgenler[static_cast<size_t>(indeks)];
}

int TSatirliSekmeCubugu::SatirSayisi() const {
    return Yerlestir(width()).satirSayisi;
}

int TSatirliSekmeCubugu::SekmeBul(const QPoint& nokta) const {
    const TYerlesim yerlesim = Yerlestir(width());
    for (int i = 0; i < count(); ++i)
        if (yerlesim.dikdortgenler[static_cast<size_t>(i)].contains(nokta))
            return i;
    return -1;
}

QSize TSatirliSekmeCubugu::sizeHint() const {
    const int genislik = KullanilabilirGenislik();
    return {genislik, Yerlestir(genislik).yukseklik};
}

QSize TSatirliSekmeCubugu::minimumSizeHint() const {
    int enGenis = 0;
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i))
            enGenis = std::max(enGenis, tabSizeHint(i).width());
    return {enGenis, Yerlestir(KullanilabilirGenislik()).yukseklik};
}

void TSatirliSekmeCubugu::paintEvent(QPaintEvent*) {
    QStylePainter ressam(this);
    const TYerlesim yerlesim = Yerlestir(width());
    const auto ciz = [&](int i) {
        QStyleOptionTab secenek;
        initStyleOption(&secenek, i);
        secenek.rect = yerlesim.dikdortgenler[static_cast<size_t>(i)];
        secenek.position = QStyleOptionTab::Middle;
        secenek.selectedPosition = QStyleOptionTab::NotAdjacent;
        ressam.drawControl(QStyle::CE_TabBarTab, secenek);
    };
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i) && i != currentIndex())
            ciz(i);
    if (currentIndex() >= 0 && isTabVisible(currentIndex()))
        ciz(currentIndex()); // the current tab on top of its neighbours
}

void TSatirliSekmeCubugu::mousePressEvent(QMouseEvent* olay) {
    if (olay->button() != Qt::LeftButton) {
        olay->ignore();
        return;
    }
    const int indeks = SekmeBul(olay->position().toPoint());
    if (indeks >= 0 && isTabEnabled(indeks))
        setCurrentIndex(indeks);
    olay->accept();
}

// No dragging or hover tracking of the one-row bar: its tab positions are not these.
void TSatirliSekmeCubugu::mouseMoveEvent(QMouseEvent* olay) {
    olay->accept();
}

void TSatirliSekmeCubugu::mouseReleaseEvent(QMouseEvent* olay) {
    olay->accept();
}

// A new width may need another number of rows: the tab widget lays itself out again.
void TSatirliSekmeCubugu::resizeEvent(QResizeEvent* olay) {
    QTabBar::resizeEvent(olay);
    updateGeometry();
}

void TSatirliSekmeCubugu::tabLayoutChange() {
    QTabBar::tabLayoutChange();
    updateGeometry();
    update();
}

TSatirliSekmeler::TSatirliSekmeler(QWidget* sahip)
    : QTabWidget(sahip)
    , m_cubuk(new TSatirliSekmeCubugu(this)) {
    setTabBar(m_cubuk);
}

TSatirliSekmeler::~TSatirliSekmeler() = default;

} // namespace widgets
