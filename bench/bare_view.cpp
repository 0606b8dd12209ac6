// The physical limit of start-up: a bare web view loading one local page.
// Prints "ready" once the page has loaded; then, given a number of
// milliseconds, goes on that long and prints "stall <ms>": the longest time
// its main thread stayed away from the event loop. Quits.
#include "BenchSupport.h"

#include "platform/WebEngineSetup.h"

#include <QApplication>
#include <QTextStream>
#include <QWebEngineView>

int main(int argc, char *argv[])
{
    WebEngineSetup::prepareProcess();
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const int after = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : -1;
    bench::StallWatch stalls;
    QWebEngineView view;
    bool done = false;
    QObject::connect(&view, &QWebEngineView::loadFinished, &app, [&] {
        if (done)
            return;
        done = true;
        bench::reportReady(app, stalls, after);
    });
    view.load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    view.showMaximized();
    return app.exec();
}
