/*
 * Routes every event through a notify override that catches a DataSnap or standard exception
 * escaping a handler and shows its message in an error box. Also supplies the program icon.
 */
#include "client/app/uygulama.h"

#include "assets/varliklar.h"
#include "client/remote/utils.h"
#include "platform/datasnap/dsexception.h"

TUygulama::TUygulama(int& argc, char** argv)
    : QApplication(argc, argv) {}

TUygulama::~TUygulama() = default;

bool TUygulama::notify(QObject* alici, QEvent* olay) {
    try {
        return QApplication::notify(alici, olay);
    } catch (const datasnap::TDSException& hata) {
        VarsayilanHataGoster(hata.Message());
    } catch (const std::exception& hata) {
        VarsayilanHataGoster(QString::fromUtf8(hata.what()));
    }
    // After an error box, the event is reported as not handled, and the message loop continues.
    return false;
}

void VarsayilanHataGoster(const QString& mesaj) {
    MesajGoster(mesaj, mtError, mbOK, mbOK);
}

QIcon ProgramSimgesi() {
    return QIcon::fromTheme(QStringLiteral("tevrano-b2b"), QIcon(varlik::Yol(u"uygulama.svg")));
}
