// The program's entry point: prepares the web engine, loads Qt's French texts and starts the program.
#include "app/QorvApplication.h"
#include "platform/Translations.h"
#include "platform/WebEngineSetup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    WebEngineSetup::prepareProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Qorv"));
    Translations::installFrench(app);

    return QorvApplication::run(AppPaths{QCoreApplication::applicationDirPath()});
}
