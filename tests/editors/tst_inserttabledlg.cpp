// Tests of the insert-table dialog: the checks of the counts, empty boxes, its use in the program.
#include "EditorsApp.h"
#include "TestMain.h"

#include "editors/InsertTableDlg.h"
#include "platform/MsgBox.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

// "Insérer un tableau": the checks of the counts, the boxes left empty, and
// the dialog in the running program.
class TstInsertTableDlg : public QObject {
    Q_OBJECT

    static QString rows() { return QStringLiteral("Please specify a positive integer for the number of table rows."); }
    static QString cols() { return QStringLiteral("Please specify a positive integer for the number of table columns."); }

private slots:
    void check_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("rowsText");
        QTest::addColumn<QString>("colsText");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("numRows");
        QTest::addColumn<int>("numCols");
        QTest::newRow("3 x 2") << "C" << "3" << "2" << "" << 3 << 2;
        QTest::newRow("rows empty") << "C" << "" << "2" << rows() << 0 << 0;
        QTest::newRow("both empty: rows first") << "C" << "" << "" << rows() << 0 << 0;
        QTest::newRow("rows abc") << "C" << "abc" << "2" << rows() << 0 << 0;
        QTest::newRow("rows -3") << "C" << "-3" << "2" << rows() << 0 << 0;
        QTest::newRow("rows 0") << "C" << "0" << "2" << rows() << 0 << 0;
        QTest::newRow("columns empty") << "C" << "2" << "" << cols() << 0 << 0;
        QTest::newRow("columns abc") << "C" << "2" << "abc" << cols() << 0 << 0;
        QTest::newRow("2.5 rounds to 2") << "C" << "2.5" << "1" << "" << 2 << 1;
        QTest::newRow("3.5 rounds to 4") << "C" << "3.5" << "1" << "" << 4 << 1;
        QTest::newRow("0.4 passes as 0") << "C" << "0.4" << "1" << "" << 0 << 1;
        QTest::newRow("blanks around") << "C" << " 3 " << "2" << "" << 3 << 2;
        QTest::newRow("French decimal comma") << "fr_FR" << "2,5" << "1,5" << "" << 2 << 2;
        QTest::newRow("French: a point is no number") << "fr_FR" << "2.5" << "1" << rows() << 0 << 0;
        QTest::newRow("at the limit") << "C" << "200" << "200" << "" << 200 << 200;
        QTest::newRow("rows above the limit") << "C" << "201" << "2" << rows() << 0 << 0;
        QTest::newRow("columns above the limit") << "C" << "2" << "100000000" << cols() << 0 << 0;
        QTest::newRow("beyond 32 bits") << "C" << "1e12" << "2" << rows() << 0 << 0;
    }
    void check()
    {
        QFETCH(QString, locale);
        QFETCH(QString, rowsText);
        QFETCH(QString, colsText);
        QFETCH(QString, message);
        QFETCH(int, numRows);
        QFETCH(int, numCols);
        const auto result = InsertTableDlg::check({rowsText, colsText, {}, {}, {}}, InsertTableParam{}, QLocale(locale));
        if (!message.isEmpty()) {
            QVERIFY(std::holds_alternative<QString>(result));
            QCOMPARE(std::get<QString>(result), message);
            return;
        }
        QVERIFY(std::holds_alternative<InsertTableParam>(result));
        QCOMPARE(std::get<InsertTableParam>(result).NumRows, numRows);
        QCOMPARE(std::get<InsertTableParam>(result).NumCols, numCols);
    }

    void emptiedBoxesKeepTheDefaults()
    {
        InsertTableParam defaults;
        defaults.TableAttrs = QStringLiteral("border=1");
        defaults.CellAttrs = QStringLiteral("valign=top");
        defaults.Caption = QStringLiteral("Titre");
        auto p = std::get<InsertTableParam>(InsertTableDlg::check({u"1"_qs, u"1"_qs, {}, {}, {}}, defaults, QLocale::c()));
        QCOMPARE(p.TableAttrs, defaults.TableAttrs);
        QCOMPARE(p.CellAttrs, defaults.CellAttrs);
        QCOMPARE(p.Caption, defaults.Caption);
        p = std::get<InsertTableParam>(
            InsertTableDlg::check({u"1"_qs, u"1"_qs, u" "_qs, u"class=c"_qs, u"L\u00e9gende"_qs}, defaults, QLocale::c()));
        QCOMPARE(p.TableAttrs, QStringLiteral(" "));   // blanks are not empty
        QCOMPARE(p.CellAttrs, QStringLiteral("class=c"));
        QCOMPARE(p.Caption, QStringLiteral("L\u00e9gende"));
    }

    void dialogInTheProgram()
    {
        EditorsApp t;
        QVERIFY(t.start());
        t.w->runCommand(QStringLiteral("mnuEditeur"));
        QVERIFY(t.load(QStringLiteral("Html/doc.htm"), "<html><body><p id=p>texte</p></body></html>"));
        QVERIFY(t.select(QStringLiteral("r.setStart(document.getElementById('p').firstChild,5);r.collapse(true)")));

        // "Tableau" > "Insérer un tableau" opens it, with the editor's values.
        t.w->runCommand(QStringLiteral("TableSub(0)"));
        auto *dlg = qobject_cast<InsertTableDlg *>(t.w->windows().loaded(QStringLiteral("InsertTableDlg")));
        QVERIFY(dlg && dlg->isVisible() && dlg->isModal());
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Ins\u00e9rer un tableau"));
        QCOMPARE(dlg->Rows->text(), QString::number(InsertTableParam{}.NumRows));
        QCOMPARE(dlg->TableAttrs->text(), InsertTableParam{}.TableAttrs);
        QVERIFY(dlg->OkCmd->isDefault());

        // A wrong count: its message, the dialog open, the input as it was.
        t.app.calls.clear();
        dlg->Rows->setText(QStringLiteral("abc"));
        QTest::mouseClick(dlg->OkCmd, Qt::LeftButton);
        QCOMPARE(t.app.calls.size(), 1);
        QCOMPARE(t.app.calls.first().text, rows());
        QCOMPARE(t.app.calls.first().style, int(vbCritical));
        QCOMPARE(t.app.calls.first().title, QStringLiteral("Qorv"));
        QVERIFY(dlg->isVisible());
        QCOMPARE(dlg->Rows->text(), QStringLiteral("abc"));

        // "Annuler" inserts nothing and the next opening shows the defaults again.
        dlg->Cols->setText(QStringLiteral("9"));
        QTest::mouseClick(dlg->CancelCmd, Qt::LeftButton);
        QTRY_VERIFY(!t.w->windows().loaded(QStringLiteral("InsertTableDlg")));
        QVERIFY(!t.body().contains(QLatin1String("<table")));
        t.w->runCommand(QStringLiteral("Toolbar1.Tableau"));
        dlg = qobject_cast<InsertTableDlg *>(t.w->windows().loaded(QStringLiteral("InsertTableDlg")));
        QVERIFY(dlg && dlg->isVisible());
        QCOMPARE(dlg->Cols->text(), QString::number(InsertTableParam{}.NumCols));

        // OK: the table goes in at the caret, the emptied attributes box keeping the defaults.
        dlg->Rows->setText(QStringLiteral("3"));
        dlg->Cols->setText(QStringLiteral("2"));
        dlg->TableAttrs->clear();
        dlg->TableCaption->setText(QStringLiteral("Notes"));
        QSignalSpy changed(t.edit, &HtmlEditing::DisplayChanged);
        QTest::keyClick(dlg->Cols, Qt::Key_Return);   // Enter presses OK
        QVERIFY(changed.wait(10000));
        QTRY_VERIFY(!t.w->windows().loaded(QStringLiteral("InsertTableDlg")));
        const QString html = t.body();
        QVERIFY2(QRegularExpression(QStringLiteral("<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\" width=\"100%\">"
                                                   "<caption>Notes</caption><tbody>(<tr>(<td valign=\"top\"><br></td>){2}</tr>){3}"
                                                   "</tbody></table>"))
                     .match(html)
                     .hasMatch(),
                 qPrintable(html));
    }

    // "abc" and OK: while the rows message is open, a screen reader presses OK
    // on the dialog through the accessibility interface (modality does not stop
    // it). The dialog takes no press under its box; once the box is answered,
    // valid values and OK insert the table and close the dialog.
    void noPressUnderItsMessageBox()
    {
        EditorsApp t;
        QVERIFY(t.start());
        t.w->runCommand(QStringLiteral("mnuEditeur"));
        if (QWidget *chooser = t.w->windows().loaded(QStringLiteral("frmMod")))
            chooser->close();
        QVERIFY(t.load(QStringLiteral("Html/doc.htm"), "<html><body><p id=p>texte</p></body></html>"));
        QVERIFY(t.select(QStringLiteral("r.setStart(document.getElementById('p').firstChild,5);r.collapse(true)")));
        QWidget *button = t.w->Toolbar1()->widgetForAction(t.bar->button(QStringLiteral("Tableau")));
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        auto *dlg = qobject_cast<InsertTableDlg *>(t.w->windows().loaded(QStringLiteral("InsertTableDlg")));
        QVERIFY(dlg && dlg->isVisible());
        dlg->Rows->setFocus();
        dlg->Rows->selectAll();
        QTest::keyClicks(dlg->Rows, QStringLiteral("abc"));

        QStringList boxes;
        int pressesUnderTheBox = 0;
        t.app.answer = [&](const DialogCall &call) -> QVariant {
            if (call.kind != QLatin1String("MsgBox"))
                return QVariant();
            boxes << call.text;
            if (boxes.size() == 1) {
                QSignalSpy pressed(dlg->OkCmd, &QAbstractButton::pressed);
                QSignalSpy clicked(dlg->OkCmd, &QAbstractButton::clicked);
                QAccessibleInterface *ok = QAccessible::queryAccessibleInterface(dlg->OkCmd);
                if (ok && ok->actionInterface())
                    ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                pressesUnderTheBox = int(pressed.size());
                // A press that was taken ends in a click: let it come while the box is open.
                if (pressesUnderTheBox)
                    clicked.wait(10000);
            }
            return int(vbOK);
        };
        QTest::mouseClick(dlg->OkCmd, Qt::LeftButton);
        QCOMPARE(boxes, QStringList{rows()});
        QCOMPARE(pressesUnderTheBox, 0);
        QVERIFY(dlg->isVisible());
        QVERIFY(dlg->isEnabled());
        QCOMPARE(dlg->focusWidget(), dlg->OkCmd);   // where the click left it
        QCOMPARE(dlg->Rows->text(), QStringLiteral("abc"));

        dlg->Rows->selectAll();
        QTest::keyClicks(dlg->Rows, QStringLiteral("2"));
        dlg->Cols->selectAll();
        QTest::keyClicks(dlg->Cols, QStringLiteral("3"));
        QSignalSpy changed(t.edit, &HtmlEditing::DisplayChanged);
        QTest::mouseClick(dlg->OkCmd, Qt::LeftButton);
        QVERIFY(changed.wait(10000));
        QTRY_VERIFY(!t.w->windows().loaded(QStringLiteral("InsertTableDlg")));
        const QString html = t.body();
        QVERIFY2(QRegularExpression(QStringLiteral("<table[^>]*><tbody>(<tr>(<td[^>]*><br></td>){3}</tr>){2}"
                                                   "</tbody></table>"))
                     .match(html)
                     .hasMatch(),
                 qPrintable(html));
        QCOMPARE(html.count(QLatin1String("<table")), 1);
        QCOMPARE(boxes.size(), 1);
    }
};

QORV_TEST_MAIN(TstInsertTableDlg)
#include "tst_inserttabledlg.moc"
