#pragma once

// A tab bar that lays its tabs out on as many rows as the width needs, each tab at its own size,
// instead of one row with scroll arrows: every tab stays in sight on a narrow or scaled screen.
// Used as the bar of a QTabWidget (setTabBar); the tab widget gives it its whole width.

#include <QTabBar>
#include <QTabWidget>
#include <vector>

namespace widgets {

class TSatirliSekmeCubugu final : public QTabBar {
    Q_OBJECT
public:
    explicit TSatirliSekmeCubugu(QWidget* sahip = nullptr);
    ~TSatirliSekmeCubugu() override;
    Q_DISABLE_COPY_MOVE(TSatirliSekmeCubugu)

    // Where tab `indeks` is drawn (empty for a hidden tab), and how many rows there are.
    QRect SekmeDikdortgeni(int indeks) const;
    int SatirSayisi() const;
    QSize SekmeBoyu(int indeks) const { return tabSizeHint(indeks); } // a tab's own size
    int SekmeBul(const QPoint& nokta) const; // -1 for none

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* olay) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseMoveEvent(QMouseEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;
    void tabLayoutChange() override;

private:
    struct TYerlesim {
        std::vector<QRect> dikdortgenler; // one per tab; empty for hidden tabs
        int satirSayisi = 0;
        int yukseklik = 0;
    };
    TYerlesim Yerlestir(int genislik) const;
    int KullanilabilirGenislik() const;
};

// A tab widget whose bar is a TSatirliSekmeCubugu.
class TSatirliSekmeler final : public QTabWidget {
    Q_OBJECT
public:
    explicit TSatirliSekmeler(QWidget* sahip = nullptr);
    ~TSatirliSekmeler() override;
    Q_DISABLE_COPY_MOVE(TSatirliSekmeler)

    TSatirliSekmeCubugu* Cubuk() const { return m_cubuk; }

private:
    TSatirliSekmeCubugu* m_cubuk;
};

} // namespace widgets
