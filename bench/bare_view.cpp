// The physical limit of start-up: a bare web view loading one local page.
// Prints "ready" once the page has loaded, then quits.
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
    QWebEngineView view;
    QObject::connect(&view, &QWebEngineView::loadFinished, &app, [&app] {
        QTextStream(stdout) << "ready" << Qt::endl;
        app.quit();
    });
    view.load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    view.showMaximized();
    return app.exec();
}
