// Tests of the text editor: undo, formatting keys, bullets, indents, colour, menu, clipboard, print.
#include "TestMain.h"

#include "TextEditorsApp.h"

#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPdfDocument>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextList>
#include <QToolButton>

// The text editor in the running program: its undo, its menu, its clipboard
// entries and the tool bar's keys in it.
class TestTextEditor : public QObject {
    Q_OBJECT
private slots:
    void undo_data();
    void undo();
    void snapshots_data();
    void snapshots();
    void toggles_data();
    void toggles();
    void numbersAreBullets();
    void indentsAreAbsolute();
    void alignment_data();
    void alignment();
    void colour_data();
    void colour();
    void swatchFollowsTheSelection();
    void contextMenu();
    void clipboard();
    void print_data();
    void print();
    void changeFlag();
};

// Steps: "t:text" types, "all" selects all, "Annuler" undoes, any other word is a tool bar key.
void TestTextEditor::undo_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("texts");   // the text after each "Annuler"
    QTest::addColumn<QString>("bold");        // the first character after the last step: "", "b", "i", "bi"
    QTest::newRow("bold, italic, undo, undo")
        << QStringList{"t:abc", "all", "Bold", "Italic", "Annuler", "check", "Annuler"} << QStringList{"abc", "abc"}
        << QString();
    QTest::newRow("bold, italic, undo") << QStringList{"t:abc", "all", "Bold", "Italic", "Annuler"} << QStringList{"abc"}
                                        << QStringLiteral("b");
    QTest::newRow("fifth undo is the first again")
        << QStringList{"t:1", "LeftJustify", "t:2", "LeftJustify", "t:3", "LeftJustify", "t:4", "LeftJustify", "t:5",
                       "Annuler", "Annuler", "Annuler", "Annuler", "Annuler"}
        << QStringList{"1234", "123", "12", "1", "1234"} << QString();
    QTest::newRow("undo after the first opening gives an empty text") << QStringList{"t:abc", "Annuler"}
                                                                      << QStringList{""} << QString();
    QTest::newRow("typing then undo loses the typing")
        << QStringList{"t:ab", "LeftJustify", "t:cd", "Annuler"} << QStringList{"ab"} << QString();
    QTest::newRow("a snapshot after an undo keeps the position")
        << QStringList{"t:a", "LeftJustify", "t:b", "LeftJustify", "Annuler", "t:c", "LeftJustify", "Annuler"}
        << QStringList{"ab", "ab"} << QString();
    QTest::newRow("centre takes no snapshot") << QStringList{"t:a", "LeftJustify", "t:b", "Center", "Annuler"}
                                              << QStringList{"a"} << QString();
}

void TestTextEditor::undo()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, texts);
    QFETCH(QString, bold);
    TextEditorsApp h;
    QVERIFY(h.start());
    h.openTextEditor();
    QCOMPARE(h.text().undoPosition(), 0);
    QStringList got;
    for (const QString &step : steps) {
        if (step.startsWith(QLatin1String("t:"))) {
            h.rtf().moveCursor(QTextCursor::End);
            h.type(step.mid(2));
        } else if (step == QLatin1String("all")) {
            h.selectAll();
        } else if (step == QLatin1String("check")) {
            h.selectAll();
            QCOMPARE(h.rtf().SelBold(), TextEditor::Tri::True);
            QCOMPARE(h.rtf().SelItalic(), TextEditor::Tri::False);
        } else if (step == QLatin1String("Annuler")) {
            h.text().mnuAnnuler->trigger();
            got << h.rtf().toPlainText();
        } else {
            h.click(step);
        }
    }
    QCOMPARE(got, texts);
    h.selectAll();
    QCOMPARE(h.rtf().SelBold() == TextEditor::Tri::True, bold.contains(QLatin1Char('b')));
    QCOMPARE(h.rtf().SelItalic() == TextEditor::Tri::True, bold.contains(QLatin1Char('i')));
}

void TestTextEditor::snapshots_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("taken");
    QTest::newRow("Couper") << "Couper" << 1;
    QTest::newRow("Copier") << "Copier" << 0;
    QTest::newRow("Coller") << "Coller" << 1;
    QTest::newRow("Coller with an image") << "Coller image" << 1;
    for (const char *key : {"Bold", "Italic", "Underline", "Numbers", "Bullets", "Outdent", "Indent", "LeftJustify",
                            "RightJustify", "Color", "Color cancelled", "color1", "Combo1", "Combo2"})
        QTest::newRow(key) << key << 1;
    QTest::newRow("Center") << "Center" << 0;
    QTest::newRow("Annuler") << "Annuler" << 0;
    QTest::newRow("Nouveau") << "Nouveau" << 0;
}

