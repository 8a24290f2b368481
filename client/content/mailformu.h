#pragma once

// "Mail Gönder": a free-text mail to the distributor (title and message), which the server stores
// and forwards together with the firm's data. The send runs in the background on a connection
// copy of its own; while it runs the window cannot be closed in any way (its buttons, the title
// bar, Escape), so its outcome is always shown. The send owns everything it works with, so even
// a window destroyed by its owner leaves it nothing to touch.

#include <QDialog>
#include <QStringList>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TSonucBilgisi;
namespace datasnap {
class TSQLConnection;
}

class Tmailform final : public QDialog {
    Q_OBJECT
public:
    // Works on copies of the connection `_c` and the session record `_b`.
    Tmailform(QWidget* sahip, const datasnap::TSQLConnection& _c, const TSonucBilgisi& _b);
    ~Tmailform() override;
    Q_DISABLE_COPY_MOVE(Tmailform)

    // Creates the window owned by `sahip`, shows it modally and frees it.
    static void Ac(QWidget* sahip, const datasnap::TSQLConnection& _c, const TSonucBilgisi& _b);

    bool Gonderiliyor() const { return m_gonderiliyor; }

    // The lines of the message box: the text split at line breaks; a break at the very end
    // starts no further line, and an empty text has none.
    static QStringList Satirlar(const QString& metin);
    // Lines as one comma-separated text: a line holding a blank, a control character, a double
    // quote or a comma in double quotes (its quotes doubled), the others as they are; a single
    // empty line gives "".
    static QString VirgulluMetin(const QStringList& satirlar);

    // Closing is refused while a send runs.
    void done(int sonuc) override;

signals:
    void gonderimBitti(); // a send has ended and its message has been shown

private:
    struct TGonderim;
    static void MailYolla(TGonderim& g);
    bool MailDenetle();
    void Button2Click();
    void Button1Click();
    void MailYollandi(const TGonderim& g);

    std::unique_ptr<datasnap::TSQLConnection> con;
    std::unique_ptr<TSonucBilgisi> Bilgim;
    bool m_gonderiliyor = false;

    QLineEdit* baslik = nullptr;
    QPlainTextEdit* konu = nullptr;
    QPushButton* Button2 = nullptr; // "Gönder"
    QPushButton* Button1 = nullptr; // "Kapat"
};
