// The text editor control: its rich text in RTF form, the selection's properties and find.
#include "editors/TextEditor.h"

#include "platform/PlainTextBox.h"
#include "platform/RichText.h"

#include <QFontDatabase>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <cmath>

namespace {

qreal units(int twips) { return qreal(twips) / RichText::TwipsPerUnit; }
int twips(qreal units) { return int(std::lround(units * RichText::TwipsPerUnit)); }

// The character formats a selection spans (the typing format without a selection).
QList<QTextCharFormat> charFormats(const QTextCursor &cursor)
{
    QList<QTextCharFormat> formats;
    if (!cursor.hasSelection()) {
        formats << cursor.charFormat();
        return formats;
    }
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    const QTextDocument *doc = cursor.document();
    for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() < end; b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.isValid() && f.position() < end && f.position() + f.length() > start)
                formats << f.charFormat();
        }
    if (formats.isEmpty())
        formats << cursor.charFormat();
    return formats;
}

QList<QTextBlock> blocks(const QTextCursor &cursor)
{
    QList<QTextBlock> list;
    const QTextDocument *doc = cursor.document();
    const QTextBlock last = doc->findBlock(cursor.selectionEnd());
    for (QTextBlock b = doc->findBlock(cursor.selectionStart()); b.isValid(); b = b.next()) {
        list << b;
        if (b == last)
            break;
    }
    return list;
}

}

TextEditor::TextEditor(QWidget *parent)
    : QTextEdit(parent)
{
    setObjectName(QStringLiteral("Rtf"));
    // The right button has a menu of the program's own.
    setContextMenuPolicy(Qt::PreventContextMenu);
    QFont font = this->font();
    const QString family = QStringLiteral("Liberation Sans");
    if (QFontDatabase::hasFamily(family))
        font.setFamily(family);
    else if (!QFontDatabase::families().isEmpty())
        font.setFamily(QFontDatabase::families().constFirst());
    font.setPointSize(12);
    document()->setDefaultFont(font);
    setFont(font);
}

void TextEditor::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        emit rightButtonPressed(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QTextEdit::mousePressEvent(event);
}

void TextEditor::insertFromMimeData(const QMimeData *source)
{
    if (PlainTextBox::canInsert(source))
        QTextEdit::insertFromMimeData(source);
}

QByteArray TextEditor::TextRTF() const
{
    return RichText::toRtf(*document());
}

void TextEditor::setTextRTF(const QByteArray &rtf)
{
    RichText::setRtf(*document(), rtf);
    moveCursor(QTextCursor::Start);
}

QString TextEditor::SelText() const
{
    QString t = textCursor().selectedText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    t.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return t;
}

void TextEditor::setSelText(const QString &text)
{
    QTextCursor c = textCursor();
    c.insertText(text);
    setTextCursor(c);
}

int TextEditor::SelStart() const { return textCursor().selectionStart(); }
int TextEditor::SelLength() const { return textCursor().selectionEnd() - textCursor().selectionStart(); }

template <class Read> TextEditor::Tri TextEditor::readChars(Read read) const
{
    bool any = false, all = true;
    for (const QTextCharFormat &f : charFormats(textCursor())) {
        const bool on = read(f);
        any = any || on;
        all = all && on;
    }
    return all ? Tri::True : any ? Tri::Mixed : Tri::False;
}

TextEditor::Tri TextEditor::SelBold() const
{
    return readChars([](const QTextCharFormat &f) { return f.fontWeight() > QFont::Medium; });
}
TextEditor::Tri TextEditor::SelItalic() const
{
    return readChars([](const QTextCharFormat &f) { return f.fontItalic(); });
}
TextEditor::Tri TextEditor::SelUnderline() const
{
    return readChars([](const QTextCharFormat &f) { return f.fontUnderline(); });
}

TextEditor::Tri TextEditor::SelBullet() const
{
    bool any = false, all = true;
    for (const QTextBlock &b : blocks(textCursor())) {
        const bool on = b.textList() != nullptr;
        any = any || on;
        all = all && on;
    }
    return all ? Tri::True : any ? Tri::Mixed : Tri::False;
}

void TextEditor::mergeChars(const QTextCharFormat &format)
{
    mergeCurrentCharFormat(format);
}

void TextEditor::setSelBold(bool on)
{
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeChars(f);
}

void TextEditor::setSelItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeChars(f);
}

void TextEditor::setSelUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeChars(f);
}

