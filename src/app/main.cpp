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

    QorvApplication qorv(AppPaths{QCoreApplication::applicationDirPath()});
    if (!qorv.start())
        return 0;
    return qorv.exec();
}
