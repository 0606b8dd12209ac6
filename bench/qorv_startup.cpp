// The program's own start-up, as main() runs it (QorvApplication::run), on an
// application folder, the profile chooser answered with the guest profile. Prints "ready" when the first page of
// browser 0 is complete; then, given a number of milliseconds, goes on that
// long and prints "stall <ms>": the longest time its main thread stayed away
// from the event loop, from before the program was built until then. Quits.
#include "BenchSupport.h"

#include "app/QorvApplication.h"
#include "browser/frmBrowser.h"
#include "platform/Translations.h"
#include "platform/WebEngineSetup.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    WebEngineSetup::prepareProcess();
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const int after = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : -1;
    bench::StallWatch stalls;
    Translations::installFrench(app);
    answerDialogsAsGuest();
    bool started = false;
    bool done = false;
    // The first page's events arrive through the event loop, after the load step.
    const int status = QorvApplication::run(AppPaths{QString::fromLocal8Bit(argv[1])}, [&](QorvApplication &qorv) {
        started = true;
        QObject::connect(qorv.mainWindow(), &frmBrowser::documentCompleted, &app, [&](int index) {
            if (index != 0 || done)
                return;
            done = true;
            bench::reportReady(app, stalls, after);
        });
    });
    return started ? status : 1;
}
