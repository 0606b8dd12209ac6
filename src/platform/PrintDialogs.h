#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;
class QWidget;

// The printer dialogs and the save-file dialog of the page commands. While a
// DialogResponder is installed none of them shows; the responder is asked
// instead, with the kind "Print", "PageSetup", "PrintPreview" or "FileSave".
// For the printer dialogs it answers vbOK (or true) to accept.
class PrintDialogs {
public:
    // The print dialog on `printer`; true when the user chose to print.
    static bool print(QPrinter &printer, QWidget *parent);
    // The page setup dialog on `printer`; true when the user accepted it.
    static bool pageSetup(QPrinter &printer, QWidget *parent);
    // The print preview of `printer`: `paint` draws the document into the
    // printer it is given, for the preview and when the user prints from it.
    // An accepting responder stands for printing from the preview: `paint`
    // runs once on `printer`.
    static void printPreview(QPrinter &printer, QWidget *parent, const std::function<void(QPrinter *)> &paint);

    struct SaveChoice {
        QString path;        // "" when the user cancelled
        int filterIndex = 0; // which of the filters was selected
    };
    // A save-file dialog. The call carries the suggested file in defaultText and
    // the filters, separated by ";;", in text. The responder answers the path,
    // or a list holding the path and the filter's index.
    static SaveChoice saveFile(QWidget *parent, const QString &title, const QString &suggested,
                               const QStringList &filters);
};
