// A multi-line plain text box whose paste and drop skip data no text box can take in.
#include "platform/PlainTextBox.h"

#include <QMimeData>

PlainTextBox::PlainTextBox(QWidget *parent) : QPlainTextEdit(parent) {}

bool PlainTextBox::canInsert(const QMimeData *source)
{
    return source && !source->formats().isEmpty();
}

void PlainTextBox::insertFromMimeData(const QMimeData *source)
{
    if (canInsert(source))
        QPlainTextEdit::insertFromMimeData(source);
}
