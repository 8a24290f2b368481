#pragma once

// The one way windows are built by hand: fonts by pixel size, named controls, labelled fields and
// pictures. Every window of the program uses these, so a control always carries the object name
// that tests and style sheets look it up by.

#include <QFont>
#include <QSize>
#include <QString>

class QGridLayout;
class QLabel;
class QLayout;
class QPushButton;
class QWidget;

namespace kit {

// A font of `aile` at `piksel` pixels, bold or not.
QFont YaziTipi(const QString& aile, int piksel, bool kalin);

// `nesne` with the object name `ad`.
template <class T> T* Adli(T* nesne, const QString& ad) {
    nesne->setObjectName(ad);
    return nesne;
}

// A push button with its object name and caption; when `duzen` is given it is added to it.
QPushButton* Dugme(QWidget* sahip, const QString& ad, const QString& baslik, QLayout* duzen = nullptr);

// A label with its object name and text.
QLabel* Etiket(QWidget* sahip, const QString& ad, const QString& yazi = {});

// A caption in column 0 and `alan` in column 1 of row `satir`; returns the caption.
QLabel* EtiketliAlan(QGridLayout* duzen, int satir, const QString& baslik, QWidget* alan);

// A fixed-size picture of `yol` (any image or icon file), centred.
QLabel* Resim(QWidget* sahip, const QString& yol, QSize boyut);

} // namespace kit
