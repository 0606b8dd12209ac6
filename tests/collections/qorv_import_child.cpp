// The bookmark window's import in a process of its own: started by
// collections/tst_importkilled, which kills it while it writes.
//
//   qorv_import_child <bookmark file> <favorites folder>
//
// The open dialog is answered with the bookmark file; the import runs through
// the window's "Importer des signets en favoris" button, then the process
// prints the count of shortcut files written and ends.
#include "collections/frmFavoris.h"
#include "platform/DialogResponder.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QPushButton>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    DialogResponder::install([file](const DialogCall &call) -> QVariant {
        return call.kind == QLatin1String("FileOpen") ? QVariant(file) : QVariant(int(vbOK));
    });
    frmFavoris dialog(nullptr, QString::fromLocal8Bit(argv[2]));
    dialog.Command1->click();
    QTextStream(stdout) << dialog.lastImport.shortcuts << Qt::endl;
    return 0;
}
