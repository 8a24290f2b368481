#pragma once

// Typing any text into a widget as key presses. QTest::keyClicks takes Latin-1 only, so Turkish
// letters (ş, ğ, ı, İ) are sent here one key event each, with the letter as the event's text.

#include <QString>
#include <QTest>
#include <QWidget>

inline void Yazdir(QWidget* alan, const QString& metin) {
    for (const QChar harf : metin)
        QTest::sendKeyEvent(QTest::Click, alan, Qt::Key_unknown, QString(harf), Qt::NoModifier);
}
