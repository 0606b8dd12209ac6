// Tests of HTML editing on the real engine: commands, states, tables, saving, no document script.
#include "TestMain.h"
#include "platform/Decmd.h"
#include "platform/DialogResponder.h"
#include "platform/HtmlEditing.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineScript>

// The HTML editing component on the real engine, each command against a
// small document with a known selection.
class TstHtmlEditing : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // One editor serves all the tests, made in initTestCase() and deleted in cleanupTestCase().
    // Each test therefore loads its own document first, and must put back any view switch it sets.
    HtmlEditing *m_edit = nullptr;
    // Raised before use, so the documents are doc1.htm, doc2.htm and so on, and no load reuses the
    // path of an earlier one.
    int m_files = 0;

    // Writes a small page around the given markup, loads it and returns true only once
    // DocumentComplete arrives. Body and head go in unescaped, so scripts and handlers in them are
    // real markup.
    bool open(const QString &body, const QString &head = QString())
    {
        const QString path = m_dir.filePath(QStringLiteral("doc%1.htm").arg(++m_files));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        // The page declares no charset, so tests with accented text rely on the loader reading
        // these bytes as UTF-8.
        f.write(("<html><head><title>essai</title>" + head + "</head><body>" + body + "</body></html>").toUtf8());
        f.close();
        // wait() returns true only for a signal that arrives while it waits, so DocumentComplete
        // has to come from the event loop after LoadDocument() has returned.
        QSignalSpy done(m_edit, &HtmlEditing::DocumentComplete);
        if (!m_edit->LoadDocument(path))
            return false;
        return done.wait(30000);
    }
    // Runs a script in the editor's world to set the selection, then waits for the states it gives.
    bool select(const QString &script)
    {
        // runJavaScript() returns before the script has run. The refresh at the end of the script
        // is what brings DisplayChanged, so a script that throws earlier never gets that far and
        // the wait can run out after 10 seconds.
        QSignalSpy changed(m_edit, &HtmlEditing::DisplayChanged);
        // The caller's statements replace %1 and shape the range r, and may declare variables of
        // their own beside r and s. The script runs in ApplicationWorld because qorvEdit is
        // reached there; that world shares the DOM with the page but not its script globals.
        m_edit->page()->runJavaScript(
            QStringLiteral("(function(){var s=document.getSelection(),r=document.createRange();%1;"
                           "s.removeAllRanges();s.addRange(r);qorvEdit.refresh('test');})()")
                .arg(script),
            QWebEngineScript::ApplicationWorld);
        return changed.wait(10000);
    }
    // Runs a command that changes the display and waits for the new states, so that QueryStatus()
    // can be read straight after. The command's return value is dropped; tests that need it call
    // ExecCommand() themselves.
    bool exec(int command, int option, const QVariant &value)
    {
        QSignalSpy changed(m_edit, &HtmlEditing::DisplayChanged);
        m_edit->ExecCommand(command, option, value);
        return changed.wait(10000);
    }
    // Drops everything before the body tag, so that the title and head scripts cannot satisfy a
    // pattern, and a pattern starting with ^<body> is anchored at the tag itself. Without a body
    // tag the whole text is returned.
    QString body()
    {
        QString html = m_edit->DocumentHTML();
        const int from = html.indexOf(QLatin1String("<body"));
        return from < 0 ? html : html.mid(from);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_edit = new HtmlEditing;
        m_edit->resize(800, 600);
        m_edit->show();
        QSignalSpy first(m_edit, &HtmlEditing::DocumentComplete);
        // Readiness is asked first because the first DocumentComplete may already have passed, and
        // waiting for it then would only time out.
        QVERIFY(m_edit->isReady() || first.wait(30000));
    }
    void cleanupTestCase() { delete m_edit; }

    void documentScriptsNeverRun()
    {
        // Each script would leave its own trace: the onload handler a new title, the inline script
        // a data-ran attribute on the body.
        QVERIFY(open(QStringLiteral("<p id=t onclick=\"this.title='clic'\">texte</p>"
                                    "<script>document.body.setAttribute('data-ran','script')</script>"),
                     QStringLiteral("<script>window.onload=function(){document.title='charg\u00e9'}</script>")));
        QCOMPARE(m_edit->title(), QStringLiteral("essai"));
        const QString html = body();
        QVERIFY(html.contains(QLatin1String("texte")));
        // The search stays inside the body tag, since the script's own source also contains
        // data-ran and may still be in the document.
        QVERIFY(!html.contains(QRegularExpression(QStringLiteral("<body[^>]*data-ran"))));
        // The handler is kept in the document, never run.
        QVERIFY(open(QStringLiteral("<p>x</p>").prepend(QStringLiteral("<img src=nothing.png onerror=\"document.body.className='ran'\">"))));
        // The handler's source reads className='ran', so this double-quoted form can only come
        // from a class really set on an element.
        QVERIFY(!body().contains(QLatin1String("class=\"ran\"")));
    }

    void documentNeverNavigates()
    {
        // The spy is made before the load because a refresh with a delay of 0 may fire before
        // open() returns.
        QSignalSpy refused(m_edit, &HtmlEditing::NavigationRefused);
        QVERIFY(open(QStringLiteral("<p id=p>texte</p>"),
                     QStringLiteral("<meta http-equiv=refresh content=\"0;url=http://127.0.0.1:9/parti\">")));
        const QUrl at = m_edit->url();
        // A refusal already counted is accepted at once; wait() alone would look for a second one.
        QVERIFY(refused.count() > 0 || refused.wait(10000));
        QCOMPARE(refused.first().first().toUrl(), QUrl(QStringLiteral("http://127.0.0.1:9/parti")));
        QCOMPARE(m_edit->url(), at);
        QVERIFY(m_edit->isReady());
        QVERIFY(body().contains(QLatin1String("texte")));
    }

    // In these rows a status of 3 is read where the command can run, 7 where its format is already
    // on, 11 where the selection is mixed, and 1 where there is nothing for it to act on, such as
    // INSERTROW outside a table.
    void commands_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("selection");   // script that sets the range r
        QTest::addColumn<int>("command");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("before");          // the command's status before it runs
        QTest::addColumn<QString>("expected");    // a pattern the document's body then matches
        QTest::addColumn<int>("statusCommand");   // a status read after it ran
        QTest::addColumn<int>("after");

        const QString word = QStringLiteral("<p id=p>un mot ici</p>");
        // In "un mot ici" the offsets 3 to 6 cover exactly "mot".
        const QString selWord = QStringLiteral("var t=document.getElementById('p').firstChild;r.setStart(t,3);r.setEnd(t,6)");
        // A caret between "m" and "o". The block commands below must act on the whole paragraph
        // although nothing is selected.
        const QString caret = QStringLiteral("var t=document.getElementById('p').firstChild;r.setStart(t,4);r.collapse(true)");
        // The ids survive in the result, so the patterns can tell the original cells from the new
        // ones, which have no id.
        const QString table = QStringLiteral("<table id=t><tbody><tr><td id=a>a</td><td id=b>b</td></tr><tr><td id=c>c</td><td id=d>d</td></tr></tbody></table>");
        const QString inA = QStringLiteral("r.setStart(document.getElementById('a').firstChild,0);r.collapse(true)");
        const QString aToB = QStringLiteral("r.setStart(document.getElementById('a').firstChild,0);r.setEnd(document.getElementById('b').firstChild,1)");
        using namespace Decmd;
        // The reference return type is needed: plain deduction would drop it, and the values must
        // be streamed into the row that Qt Test keeps. Each row gives eight values in column
        // order, with int() casts to match the declared column type.
        auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
        row("bold") << word << selWord << int(BOLD) << QVariant() << 3 << "<b>mot</b>" << int(BOLD) << 7;
        row("italic") << word << selWord << int(ITALIC) << QVariant() << 3 << "<i>mot</i>" << int(ITALIC) << 7;
        row("underline") << word << selWord << int(UNDERLINE) << QVariant() << 3 << "<u>mot</u>" << int(UNDERLINE) << 7;
        // The range runs from the end of "un " to offset 2 of "ot ici", so it covers "mot" with
        // only the "m" bold. The status goes from 11 to 7 and the two pieces end in a single b
        // element.
        row("bold, partly bold") << "<p id=p>un <b>m</b>ot ici</p>"
                                 << "var p=document.getElementById('p');r.setStart(p.firstChild,3);r.setEnd(p.lastChild,2)"
                                 << int(BOLD) << QVariant() << 11 << "<b>mot</b>" << int(BOLD) << 7;
        row("numbered list") << word << caret << int(ORDERLIST) << QVariant() << 3 << "<ol><li>un mot ici" << int(ORDERLIST) << 7;
        row("bullets") << word << caret << int(UNORDERLIST) << QVariant() << 3 << "<ul><li>un mot ici" << int(UNORDERLIST) << 7;
        // The status is read from OUTDENT, which the new blockquote gives something to undo.
        row("indent") << word << caret << int(INDENT) << QVariant() << 3 << "<blockquote[^>]*>" << int(OUTDENT) << 3;
        // The anchored pattern shows that the blockquote is gone, and OUTDENT then falls to 1.
        row("outdent") << "<blockquote><p id=p>un mot ici</p></blockquote>" << caret << int(OUTDENT) << QVariant() << 3
                       << "^<body><p id=\"p\">un mot ici</p>" << int(OUTDENT) << 1;
        // The alignment patterns look only for the word, so it may be written as an attribute or
        // as a style.
        row("centre") << word << caret << int(JUSTIFYCENTER) << QVariant() << 3 << "center" << int(JUSTIFYCENTER) << 7;
        row("right") << word << caret << int(JUSTIFYRIGHT) << QVariant() << 3 << "right" << int(JUSTIFYRIGHT) << 7;
        row("left") << "<p id=p align=center>un mot ici</p>" << caret << int(JUSTIFYLEFT) << QVariant() << 3 << "left"
                    << int(JUSTIFYLEFT) << 7;
        // Commands that carry a value stay at 3 after they run; they do not go to 7 as the on/off
        // formats do. The pattern ignores case because the colour may come back in lower case.
        row("fore colour") << word << selWord << int(SETFORECOLOR) << QVariant(QStringLiteral("#FF0000")) << 3
                           << "(?i)<font color=\"#ff0000\">mot</font>" << int(SETFORECOLOR) << 3;
        row("font name") << word << selWord << int(SETFONTNAME) << QVariant(QStringLiteral("Courier New")) << 3
                         << "<font face=\"Courier New\">mot</font>" << int(GETFONTNAME) << 3;
        row("font size") << word << selWord << int(SETFONTSIZE) << QVariant(5) << 3 << "<font size=\"5\">mot</font>"
                         << int(GETFONTSIZE) << 3;
        // The value is the displayed French name, which the editor maps to a tag: "Titre 1" gives
        // h1.
        row("block format") << word << caret << int(SETBLOCKFMT) << QVariant(QStringLiteral("Titre 1")) << 3
                            << "<h1[^>]*>un mot ici</h1>" << int(GETBLOCKFMT) << 3;
        // A block format can also be a list, and UNORDERLIST then reads 7 just as if it had made
        // the list itself.
        row("block format list") << word << caret << int(SETBLOCKFMT) << QVariant(QStringLiteral("Liste \u00e0 puces")) << 3
                                 << "<ul><li>un mot ici" << int(UNORDERLIST) << 7;
        row("remove format") << "<p id=p>un <b id=b>mot</b> ici</p>"
                             << "var b=document.getElementById('b').firstChild;r.setStart(b,0);r.setEnd(b,3)"
                             << int(REMOVEFORMAT) << QVariant() << 3 << "^<body><p id=\"p\">un mot ici</p>" << int(BOLD) << 3;
        // The text does not change, so the real check is COPY reading 3 once the caret has become
        // a selection.
        row("select all") << word << caret << int(SELECTALL) << QVariant() << 3 << "un mot ici" << int(COPY) << 3;
        row("link") << word << selWord << int(HYPERLINK) << QVariant(QStringLiteral("http://127.0.0.1/x")) << 3
                    << "<a href=\"http://127.0.0.1/x\">mot</a>" << int(HYPERLINK) << 3;
        row("image") << word << caret << int(IMAGE) << QVariant(QStringLiteral("image.png")) << 3 << "<img src=\"image.png\">"
                     << int(IMAGE) << 3;
        // Each group takes one <tr> and then any text up to the next, so the pattern matches
        // exactly three rows: the two of the table and the new one.
        row("insert row") << table << inA << int(INSERTROW) << QVariant() << 3 << "^(?:(?!<tr>).)*(<tr>(?:(?!<tr>).)*){3}$"
                          << int(INSERTROW) << 3;
        row("insert column") << table << inA << int(INSERTCOL) << QVariant() << 3 << "<tr><td><br></td><td id=\"a\">"
                             << int(INSERTCOL) << 3;
        // The second row must still begin with cell c, which tells this apart from inserting a
        // whole column.
        row("insert cell") << table << inA << int(INSERTCELL) << QVariant() << 3
                           << "<tr><td><br></td><td id=\"a\">a</td><td id=\"b\">b</td></tr><tr><td id=\"c\">" << int(INSERTCELL) << 3;
        row("delete rows") << table << inA << int(DELETEROWS) << QVariant() << 3 << "<tbody><tr><td id=\"c\">c</td><td id=\"d\">d</td></tr></tbody>"
                           << int(DELETEROWS) << 3;
        row("delete columns") << table << inA << int(DELETECOLS) << QVariant() << 3
                              << "<tbody><tr><td id=\"b\">b</td></tr><tr><td id=\"d\">d</td></tr></tbody>" << int(DELETECOLS) << 3;
        row("delete cells") << table << inA << int(DELETECELLS) << QVariant() << 3
                            << "<tbody><tr><td id=\"b\">b</td></tr><tr><td id=\"c\">" << int(DELETECELLS) << 3;
        // The merged cell keeps the id of the first and the text of both, and its colspan of 2 is
        // what makes SPLITCELL available.
        row("merge cells") << table << aToB << int(MERGECELLS) << QVariant() << 3 << "<td id=\"a\" colspan=\"2\">ab</td></tr>"
                           << int(SPLITCELL) << 3;
        // Removing the last row must remove the table as well, not leave an empty one. INSERTROW
        // reads 1 because the caret is no longer in a table.
        row("delete the only row") << "<table><tbody><tr><td id=a>a</td></tr></tbody></table><p id=p>x</p>" << inA
                                   << int(DELETEROWS) << QVariant() << 3 << "^(?!.*<table).*x</p>" << int(INSERTROW) << 1;
        row("split cell") << "<table><tbody><tr><td id=a colspan=2>a</td></tr></tbody></table>" << inA << int(SPLITCELL)
                          << QVariant() << 3 << "<tr><td id=\"a\">a</td><td><br></td></tr>" << int(SPLITCELL) << 1;
        // The image file does not exist, so width and height give the element its size. Once it is
        // positioned, SEND_TO_BACK becomes available.
        row("make absolute") << "<p id=p>x<img id=i src=nothing.png width=20 height=20>y</p>"
                             << "r.selectNode(document.getElementById('i'))" << int(MAKE_ABSOLUTE) << QVariant() << 3
                             << "<img id=\"i\"[^>]*style=\"position: absolute;" << int(SEND_TO_BACK) << 3;
        // MAKE_ABSOLUTE works as a toggle: on a positioned element it reads 7, and running it
        // clears the position and both offsets, leaving an empty style attribute.
        row("make absolute again") << "<p id=p>x<img id=i src=nothing.png style=\"position: absolute; left: 5px; top: 5px;\">y</p>"
                                   << "r.selectNode(document.getElementById('i'))" << int(MAKE_ABSOLUTE) << QVariant() << 7
                                   << "<img id=\"i\" src=\"nothing.png\" style=\"\">" << int(SEND_TO_BACK) << 1;
        row("font dialog") << word << selWord << int(FONT) << QVariant(QStringLiteral("Courier New")) << 3
                           << "<font face=\"Courier New\">mot</font>" << int(FONT) << 3;
    }
    void commands()
    {
        QFETCH(QString, document);
        QFETCH(QString, selection);
        QFETCH(int, command);
        QFETCH(QVariant, value);
        QFETCH(int, before);
        QFETCH(QString, expected);
        QFETCH(int, statusCommand);
        QFETCH(int, after);

        QVERIFY(open(document));
        QVERIFY(select(selection));
        QCOMPARE(m_edit->QueryStatus(command), before);
        // The responder must exist before the command runs, because the dialog opens during it.
        // The same value serves as the dialog's answer and as the command's argument.
        ScopedDialogResponder answers({value});
        // FONT is the one command run with a prompt, so its row goes through the dialog; the
        // others take their value directly.
        QVERIFY(exec(command, command == Decmd::FONT ? Decmd::PROMPTUSER : Decmd::DONTPROMPTUSER, value));
        const QString html = body();
        // The dot must match line breaks too, otherwise a pattern such as ^(?!.*<table) would look
        // only at the first line.
        QVERIFY2(QRegularExpression(expected, QRegularExpression::DotMatchesEverythingOption).match(html).hasMatch(),
                 qPrintable(html));
        QCOMPARE(m_edit->QueryStatus(statusCommand), after);
        // SELECTALL is excused because it changes the selection and not the document.
        QVERIFY(m_edit->IsDirty() || command == Decmd::SELECTALL);
    }

    void valuesFollowTheSelection()
    {
        QVERIFY(open(QStringLiteral("<h2 id=h><font face=\"Courier New\" size=\"6\">titre</font></h2><p id=p>"
                                    "<font face=Arial>a</font><font face=\"Courier New\">b</font></p>")));
        QVERIFY(select(QStringLiteral("r.setStart(document.getElementById('h').firstChild.firstChild,2);r.collapse(true)")));
        // The getters are called directly, since their answer is the return value and exec() would
        // wait for a display change.
        QCOMPARE(m_edit->ExecCommand(Decmd::GETBLOCKFMT, Decmd::DONTPROMPTUSER).toString(), QStringLiteral("Titre 2"));
        QCOMPARE(m_edit->ExecCommand(Decmd::GETFONTNAME, Decmd::DONTPROMPTUSER).toString(), QStringLiteral("Courier New"));
        QCOMPARE(m_edit->ExecCommand(Decmd::GETFONTSIZE, Decmd::DONTPROMPTUSER).toInt(), 6);
        QCOMPARE(m_edit->QueryStatus(Decmd::GETFONTNAME), 3);
        // From the start of the Arial "a" to the end of the Courier New "b", so that the selection
        // holds two fonts.
        QVERIFY(select(QStringLiteral("var p=document.getElementById('p');r.setStart(p.firstChild.firstChild,0);r.setEnd(p.lastChild.firstChild,1)")));
        QCOMPARE(m_edit->QueryStatus(Decmd::GETFONTNAME), 11);   // mixed fonts
        QCOMPARE(m_edit->QueryStatus(Decmd::CUT), 3);
        QVERIFY(select(QStringLiteral("r.setStart(document.getElementById('p').firstChild.firstChild,0);r.collapse(true)")));
        QCOMPARE(m_edit->QueryStatus(Decmd::CUT), 1);
        QCOMPARE(m_edit->QueryStatus(Decmd::INSERTROW), 1);
        QCOMPARE(HtmlEditing::blockFormatNames().first(), QStringLiteral("Normal"));
        QCOMPARE(m_edit->ExecCommand(Decmd::GETBLOCKFMTNAMES, Decmd::DONTPROMPTUSER).toStringList(), HtmlEditing::blockFormatNames());
    }

    void positionedElementMovesWithTheMouse()
    {
        QVERIFY(open(QStringLiteral("<p>x</p><img id=i src=nothing.png width=40 height=40 "
                                    "style=\"position: absolute; left: 100px; top: 100px;\">")));
        // The web view passes its input to a child widget, its focus proxy, so mouse events must
        // be sent there; the view itself is the fallback.
        QWidget *view = m_edit->focusProxy() ? m_edit->focusProxy() : m_edit;
        QSignalSpy changed(m_edit, &HtmlEditing::DisplayChanged);
        // The image covers 100 to 140 both ways, so the press lands inside it, 20 pixels from its
        // corner.
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(120, 120));
        // Built by hand so that the move carries the left button as held, which makes it a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(150, 140), view->mapToGlobal(QPointF(150, 140)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(150, 140));
        QVERIFY(changed.wait(10000));
        // The mouse moved by 30 and 20 pixels, so 100,100 becomes 130,120. The check is repeated
        // because the page handles input in its own time.
        QTRY_VERIFY_WITH_TIMEOUT(body().contains(QLatin1String("left: 130px; top: 120px;")), 10000);
        QCOMPARE(m_edit->QueryStatus(Decmd::SEND_TO_BACK), 3);
    }

    void tableCommandsAreUndone()
    {
        QVERIFY(open(QStringLiteral("<table><tbody><tr><td id=a>a</td><td id=b>b</td></tr></tbody></table>")));
        QVERIFY(select(QStringLiteral("r.setStart(document.getElementById('b').firstChild,0);r.collapse(true)")));
        const QString before = body();
        QVERIFY(exec(Decmd::DELETECOLS, Decmd::DODEFAULT, QVariant()));
        QVERIFY(body().contains(QLatin1String("<tr><td id=\"a\">a</td></tr>")));
        QVERIFY(exec(Decmd::UNDO, Decmd::DODEFAULT, QVariant()));
        // Undo must give back the same text exactly, ids included, and not merely a table with two
        // cells.
        QCOMPARE(body(), before);
    }

    void cutThenPaste()
    {
        QVERIFY(open(QStringLiteral("<p id=p>un mot ici</p>")));
        // Offsets 3 to 7 take "mot" with the space after it. The cut leaves "un ici", and pasting
        // at offset 0 gives "mot un ici" with single spaces throughout.
        QVERIFY(select(QStringLiteral("var t=document.getElementById('p').firstChild;r.setStart(t,3);r.setEnd(t,7)")));
        QCOMPARE(m_edit->QueryStatus(Decmd::CUT), 3);
        QVERIFY(exec(Decmd::CUT, Decmd::DODEFAULT, QVariant()));
        QVERIFY(body().contains(QLatin1String("<p id=\"p\">un ici</p>")));
        QVERIFY(select(QStringLiteral("var t=document.getElementById('p').firstChild;r.setStart(t,0);r.collapse(true)")));
        QVERIFY(exec(Decmd::PASTE, Decmd::DODEFAULT, QVariant()));
        QVERIFY2(body().contains(QLatin1String("mot un ici")), qPrintable(body()));
    }

    void tableParameters_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<QString>("tableAttrs");
        QTest::addColumn<QString>("cellAttrs");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("expected");
        // The counts are exact because the groups sit directly between the tbody tags. The
        // unquoted border=2 comes back quoted, as the engine writes attributes.
        QTest::newRow("3 x 2") << 3 << 2 << "border=2" << "" << ""
                               << "<table border=\"2\"><tbody>(<tr>(<td><br></td>){2}</tr>){3}</tbody></table>";
        // A caption is plain text, so its angle brackets come back as references and no b element
        // is made.
        QTest::newRow("caption as text") << 1 << 1 << "" << "" << "<b>Titre</b>"
                                         << "<table><caption>&lt;b&gt;Titre&lt;/b&gt;</caption><tbody><tr><td><br></td></tr></tbody></table>";
        // The attribute text closes the tag early and tries to add an image; only id="x" may reach
        // the table, with tbody directly after it.
        QTest::newRow("attributes stay in their tag") << 1 << 1 << "id=x><img src=y onerror=alert(1)" << "class=c" << ""
                                                      << "^<body><p[^>]*>.*<table id=\"x\"><tbody><tr><td class=\"c\"><br></td></tr></tbody></table>";
        // With no rows no table is inserted, yet the command must still report a display change,
        // or exec() would fail.
        QTest::newRow("no rows: nothing") << 0 << 2 << "" << "" << "" << "^(?!.*<table).*$";
    }
    void tableParameters()
    {
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(QString, tableAttrs);
        QFETCH(QString, cellAttrs);
        QFETCH(QString, caption);
        QFETCH(QString, expected);
        QVERIFY(open(QStringLiteral("<p id=p>un mot ici</p>")));
        // Offset 9 lies before the last letter, so the table is inserted from inside a paragraph.
        QVERIFY(select(QStringLiteral("var t=document.getElementById('p').firstChild;r.setStart(t,9);r.collapse(true)")));
        InsertTableParam p;
        p.NumRows = rows;
        p.NumCols = cols;
        p.TableAttrs = tableAttrs;
        p.CellAttrs = cellAttrs;
        p.Caption = caption;
        QVERIFY(exec(Decmd::INSERTTABLE, Decmd::DONTPROMPTUSER, p.toVariant()));
        const QString html = body();
        QVERIFY2(QRegularExpression(expected, QRegularExpression::DotMatchesEverythingOption).match(html).hasMatch(),
                 qPrintable(html));
    }

    void saveWritesWindows1252WithReferences()
    {
        QVERIFY(open(QStringLiteral("<p>\u00e9t\u00e9 \u2192 \u4e2d</p>")));
        const QString path = m_dir.filePath(QStringLiteral("saved.htm"));
        QVERIFY(m_edit->SaveDocument(path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The accented letter exists in Windows-1252 and is the single byte E9. The arrow U+2192
        // and the character U+4E2D do not, so they become decimal references, 8594 and 20013.
        QVERIFY(bytes.contains("\xe9t\xe9 &#8594; &#20013;"));
        QVERIFY(!m_edit->IsDirty());
        // Saving under another name makes that file the current document, in place of the one
        // open() loaded.
        QCOMPARE(m_edit->CurrentDocumentPath(), path);
    }

    void viewSwitchesAreNotSaved()
    {
        QVERIFY(open(QStringLiteral("<table><tr><td>a</td></tr></table>")));
        m_edit->setShowBorders(true);
        m_edit->setShowDetails(true);
        QTRY_VERIFY_WITH_TIMEOUT(m_edit->page()->contentsSize().isValid(), 5000);
        // The view switches mark the page with qorv-view, and that mark must not reach the HTML
        // that gets saved.
        QVERIFY(!m_edit->DocumentHTML().contains(QLatin1String("qorv-view")));
        // Switched off again because the next test uses the same editor.
        m_edit->setShowBorders(false);
        m_edit->setShowDetails(false);
    }

    void newDocumentIsEmpty()
    {
        QVERIFY(open(QStringLiteral("<p>texte</p>")));
        // Made after open(), so it sees only the completion of NewDocument().
        QSignalSpy done(m_edit, &HtmlEditing::DocumentComplete);
        m_edit->NewDocument();
        QVERIFY(done.wait(30000));
        QVERIFY(!body().contains(QLatin1String("texte")));
        QVERIFY(m_edit->CurrentDocumentPath().isEmpty());
        QVERIFY(!m_edit->IsDirty());
        // A missing file is reported by the return value, with no signal to wait for.
        QVERIFY(!m_edit->LoadDocument(m_dir.filePath(QStringLiteral("absent.htm"))));
    }
};

QORV_TEST_MAIN(TstHtmlEditing)
#include "tst_htmlediting.moc"
