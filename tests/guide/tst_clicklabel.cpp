// Tests that a click or Tab into the page labels the next session row; program focus moves do not.
#include "HistoryApp.h"
#include "TestMain.h"

#include <QApplication>
#include <QComboBox>

namespace {

const QString kClick = QStringLiteral("-Clic-");

// The operations cell of a session row: what follows its last cell opening.
QString operationsOf(const QString &row)
{
    const QString cell = QStringLiteral("</td><td width=42%>");
    const qsizetype start = row.lastIndexOf(cell) + cell.size();
    return row.mid(start, row.size() - start - int(qstrlen("</td></font>")));
}

bool anyRowClicks(const QStringList &rows)
{
    for (const QString &row : rows)
        if (operationsOf(row).contains(kClick))
            return true;
    return false;
}

} // namespace

// "-Clic-" records the pupil's own entry into a page, on the real engine: a
// click in it, or the keyboard focus moved into it with Tab. The program's own
// focus moves (the tab switch of the row writer, of NewTab, of a choice in
// the address bar) record nothing.
class TestClickLabel : public QObject {
    Q_OBJECT

    struct Session : HistoryApp {
        bool begin()
        {
            if (!HistoryApp::begin())
                return false;
            w()->show();
            w()->activateWindow();
            return QTest::qWaitForWindowActive(w());
        }
        QWidget *pageWidget(int index) const
        {
            WebBrowser *b = browser(index);
            return b->focusProxy() ? b->focusProxy() : b;
        }
        bool pageHasFocus(int index) const
        {
            QWidget *f = QApplication::focusWidget();
            return f && (f == browser(index) || browser(index)->isAncestorOf(f));
        }
    };

private slots:
    void programFocusMovesRecordNothing()
    {
        Session t;
        QVERIFY(t.begin());
        QVERIFY(t.loadAndLog(0, t.page(QStringLiteral("A"))));
        // A tab opened by the program, and a navigation the program makes in it.
        const int before = t.store()->sessionRows().size();
        QVERIFY(t.openTab(t.page(QStringLiteral("B"))));
        QVERIFY(t.store()->sessionRows().size() > before);
        QVERIFY(t.loadAndLog(1, t.page(QStringLiteral("C"))));
        QVERIFY(t.w()->SessionOps()[frmBrowser::OpClick].isEmpty());
        const QStringList rows = t.store()->sessionRows();
        QVERIFY2(!anyRowClicks(rows), qPrintable(rows.join(QLatin1Char('\n'))));
        // The new tab's label is there: the rows were written with their operations.
        QVERIFY(rows.join(QString()).contains(QStringLiteral("-Nouvel onglet-")));
    }

    void aClickInThePageLabelsTheNextRow()
    {
        Session t;
        QVERIFY(t.begin());
        QVERIFY(t.loadAndLog(0, t.page(QStringLiteral("A"))));
        QVERIFY(t.w()->SessionOps()[frmBrowser::OpClick].isEmpty());
        QWidget *page = t.pageWidget(0);
        QTest::mouseClick(page, Qt::LeftButton, {}, page->rect().center());
        QCOMPARE(t.w()->SessionOps()[frmBrowser::OpClick], kClick);
        // A second click, the page having the focus already, is an entry too.
        QVERIFY(t.loadAndLog(0, t.page(QStringLiteral("B"))));
        QCOMPARE(operationsOf(t.store()->sessionRows().last()), kClick);
        QTRY_VERIFY(t.pageHasFocus(0));
        QTest::mouseClick(page, Qt::LeftButton, {}, page->rect().center());
        QVERIFY(t.loadAndLog(0, t.page(QStringLiteral("C"))));
        QCOMPARE(operationsOf(t.store()->sessionRows().last()), kClick);
        // The row after it, with no click between, has none.
        QVERIFY(t.loadAndLog(0, t.page(QStringLiteral("D"))));
        QCOMPARE(operationsOf(t.store()->sessionRows().last()), QString());
    }

    void tabbingIntoThePageLabelsTheNextRow()
    {
        Session t;
        QVERIFY(t.begin());
        QVERIFY(t.loadAndLog(0, t.page(QStringLiteral("A"))));
        t.w()->cboAddress()->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(t.w()->cboAddress()->hasFocus());
        QVERIFY(t.w()->SessionOps()[frmBrowser::OpClick].isEmpty());
        // Tab through the window, as the pupil does, until the page has the focus.
        for (int presses = 0; presses < 60 && !t.pageHasFocus(0); ++presses) {
            QVERIFY(t.w()->SessionOps()[frmBrowser::OpClick].isEmpty());
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        QVERIFY(t.pageHasFocus(0));
        QCOMPARE(t.w()->SessionOps()[frmBrowser::OpClick], kClick);
        QVERIFY(t.loadAndLog(0, t.page(QStringLiteral("B"))));
        QCOMPARE(operationsOf(t.store()->sessionRows().last()), kClick);
    }
};

QORV_TEST_MAIN(TestClickLabel)
#include "tst_clicklabel.moc"
