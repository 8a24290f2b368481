#pragma once

// A page of a tab control that learns when its tab is shown and hidden. The main window's page
// control reports every change of the current tab through SekmeleriIzle, so a page reacts in one
// place (a list loads when shown; an embedded window is dropped when hidden).

#include <QPointer>
#include <QWidget>

class QTabWidget;

namespace widgets {

class TMesgulGostergesi;

class TSekmeSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit TSekmeSayfasi(QWidget* sahip = nullptr);
    ~TSekmeSayfasi() override;
    Q_DISABLE_COPY_MOVE(TSekmeSayfasi)

    bool Gosteriliyor() const { return m_gosteriliyor; }

    // The page's busy indicator (placed by the main window, shown while the page loads); may be null.
    TMesgulGostergesi* Gosterge() const { return m_gosterge; }
    void SetGosterge(TMesgulGostergesi* gosterge) { m_gosterge = gosterge; }

    // Called by the watcher of the tab control; emits Gosterildi / Gizlendi on a change.
    void SetGosteriliyor(bool gosteriliyor);

signals:
    void Gosterildi();
    void Gizlendi();

private:
    bool m_gosteriliyor = false;
    TMesgulGostergesi* m_gosterge = nullptr; // lives in the same window as the page
};

// Tells the pages of `sekmeler` when they are shown or hidden: the page left first, then the
// page that became current. The page current when it is called is shown at once.
void SekmeleriIzle(QTabWidget* sekmeler);

} // namespace widgets
