#pragma once

#include "platform/RichText.h"

#include <QByteArray>
#include <QVector>

// Writes paragraphs as an RTF document that word processors read: a font table,
// a colour table, one "\pard" per paragraph with its alignment and indents,
// bullets in both the old ("\pn") and the list-table-free form word processors
// accept, and every run in a group of its own; every paragraph, the last one
// too, ends with "\par". Only 7-bit characters are written: control characters
// and Windows-1252 characters as "\'hh", the others as "\uN?".
class RtfWriter {
public:
    static QByteArray write(const QVector<RichParagraph> &paragraphs, const QString &defaultFont, double defaultPoints);
    // The escaped form of a text, as it goes into a run.
    static QByteArray escape(const QString &text);
};
