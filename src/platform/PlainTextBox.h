#pragma once

#include <QPlainTextEdit>

class QMimeData;

// A multi-line box of plain text, whose paste and drop pass over data that no
// text box can take in (canInsert).
class PlainTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PlainTextBox(QWidget *parent = nullptr);

    // Whether a text box of the toolkit may be given `source` to insert. Qt 6.4's
    // text controls read the first format of the data without looking whether it
    // has one, and crash on data without any format: what the clipboard holds
    // under X11 once a program (this one included) emptied it. Such data holds
    // nothing to paste.
    static bool canInsert(const QMimeData *source);

protected:
    void insertFromMimeData(const QMimeData *source) override;
};
