#pragma once

// The application object of the program. An exception that an event handler does not catch
// reaches the default error display here: its message in an error box, and the program goes on.

#include <QApplication>
#include <QIcon>

class TUygulama final : public QApplication {
    Q_OBJECT
public:
    TUygulama(int& argc, char** argv);
    ~TUygulama() override;
    Q_DISABLE_COPY_MOVE(TUygulama)

    bool notify(QObject* alici, QEvent* olay) override;
};

// Shows the message of an exception that nobody caught.
void VarsayilanHataGoster(const QString& mesaj);

// The program's icon: the desktop's icon theme's picture under the name of the desktop entry
// (tevrano-b2b), so the window and the task bar show what the menu shows; the built-in picture
// when no theme has one (a build run from its folder).
QIcon ProgramSimgesi();
