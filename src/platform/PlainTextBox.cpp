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