template <class Change> void TextEditor::changeBlocks(Change change)
{
    QTextCursor c = textCursor();
    c.beginEditBlock();
    for (const QTextBlock &b : blocks(c)) {
        QTextCursor at(b);
        QTextBlockFormat f = b.blockFormat();
        change(f);
        at.setBlockFormat(f);
    }
    c.endEditBlock();
}

void TextEditor::setSelBullet(bool on)
{
    QTextCursor c = textCursor();
    const QList<QTextBlock> all = blocks(c);
    c.beginEditBlock();
    if (on) {
        QTextList *list = nullptr;
        for (const QTextBlock &b : all) {
            if (b.textList() && b.textList()->format().style() == QTextListFormat::ListDisc) {
                list = b.textList();
                continue;
            }
            if (QTextList *other = b.textList())
                other->remove(b);
            if (list) {
                list->add(b);
            } else {
                QTextCursor at(b);
                QTextListFormat lf;
                lf.setStyle(QTextListFormat::ListDisc);
                list = at.createList(lf);
            }
        }
    } else {
        for (const QTextBlock &b : all)
            if (QTextList *list = b.textList()) {
                list->remove(b);
                QTextCursor at(b);
                QTextBlockFormat f = b.blockFormat();
                f.setIndent(0);
                at.setBlockFormat(f);
            }
    }
    c.endEditBlock();
}

int TextEditor::SelIndent() const
{
    const QTextBlockFormat f = textCursor().blockFormat();
    return twips(f.leftMargin() + f.textIndent());
}

int TextEditor::SelHangingIndent() const
{
    return -twips(textCursor().blockFormat().textIndent());
}

void TextEditor::setSelIndent(int value)
{
    changeBlocks([value](QTextBlockFormat &f) {
        const qreal hanging = -f.textIndent();
        f.setLeftMargin(units(value) + hanging);
    });
}

void TextEditor::setSelHangingIndent(int value)
{
    changeBlocks([value](QTextBlockFormat &f) {
        const qreal first = f.leftMargin() + f.textIndent();
        f.setTextIndent(-units(value));
        f.setLeftMargin(first + units(value));
    });
}

void TextEditor::setSelAlignment(int alignment)
{
    static const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    if (alignment < 0 || alignment > 2)
        return;
    setAlignment(aligns[alignment]);
}

int TextEditor::SelAlignment() const
{
    const Qt::Alignment a = alignment() & Qt::AlignHorizontal_Mask;
    return (a & Qt::AlignHCenter) ? 2 : (a & Qt::AlignRight) ? 1 : 0;
}

std::optional<QColor> TextEditor::SelColor() const
{
    std::optional<QColor> colour;
    for (const QTextCharFormat &f : charFormats(textCursor())) {
        const QColor c = f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush
                             ? f.foreground().color()
                             : palette().color(QPalette::Text);
        if (colour && *colour != c)
            return std::nullopt;
        colour = c;
    }
    return colour;
}

void TextEditor::setSelColor(const QColor &color)
{
    QTextCharFormat f;
    f.setForeground(color);
    mergeChars(f);
}

QString TextEditor::SelFontName() const
{
    QString name;
    bool first = true;
    for (const QTextCharFormat &f : charFormats(textCursor())) {
        const QString n = f.fontFamilies().toStringList().value(0, document()->defaultFont().family());
        if (!first && n != name)
            return QString();
        name = n;
        first = false;
    }
    return name;
}

double TextEditor::SelFontSize() const
{
    double size = -1;
    for (const QTextCharFormat &f : charFormats(textCursor())) {
        const double s = f.fontPointSize() > 0 ? f.fontPointSize() : document()->defaultFont().pointSizeF();
        if (size >= 0 && s != size)
            return 0;
        size = s;
    }
    return qMax(0.0, size);
}

void TextEditor::setSelFontName(const QString &name)
{
    if (name.isEmpty())
        return;
    QTextCharFormat f;
    f.setFontFamilies({name});
    mergeChars(f);
}

void TextEditor::setSelFontSize(double points)
{
    if (points <= 0 || points > 1638)
        return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeChars(f);
}

int TextEditor::Find(const QString &text, int start, int end, int options)
{
    if (text.isEmpty())
        return -1;
    const int length = document()->characterCount() - 1;
    if (end < 0 || end > length)
        end = length;
    start = qBound(0, start, length);
    const QTextDocument::FindFlags flags = (options & 4) ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
    const QTextCursor found = document()->find(text, start, flags);
    if (found.isNull() || found.selectionEnd() > end)
        return -1;
    setTextCursor(found);
    return found.selectionStart();
}
