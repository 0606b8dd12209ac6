// The program's own start-up on an application folder, the profile chooser
// answered with the guest profile. Prints "ready" when the first page of
// browser 0 is complete, then quits.
#include "app/QorvApplication.h"
#include "browser/frmBrowser.h"
#include "platform/DialogResponder.h"
#include "platform/MsgBox.h"
#include "platform/Translations.h"
#include "platform/WebBrowser.h"
#include "platform/WebEngineSetup.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    WebEngineSetup::prepareProcess();
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    Translations::installFrench(app);
    DialogResponder::install([](const DialogCall &call) -> QVariant {
        return call.kind == QLatin1String("Splash") ? QVariant(QStringLiteral("invit\u00e9")) : QVariant(int(vbOK));
    });
    QorvApplication qorv(AppPaths{QString::fromLocal8Bit(argv[1])});
    bool done = false;
    // The first page's events arrive through the event loop, after the load step.
    if (!qorv.start())
        return 1;
    QObject::connect(qorv.mainWindow(), &frmBrowser::documentCompleted, &app, [&](int index) {
        if (index == 0 && !done) {
            done = true;
            QTextStream(stdout) << "ready" << Qt::endl;
            app.quit();
        }
    });
    return app.exec();
}
