#pragma once

// What the main window hands each of its tab pages when it creates them: the connection and the
// session record it owns for the whole run, and the writers of the page's own tab caption. A page
// reaches the server and the caption only through these, never through the main window itself.

#include <QString>
#include <functional>

class TSonucBilgisi;
namespace datasnap {
class TSQLConnection;
}

struct TSayfaOrtami {
    datasnap::TSQLConnection* bagc = nullptr;
    TSonucBilgisi* sbilgi = nullptr;
    std::function<void(int adet)> sayiYaz; // "N=<name>" on the page's tab
    std::function<void()> basligiGeriAl;   // the tab's design-time caption
    std::function<void()> oneGetir;        // makes the page the current tab
};
