#pragma once

#include <QColor>
#include <QTextEdit>

#include <optional>

// The text editor `Rtf`: a rich-text control with the selection properties the
// editor's commands use, its rich text in RTF form, and its find. A property
// read over a selection that holds both values is Mixed.
class TextEditor : public QTextEdit {
    Q_OBJECT
public:
    enum class Tri { False, True, Mixed };

    explicit TextEditor(QWidget *parent = nullptr);

    QByteArray TextRTF() const;
    void setTextRTF(const QByteArray &rtf);
    QString Text() const { return toPlainText(); }
    QString SelText() const;
    void setSelText(const QString &text);   // replaces the selection with plain text
    int SelStart() const;
    int SelLength() const;

    Tri SelBold() const;
    Tri SelItalic() const;
    Tri SelUnderline() const;
    Tri SelBullet() const;
    void setSelBold(bool on);
    void setSelItalic(bool on);
    void setSelUnderline(bool on);
    void setSelBullet(bool on);
    // The first line's left edge, and how far the other lines hang from it, in twips.
    void setSelIndent(int twips);
    void setSelHangingIndent(int twips);
    int SelIndent() const;          // of the selection's first paragraph
    int SelHangingIndent() const;
    // 0 left, 1 right, 2 centre.
    void setSelAlignment(int alignment);
    int SelAlignment() const;
    // Nothing when the selection holds several colours.
    std::optional<QColor> SelColor() const;
    void setSelColor(const QColor &color);
    QString SelFontName() const;
    double SelFontSize() const;     // 0 when the selection holds several sizes
    void setSelFontName(const QString &name);
    void setSelFontSize(double points);

    // Finds `text` between `start` and `end` (-1: the end of the text), with
    // options 4 (match case) or 0; selects the match and returns its position,
    // or returns -1.
    int Find(const QString &text, int start, int end = -1, int options = 0);

signals:
    // A press of the right mouse button, at its place on the screen.
    void rightButtonPressed(const QPoint &globalPos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    // Passes over data without any format, as the program's other boxes do.
    void insertFromMimeData(const QMimeData *source) override;

private:
    // Calls `read` on every character format of the selection (the typing
    // format without one) and gives True, False or Mixed.
    template <class Read> Tri readChars(Read read) const;
    void mergeChars(const QTextCharFormat &format);
    template <class Change> void changeBlocks(Change change);
};