void TestTextEditor::snapshots()
{
    QFETCH(QString, key);
    QFETCH(int, taken);
    TextEditorsApp h;
    QVERIFY(h.start());
    h.openTextEditor();
    h.type(QStringLiteral("zéro"));
    h.click(QStringLiteral("LeftJustify"));
    h.type(QStringLiteral(" avant"));
    h.select(0, 4);
    const auto before = h.text().snapshots();
    const QByteArray current = h.rtf().TextRTF();
    const QString textBefore = h.rtf().toPlainText();
    if (key == QLatin1String("Coller image")) {
        auto *data = new QMimeData;
        data->setImageData(QImage(4, 4, QImage::Format_RGB32));
        QGuiApplication::clipboard()->setMimeData(data);
        h.click(QStringLiteral("Coller"));
        QCOMPARE(h.rtf().toPlainText(), textBefore);
    } else if (key == QLatin1String("Coller")) {
        QGuiApplication::clipboard()->setText(QStringLiteral("collé"));
        h.click(key);
    } else if (key.startsWith(QLatin1String("Color")) || key == QLatin1String("color1")) {
        h.answers << (key.endsWith(QLatin1String("cancelled")) ? QVariant() : QVariant(QColor(Qt::red)));
        if (key == QLatin1String("color1"))
            h.bar().color1->click();
        else
            h.click(QStringLiteral("Color"));
    } else if (key == QLatin1String("Combo1") || key == QLatin1String("Combo2")) {
        QComboBox *combo = key == QLatin1String("Combo1") ? h.bar().Combo1 : h.bar().Combo2;
        combo->setCurrentIndex(combo->count() - 1);
        emit combo->activated(combo->count() - 1);
    } else if (key == QLatin1String("Annuler")) {
        h.text().mnuAnnuler->trigger();
    } else if (key == QLatin1String("Nouveau")) {
        h.answers << int(vbNo);
        h.click(key);
    } else {
        h.click(key);
    }
    const auto after = h.text().snapshots();
    if (taken) {
        QCOMPARE(after[0], current);
        QCOMPARE(after[1], before[0]);
        QCOMPARE(after[2], before[1]);
        QCOMPARE(after[3], before[2]);
    } else {
        QCOMPARE(after, before);
    }
}

void TestTextEditor::toggles_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("before");   // "on", "off", "mixed"
    QTest::addColumn<bool>("after");
    for (const char *key : {"Bold", "Italic", "Underline", "Bullets"}) {
        QTest::addRow("%s on", key) << key << "on" << false;
        QTest::addRow("%s off", key) << key << "off" << true;
        QTest::addRow("%s mixed", key) << key << "mixed" << true;
    }
}

void TestTextEditor::toggles()
{
    QFETCH(QString, key);
    QFETCH(QString, before);
    QFETCH(bool, after);
    TextEditorsApp h;
    QVERIFY(h.start());
    h.openTextEditor();
    h.type(QStringLiteral("un"));
    QTest::keyClick(&h.rtf(), Qt::Key_Return);
    h.type(QStringLiteral("deux"));
    TextEditor &t = h.rtf();
    auto set = [&](bool on) {
        if (key == QLatin1String("Bold"))
            t.setSelBold(on);
        else if (key == QLatin1String("Italic"))
            t.setSelItalic(on);
        else if (key == QLatin1String("Underline"))
            t.setSelUnderline(on);
        else
            t.setSelBullet(on);
    };
    auto read = [&] {
        return key == QLatin1String("Bold") ? t.SelBold() : key == QLatin1String("Italic") ? t.SelItalic()
               : key == QLatin1String("Underline")                                         ? t.SelUnderline()
                                                                                           : t.SelBullet();
    };
    h.selectAll();
    set(before == QLatin1String("on"));
    if (before == QLatin1String("mixed")) {
        h.select(0, 2);
        set(true);
    }
    h.selectAll();
    QCOMPARE(read(), before == QLatin1String("on")    ? TextEditor::Tri::True
                     : before == QLatin1String("off") ? TextEditor::Tri::False
                                                      : TextEditor::Tri::Mixed);
    h.click(key);
    QCOMPARE(read(), after ? TextEditor::Tri::True : TextEditor::Tri::False);
    QCOMPARE(h.bar().button(key)->isChecked(), after);
    QCOMPARE(h.bar().button(key)->property("mixed").toBool(), false);
    const QByteArray rtf = t.TextRTF();
    if (key == QLatin1String("Bold"))
        QCOMPARE(rtf.contains("\\b "), after);
    if (key == QLatin1String("Bullets"))
        QCOMPARE(rtf.contains("\\pnlvlblt"), after);
}

