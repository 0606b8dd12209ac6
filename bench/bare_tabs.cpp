// The physical limit of the memory of tabs: a bare program that opens its tabs
// one after the other, as a tabbed browser does, each a web view on the same
// local page: the newest is shown, the ones before it are hidden (a hidden
// view tells the engine its page is hidden). Prints "ready" once the last page
// has loaded, then runs until its standard input closes.
#include "MemoryRuns.h"

#include "platform/WebEngineSetup.h"

#include <QApplication>
#include <QTextStream>
#include <QWebEngineView>

int main(int argc, char *argv[])
{
    WebEngineSetup::prepareProcess();
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QUrl page = QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1]));
    const int count = QString::fromLocal8Bit(argv[2]).toInt();
    bench::quitWhenInputCloses(app);
    QWidget window;
    window.showMaximized();
    QWebEngineView *front = nullptr;
    std::function<void()> open = [&] {
        if (front)
            front->hide();
        front = new QWebEngineView(&window);
        front->setGeometry(window.rect());
        front->show();
        QObject::connect(front, &QWebEngineView::loadFinished, &app, [&] {
            if (window.findChildren<QWebEngineView *>().size() < count)
                QTimer::singleShot(0, &app, open);
            else
                QTextStream(stdout) << "ready" << Qt::endl;
        }, Qt::SingleShotConnection);
        front->load(page);
    };
    open();
    return app.exec();
}
