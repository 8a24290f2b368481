#pragma once

// The kinds, buttons and results of the message box, and what it is asked to show. Kept apart
// from the helpers so that the message window and its callers need nothing else.

#include <QString>

class QWidget;

// Kind of a message; it decides the window caption and the sound.
enum MesajTuru : int { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

// Button positions. A set of buttons is a bit set over these positions.
enum MesajTusu : int {
    mbYes = 0,
    mbNo = 1,
    mbOK = 2,
    mbCancel = 3,
    mbAbort = 4,
    mbRetry = 5,
    mbIgnore = 6,
    mbAll = 7,
    mbNoToAll = 8,
    mbYesToAll = 9,
    mbHelp = 10,
    mbClose = 11,
};
inline constexpr int MesajTusuSayisi = 12;

// Result codes of the buttons (Help has none: it does not close the window).
enum MesajSonucu : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrClose = 8,
    mrAll = 12,
    mrNoToAll = 13,
    mrYesToAll = 14,
};

// A set of message buttons. A single button converts to the set holding only it, so `mbOK` is
// the set "OK alone" (bits 4) where a set is expected.
class MesajTuslari {
public:
    constexpr MesajTuslari() = default;
    constexpr MesajTuslari(MesajTusu tus)
        : m_bitler(1u << tus) {}
    static constexpr MesajTuslari Bitlerden(unsigned bitler) {
        MesajTuslari tuslar;
        tuslar.m_bitler = bitler & TumBitler;
        return tuslar;
    }

    constexpr unsigned Bitler() const { return m_bitler; }
    constexpr bool Bos() const { return m_bitler == 0; }
    constexpr bool Iceriyor(int tus) const { return tus >= 0 && tus < MesajTusuSayisi && ((m_bitler >> tus) & 1u); }

    friend constexpr MesajTuslari operator|(MesajTuslari a, MesajTuslari b) {
        return Bitlerden(a.m_bitler | b.m_bitler);
    }
    friend constexpr bool operator==(MesajTuslari, MesajTuslari) = default;

private:
    static constexpr unsigned TumBitler = (1u << MesajTusuSayisi) - 1;
    unsigned m_bitler = 0;
};

// Without this, `mbYes | mbNo` would be the built-in integer or of the positions.
constexpr MesajTuslari operator|(MesajTusu a, MesajTusu b) {
    return MesajTuslari(a) | MesajTuslari(b);
}

inline constexpr MesajTuslari mbYesNo = mbYes | mbNo; // bits 3
inline constexpr MesajTuslari mbYesNoCancel = mbYes | mbNo | mbCancel;
inline constexpr MesajTuslari mbOKCancel = mbOK | mbCancel;
inline constexpr MesajTuslari mbAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;

// Everything a message box is asked to show.
struct MesajIstegi {
    QString metin;
    int tur = mtWarning;
    QString baslik; // window caption: from the kind, or the application title for a custom kind
    MesajTuslari tuslar;
    int odakliTus = mbOK;
    QWidget* sahip = nullptr; // window the box is centred over (the active window); may be null
};