void TestTextEditor::numbersAreBullets()
{
    TextEditorsApp h;
    QVERIFY(h.start());
    h.openTextEditor();
    h.type(QStringLiteral("liste"));
    h.click(QStringLiteral("Numbers"));
    QTextList *list = h.rtf().textCursor().block().textList();
    QVERIFY(list);
    QCOMPARE(list->format().style(), QTextListFormat::ListDisc);
    QVERIFY(h.bar().button(QStringLiteral("Bullets"))->isChecked());
    QVERIFY(!h.bar().button(QStringLiteral("Numbers"))->isChecked());
    h.rtf().setSelHangingIndent(300);
    QCOMPARE(h.rtf().SelHangingIndent(), 300);
    h.click(QStringLiteral("Bullets"));
    QVERIFY(!h.rtf().textCursor().block().textList());
    QCOMPARE(h.rtf().SelHangingIndent(), 0);
    QVERIFY(!h.bar().button(QStringLiteral("Bullets"))->isChecked());
}

void TestTextEditor::indentsAreAbsolute()
{
    TextEditorsApp h;
    QVERIFY(h.start());
    h.openTextEditor();
    h.type(QStringLiteral("retrait"));
    h.click(QStringLiteral("Indent"));
    h.click(QStringLiteral("Indent"));
    QCOMPARE(h.rtf().SelIndent(), 150);
    QVERIFY(h.rtf().TextRTF().contains("\\li150 "));
    QVERIFY(!h.rtf().TextRTF().contains("\\li300"));
    h.click(QStringLiteral("Indent"));
    h.click(QStringLiteral("Outdent"));
    QCOMPARE(h.rtf().SelIndent(), -150);
    QVERIFY(h.rtf().TextRTF().contains("\\li-150 "));
}

void TestTextEditor::alignment_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QByteArray>("rtf");
    QTest::newRow("RightJustify") << "RightJustify" << 1 << QByteArray("\\qr");
    QTest::newRow("Center") << "Center" << 2 << QByteArray("\\qc");
    QTest::newRow("LeftJustify") << "LeftJustify" << 0 << QByteArray("\\ql");
}

void TestTextEditor::alignment()
{
    QFETCH(QString, key);
    QFETCH(int, alignment);
    QFETCH(QByteArray, rtf);
    TextEditorsApp h;
    QVERIFY(h.start());
    h.openTextEditor();
    h.type(QStringLiteral("ligne"));
    h.rtf().setSelAlignment(alignment == 0 ? 2 : 0);
    h.click(key);
    QCOMPARE(h.rtf().SelAlignment(), alignment);
    QVERIFY(h.rtf().TextRTF().contains(rtf));
}

void TestTextEditor::colour_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("chosen") << QVariant(QColor(200, 0, 0)) << QColor(200, 0, 0);
    QTest::newRow("cancelled") << QVariant() << QColor(Qt::black);
}

void TestTextEditor::colour()
{
    QFETCH(QVariant, answer);
    QFETCH(QColor, expected);
    TextEditorsApp h;
    QVERIFY(h.start());
    h.openTextEditor();
    h.type(QStringLiteral("couleur"));
    h.selectAll();
    h.answers << answer;
    h.takeCalls();
    h.click(QStringLiteral("Color"));
    const QList<DialogCall> calls = h.takeCalls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].kind, QStringLiteral("Color"));
    QCOMPARE(h.bar().swatch(), expected);
    QCOMPARE(h.rtf().SelColor().value(), expected);
}

void TestTextEditor::swatchFollowsTheSelection()
{
    TextEditorsApp h;
    QVERIFY(h.start());
    h.openTextEditor();
    h.type(QStringLiteral("rouge bleu"));
    h.select(0, 5);
    h.rtf().setSelColor(Qt::red);
    h.select(6, 10);
    h.rtf().setSelColor(Qt::blue);
    h.caretAt(0);
    h.select(0, 5);
    QCOMPARE(h.bar().swatch(), QColor(Qt::red));
    h.selectAll();   // two colours: the swatch stays
    QCOMPARE(h.bar().swatch(), QColor(Qt::red));
    h.select(6, 10);
    QCOMPARE(h.bar().swatch(), QColor(Qt::blue));
}

