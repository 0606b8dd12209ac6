// The program's own memory with tabs: its start-up on an application folder
// (the profile chooser answered with the guest profile), then as many tabs in
// all as asked, the new ones opened on the home page, each up to its
// DocumentComplete. Prints "ready" then, and runs until its standard input closes.
#include "MemoryRuns.h"

#include "app/QorvApplication.h"
#include "browser/frmBrowser.h"
#include "platform/Translations.h"
#include "platform/WebBrowser.h"
#include "platform/WebEngineSetup.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    WebEngineSetup::prepareProcess();
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString appDir = QString::fromLocal8Bit(argv[1]);
    const int count = QString::fromLocal8Bit(argv[2]).toInt();
    bench::quitWhenInputCloses(app);
    Translations::installFrench(app);
    answerDialogsAsGuest();
    QorvApplication qorv(AppPaths{appDir});
    frmBrowser *w = qorv.mainWindow();
    if (!qorv.start())
        return 1;
    bench::waitFor(w, &frmBrowser::documentCompleted, "the home page");
    const QString home = appDir + QStringLiteral("/Html/Qorv.htm");
    for (int i = 1; i < count; ++i) {
        w->NewTab(home, 2);
        bench::waitFor(w->ActiveBrowser(), &WebBrowser::DocumentComplete, "a new tab's page");
    }
    QTextStream(stdout) << "ready" << Qt::endl;
    return app.exec();
}
