#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

// The one open and save dialog of the main window. It keeps every property it
// was given (file name, title, start folder, filter, flags) from one use to
// the next, for as long as its owner lives.
//
// While a DialogResponder is installed no dialog shows: the responder is asked
// with the kind "FileOpen" or "FileSave". The call carries the title, the Qt
// filters joined by ";;" as text, the flags as style and the path the dialog
// starts on as defaultText; the answer is the chosen path (an invalid or empty
// answer: cancelled).
class CommonDialog : public QObject {
    Q_OBJECT
public:
    // The open-file flags the program uses.
    enum Flag : int {
        OFN_PATHMUSTEXIST = 0x800,
        OFN_FILEMUSTEXIST = 0x1000,
        OFN_DONTADDTORECENT = 0x2000000,
    };

    explicit CommonDialog(QObject *parent = nullptr);

    QString FileName;
    QString DialogTitle;
    QString InitDir;
    QString Filter;      // "description|patterns|description|patterns..."
    int Flags = 0;
    bool CancelError = false;

    // Each returns true when the user chose a file and false when the dialog
    // was cancelled; FileName then keeps its value.
    bool ShowOpen(QWidget *parent = nullptr);
    bool ShowSave(QWidget *parent = nullptr);

    // The filter as Qt's dialog takes it: each description followed by its
    // patterns in parentheses ("*.*" becomes "*", which also matches names
    // without an extension). The dialog hides the appended patterns, so the
    // user sees the descriptions as they are written.
    static QStringList qtFilters(const QString &vbFilter);
    // Where the dialog starts: the folder of FileName when it names one that
    // exists, otherwise InitDir; with FileName's own name when it has one.
    QString startPath() const;
    // Puts the properties into a dialog (used by ShowOpen and ShowSave).
    void prepare(QFileDialog &dialog, bool save) const;

private:
    bool showFile(QWidget *parent, bool save);
};
