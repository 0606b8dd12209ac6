// The whole program on an application folder, used as a user would and then
// ended: started by app/tst_quit as a child process, so that the test sees how
// the process itself ends.
//
//   qorv_quit_child <application folder> <"Quitter" | "close box"> <address>...
//
// The profile chooser is answered with the guest profile, every question with
// Yes, every other box with OK; each box shown is printed as "MsgBox|title|text".
// Once the start page is complete it visits the addresses one after the other,
// then chooses "Fichier/Quitter" or closes the main window.
#include "app/QorvApplication.h"
#include "browser/frmBrowser.h"
#include "platform/DialogResponder.h"
#include "platform/MsgBox.h"
#include "platform/Translations.h"
#include "platform/WebBrowser.h"
#include "platform/WebEngineSetup.h"

#include <QAction>
#include <QApplication>
#include <QTextStream>
#include <QTimer>

int main(int argc, char *argv[])
{
    WebEngineSetup::prepareProcess();
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    Translations::installFrench(app);
    DialogResponder::install([](const DialogCall &call) -> QVariant {
        if (call.kind == QLatin1String("Splash"))
            return QStringLiteral("invit\u00e9");
        QTextStream(stdout) << call.kind << '|' << call.title << '|' << call.text << Qt::endl;
        return call.style & vbYesNo ? int(vbYes) : int(vbOK);
    });
    const QString mode = QString::fromLocal8Bit(argv[2]);
    QStringList addresses;
    for (int i = 3; i < argc; ++i)
        addresses << QString::fromLocal8Bit(argv[i]);

    // Started as the program's own main() starts it, a step per turn of the event loop.
    const int status = QorvApplication::run(AppPaths{QString::fromLocal8Bit(argv[1])}, [&](QorvApplication &qorv) {
        frmBrowser *w = qorv.mainWindow();
        QObject::connect(w, &frmBrowser::documentCompleted, w, [&addresses, &mode, w](int index) {
            if (index != 0)
                return;
            if (!addresses.isEmpty()) {
                const QString next = addresses.takeFirst();
                QTimer::singleShot(0, w, [w, next] { w->browser(0)->Navigate(next); });
                return;
            }
            QTimer::singleShot(0, w, [w, mode] {
                if (mode == QLatin1String("Quitter")) {
                    if (QAction *exit = w->findChild<QAction *>(QStringLiteral("mnu_Exit")))
                        exit->trigger();
                } else {
                    w->close();
                }
            });
        });
    });
    QTextStream(stdout) << "ended" << Qt::endl;
    return status;
}