void TestTextEditor::contextMenu()
{
    TextEditorsApp h;
    QVERIFY(h.start());
    h.openTextEditor();
    QMenu *menu = h.window().mnu_Context();
    auto shown = [menu] {
        QStringList captions;
        for (QAction *a : menu->actions())
            if (a->isVisible())
                captions << a->text();
        return captions;
    };
    QTest::mousePress(h.rtf().viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(h.rtf().viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!menu->isVisible());
    QTest::mousePress(h.rtf().viewport(), Qt::RightButton, {}, QPoint(10, 10));
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(shown(), (QStringList{"Annuler", "Couper", "Copier", "Coller", "Fermer l'éditeur texte"}));
    menu->close();
    emit h.window().TabStrip1()->customContextMenuRequested(QPoint(2, 2));
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(shown(), (QStringList{"Fermer la fenêtre active", "Fermer toutes les fenêtres"}));
    menu->close();
    // "Fermer l'éditeur texte" closes the editor.
    h.text().mnuFermText->trigger();
    QCOMPARE(h.dock().TextEditorOpen(), qint16(0));
}

void TestTextEditor::clipboard()
{
    TextEditorsApp h;
    QVERIFY(h.start());
    h.openTextEditor();
    QClipboard *clipboard = QGuiApplication::clipboard();
    h.type(QStringLiteral("abc def"));
    h.select(0, 3);
    h.text().mnuCopier->trigger();
    QCOMPARE(clipboard->text(), QStringLiteral("abc"));
    clipboard->setText(QStringLiteral("d'ailleurs"));
    h.caretAt(2);
    h.text().mnuCopier->trigger();   // nothing selected: the clipboard keeps its text
    QCOMPARE(clipboard->text(), QStringLiteral("d'ailleurs"));
    h.select(4, 7);
    h.text().mnuCouper->trigger();
    QCOMPARE(clipboard->text(), QStringLiteral("def"));
    QCOMPARE(h.rtf().toPlainText(), QStringLiteral("abc "));
    h.rtf().moveCursor(QTextCursor::End);
    h.text().mnuColler->trigger();
    QCOMPARE(h.rtf().toPlainText(), QStringLiteral("abc def"));
}

void TestTextEditor::print_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("selection");
    QTest::addColumn<QString>("printed");
    QTest::newRow("whole text") << int(vbOK) << false << "Premier Second";
    QTest::newRow("selection only") << int(vbOK) << true << "Second";
    QTest::newRow("cancelled") << int(vbCancel) << false << QString();
}

void TestTextEditor::print()
{
    QFETCH(int, answer);
    QFETCH(bool, selection);
    QFETCH(QString, printed);
    TextEditorsApp h;
    QVERIFY(h.start());
    h.openTextEditor();
    h.type(QStringLiteral("Premier Second"));
    if (selection)
        h.select(8, 14);
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("texte.pdf"));
    QPrinter &printer = h.barCommands().printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    h.answers << answer;
    h.takeCalls();
    h.click(QStringLiteral("Print"));
    const QList<DialogCall> calls = h.takeCalls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].kind, QStringLiteral("Print"));
    QCOMPARE(QFile::exists(pdf), !printed.isEmpty());
    if (printed.isEmpty())
        return;
    QPdfDocument doc;
    QCOMPARE(doc.load(pdf), QPdfDocument::Error::None);
    // The page number follows the text.
    const QString text = doc.getAllText(0).text().simplified();
    QVERIFY2(text.startsWith(printed), qPrintable(text));
    QCOMPARE(text.contains(QStringLiteral("Premier")), !selection);
}

void TestTextEditor::changeFlag()
{
    TextEditorsApp h;
    QVERIFY(h.start());
    QCOMPARE(h.dock().TextModified, qint16(0));
    h.openTextEditor();
    QCOMPARE(h.dock().TextModified, qint16(0));
    h.type(QStringLiteral("x"));
    QCOMPARE(h.dock().TextModified, qint16(-1));
    QCOMPARE(h.dock().TextModified, qint16(-1));
    // "Nouveau" answered No empties the text, which then has nothing to save.
    h.answers << int(vbNo);
    h.click(QStringLiteral("Nouveau"));
    QCOMPARE(h.rtf().toPlainText(), QString());
    QCOMPARE(h.dock().TextModified, qint16(0));
}

QORV_TEST_MAIN(TestTextEditor)
#include "tst_texteditor.moc"
