// Tests of the HTML editor's commands: tool bar and lists following the editor's states, menu items.
#include "EditorsApp.h"
#include "TestMain.h"

#include "platform/Decmd.h"

#include <QToolButton>

#include <QRegularExpression>

using namespace Decmd;

// The HTML editor's command layer in the running program: the tool bar and the
// lists follow the states the editor reports, the menu items run their
// commands on the real engine.
class TstHtmlCommands : public QObject {
    Q_OBJECT

    EditorsApp *t = nullptr;

    bool openOn(const QByteArray &body)
    {
        t->w->runCommand(QStringLiteral("mnuEditeur"));
        return t->load(QStringLiteral("Html/doc.htm"), "<html><head><title>doc</title></head><body>" + body + "</body></html>");
    }
    bool matches(const QString &pattern)
    {
        const QString html = t->body();
        const bool ok = QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption).match(html).hasMatch();
        if (!ok)
            qWarning().noquote() << html;
        return ok;
    }
    // Runs a window command and waits for the editor to report what it did.
    bool run(const QString &command)
    {
        QSignalSpy changed(t->edit, &HtmlEditing::DisplayChanged);
        t->w->runCommand(command);
        return changed.wait(10000);
    }

private slots:
    void init()
    {
        t = new EditorsApp;
        QVERIFY(t->start());
    }
    void cleanup()
    {
        delete t;
        t = nullptr;
    }

    void ColorToHtml_data()
    {
        QTest::addColumn<quint32>("color");
        QTest::addColumn<QString>("html");
        QTest::newRow("black") << quint32(0) << "#000000";
        QTest::newRow("red") << quint32(255) << "#FF0000";
        QTest::newRow("green") << quint32(65280) << "#00FF00";
        QTest::newRow("blue") << quint32(16711680) << "#0000FF";
        QTest::newRow("mixed") << quint32(0x123456) << "#563412";
    }
    void ColorToHtml()
    {
        QFETCH(quint32, color);
        QFETCH(QString, html);
        QCOMPARE(t->html->ColorToHtml(color), QString());   // editor closed
        t->w->runCommand(QStringLiteral("mnuEditeur"));
        QCOMPARE(t->html->ColorToHtml(color), html);
        QCOMPARE(t->html->ColorToHtml(HtmlEditorCommands::colorValue(QColor(html))), html);
    }

    void buttonsFollowTheStates_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("pressed");
        QTest::newRow("not supported") << 0 << false << false;
        QTest::newRow("disabled") << 1 << false << false;
        QTest::newRow("enabled") << 3 << true << false;
        QTest::newRow("latched") << 7 << true << true;
        QTest::newRow("mixed") << 11 << true << false;
    }
    void buttonsFollowTheStates()
    {
        QFETCH(int, status);
        QFETCH(bool, enabled);
        QFETCH(bool, pressed);
        t->w->runCommand(QStringLiteral("mnuEditeur"));
        // Each button follows its own command: only that command reports the status, all others 3.
        const QList<QPair<QString, int>> rows{{u"Bold"_qs, BOLD},        {u"Outdent"_qs, OUTDENT},  {u"Indent"_qs, INDENT},
                                              {u"Nouveau"_qs, REMOVEFORMAT}, {u"Enregistrer"_qs, REMOVEFORMAT},
                                              {u"Color"_qs, SETFORECOLOR}, {u"Lien"_qs, HYPERLINK}, {u"Tableau"_qs, INSERTTABLE}};
        for (const auto &[key, command] : rows) {
            QMap<int, int> states;
            for (int c = 5000; c <= 5051; ++c)
                states.insert(c, 3);
            states.insert(command, status);
            t->report(states);
            QCOMPARE(t->bar->button(key)->isEnabled(), enabled);
            QCOMPARE(t->bar->button(key)->isChecked(), pressed);
            QVERIFY(t->bar->button(QStringLiteral("Couper"))->isEnabled());
        }
    }

    void fontListsFollowTheStates_data()
    {
        QTest::addColumn<int>("nameStatus");
        QTest::addColumn<int>("sizeStatus");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("nameShown");
        QTest::addColumn<bool>("nameEnabled");
        QTest::addColumn<QString>("sizeShown");
        QTest::addColumn<bool>("sizeEnabled");
        QTest::newRow("one font") << 3 << 3 << 4 << "Courier New" << true << "4" << true;
        QTest::newRow("latched") << 7 << 7 << 2 << "Courier New" << true << "2" << true;
        QTest::newRow("mixed") << 11 << 11 << 4 << "" << true << "" << true;
        QTest::newRow("disabled") << 1 << 1 << 4 << "" << false << "" << false;
        QTest::newRow("size unknown: as the name") << 3 << 0 << 5 << "Courier New" << true << "5" << true;
        QTest::newRow("size 0") << 3 << 3 << 0 << "Courier New" << true << "" << true;
        QTest::newRow("size -1") << 3 << 3 << -1 << "Courier New" << true << "" << true;
    }
    void fontListsFollowTheStates()
    {
        QFETCH(int, nameStatus);
        QFETCH(int, sizeStatus);
        QFETCH(int, size);
        QFETCH(QString, nameShown);
        QFETCH(bool, nameEnabled);
        QFETCH(QString, sizeShown);
        QFETCH(bool, sizeEnabled);
        t->w->runCommand(QStringLiteral("mnuEditeur"));
        QMap<int, int> states{{GETFONTNAME, nameStatus}};
        if (sizeStatus)
            states.insert(GETFONTSIZE, sizeStatus);
        int applied = 0;
        t->dock->setHtmlAction(QStringLiteral("FontSizeCombo"), [&applied] { ++applied; });
        t->report(states, {{QStringLiteral("fontName"), QStringLiteral("Courier New")}, {QStringLiteral("fontSize"), size}});
        QCOMPARE(t->bar->FontCombo->currentText(), nameShown);
        QCOMPARE(t->bar->FontCombo->isEnabled(), nameEnabled);
        QCOMPARE(t->bar->FontSizeCombo->currentText(), sizeShown);
        QCOMPARE(t->bar->FontSizeCombo->isEnabled(), sizeEnabled);
        QCOMPARE(applied, 0);   // showing a size applies none
        QCOMPARE(t->bar->FontSizeCombo->count(), 7);
    }

    void formatMenu_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("enabled");   // the items afterwards
        QTest::addColumn<int>("checked");    // the item checked afterwards, -1 none
        QTest::newRow("not supported: left") << 0 << true << 2;
        QTest::newRow("disabled") << 1 << false << -1;
        QTest::newRow("enabled") << 3 << true << 3;
    }
    void formatMenu()
    {
        QFETCH(int, status);
        QFETCH(bool, enabled);
        QFETCH(int, checked);
        t->w->runCommand(QStringLiteral("mnuEditeur"));
        // The first document of the run named the block formats.
        const QStringList names = HtmlEditing::blockFormatNames();
        for (int k = 0; k < 16; ++k) {
            QCOMPARE(t->menus->FormatSub[k]->text(), names.value(k));
            QCOMPARE(t->menus->FormatSub[k]->isVisible(), k < names.size());
        }
        for (QAction *a : std::as_const(t->menus->FormatSub))
            a->setChecked(false);
        t->menus->FormatSub[2]->setChecked(true);
        t->report({{GETBLOCKFMT, status}}, {{QStringLiteral("blockFormat"), names.at(3)}});
        emit t->menus->Format->aboutToShow();
        for (int k = 0; k < names.size(); ++k) {
            QCOMPARE(t->menus->FormatSub[k]->isEnabled(), enabled);
            QCOMPARE(t->menus->FormatSub[k]->isChecked(), k == checked);
        }
    }

    void tableMenuFollowsTheStates()
    {
        QVERIFY(openOn("<p id=p>avant</p><table><tr><td id=a>a</td><td id=b>b</td></tr></table>"));
        QVERIFY(t->select(QStringLiteral("r.setStart(document.getElementById('p').firstChild,1);r.collapse(true)")));
        emit t->menus->Table->aboutToShow();
        QVERIFY(t->menus->TableSub[0]->isEnabled());
        for (int k : {2, 3, 4, 6, 7, 8, 10, 11})
            QVERIFY2(!t->menus->TableSub[k]->isEnabled(), qPrintable(QString::number(k)));
        QVERIFY(t->select(QStringLiteral("r.setStart(document.getElementById('a').firstChild,0);"
                                         "r.setEnd(document.getElementById('b').firstChild,1)")));
        emit t->menus->Table->aboutToShow();
        for (int k : {2, 3, 4, 6, 7, 8, 10})
            QVERIFY2(t->menus->TableSub[k]->isEnabled(), qPrintable(QString::number(k)));
        QVERIFY(!t->menus->TableSub[11]->isEnabled());
        // "Espacement des cellules" merges the selected cells.
        QVERIFY(run(QStringLiteral("TableSub(10)")));
        QVERIFY(matches(QStringLiteral("<td id=\"a\" colspan=\"2\">ab</td></tr>")));
    }

    void menuItemsRunTheirCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("expected");
        QTest::newRow("InsertButton") << "InsertButton" << "<p id=\"p\">un(&nbsp;| )<button title=\"Button\">Bouton</button>(&nbsp;| )ici</p>";
        QTest::newRow("FormatSub: Titre 2") << "FormatSub(4)" << "<h2[^>]*>un mot ici</h2>";
        QTest::newRow("Bold key") << "Toolbar1.Bold" << "un <b>mot</b> ici";
        QTest::newRow("Numbers key") << "Toolbar1.Numbers" << "<ol><li>un mot ici";
        QTest::newRow("EditSub: Couper") << "EditSub(3)" << "<p id=\"p\">un(&nbsp;| ) ?ici</p>";
        QTest::newRow("TableSub: Insérer des lignes (no table)") << "TableSub(2)" << "^<body><p id=\"p\">un mot ici</p></body>";
    }
    void menuItemsRunTheirCommands()
    {
        QFETCH(QString, command);
        QFETCH(QString, expected);
        QVERIFY(openOn("<p id=p>un mot ici</p>"));
        QVERIFY(t->select(QStringLiteral("var x=document.getElementById('p').firstChild;r.setStart(x,3);r.setEnd(x,6)")));
        QVERIFY(run(command));
        QVERIFY(matches(expected));
    }

    void fontListsApplyToTheSelection()
    {
        QVERIFY(openOn("<p id=p>un mot ici</p>"));
        QVERIFY(t->select(QStringLiteral("var x=document.getElementById('p').firstChild;r.setStart(x,3);r.setEnd(x,6)")));
        QSignalSpy changed(t->edit, &HtmlEditing::DisplayChanged);
        t->bar->FontSizeCombo->setCurrentIndex(5);
        emit t->bar->FontSizeCombo->activated(5);
        QVERIFY(changed.wait(10000));
        QVERIFY(matches(QStringLiteral("<font size=\"6\">mot</font>")));
        const int at = t->bar->FontCombo->findText(QStringLiteral("Liberation Mono"));
        QVERIFY(at >= 0);
        t->bar->FontCombo->setCurrentIndex(at);
        emit t->bar->FontCombo->activated(at);
        QVERIFY(changed.wait(10000));
        QVERIFY(matches(QStringLiteral("face=\"Liberation Mono\"")));
        QTRY_COMPARE(t->bar->FontCombo->currentText(), QStringLiteral("Liberation Mono"));
    }

    void fontListsDoNothingBeforeTheFirstDocument()
    {
        t->w->runCommand(QStringLiteral("mnuEditeur"));
        t->dock->BlockFormatsLoaded = 0;
        QVERIFY(t->load(QStringLiteral("Html/doc.htm"), "<p id=p>un mot</p>"));
        QCOMPARE(t->dock->BlockFormatsLoaded, qint16(-1));   // this document was the first
        t->dock->BlockFormatsLoaded = 0;
        QVERIFY(t->select(QStringLiteral("var x=document.getElementById('p').firstChild;r.setStart(x,0);r.setEnd(x,2)")));
        t->bar->FontSizeCombo->setCurrentIndex(6);
        emit t->bar->FontSizeCombo->activated(6);
        t->bar->FontCombo->setCurrentIndex(0);
        emit t->bar->FontCombo->activated(0);
        QVERIFY(!t->edit->IsDirty());
        t->dock->BlockFormatsLoaded = -1;
    }

    void colourSwatch_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QColor>("swatch");
        QTest::newRow("red") << QVariant(QColor(255, 0, 0)) << "(?i)<font color=\"#ff0000\">mot</font>" << QColor(255, 0, 0);
        QTest::newRow("cancelled") << QVariant() << "^<body><p id=\"p\">un mot ici</p>" << QColor(Qt::black);
    }
    void colourSwatch()
    {
        QFETCH(QVariant, answer);
        QFETCH(QString, expected);
        QFETCH(QColor, swatch);
        QVERIFY(openOn("<p id=p>un mot ici</p>"));
        QVERIFY(t->select(QStringLiteral("var x=document.getElementById('p').firstChild;r.setStart(x,3);r.setEnd(x,6)")));
        QString initial;
        t->app.answer = [&](const DialogCall &call) {
            initial = call.defaultText;
            return call.kind == QLatin1String("Color") ? answer : QVariant();
        };
        QSignalSpy changed(t->edit, &HtmlEditing::DisplayChanged);
        QTest::mouseClick(t->bar->color1, Qt::LeftButton);
        QCOMPARE(initial, QStringLiteral("#000000"));   // the dialog opens on black
        if (answer.isValid())
            QVERIFY(changed.wait(10000));
        QVERIFY(matches(expected));
        QCOMPARE(t->bar->swatch(), swatch);
    }

    void viewSwitches()
    {
        t->w->runCommand(QStringLiteral("mnuEditeur"));
        t->menus->ViewSub[0]->trigger();
        QVERIFY(t->edit->ShowBorders());
        QVERIFY(t->menus->ViewSub[0]->isChecked());
        t->menus->ViewSub[0]->trigger();
        QVERIFY(!t->edit->ShowBorders());
        QVERIFY(!t->menus->ViewSub[0]->isChecked());
        t->menus->ViewSub[1]->trigger();
        QVERIFY(t->edit->ShowDetails());
        QVERIFY(t->menus->ViewSub[1]->isChecked());
    }

    void closedEditorRunsNothing()
    {
        QVERIFY(t->load(QStringLiteral("Html/doc.htm"), "<p id=p>un mot ici</p>"));
        QVERIFY(t->select(QStringLiteral("var x=document.getElementById('p').firstChild;r.setStart(x,3);r.setEnd(x,6)")));
        for (const QString &c : {u"Toolbar1.Bold"_qs, u"EditSub(3)"_qs, u"InsertButton"_qs, u"TableSub(10)"_qs})
            t->w->runCommand(c);
        QVERIFY(matches(QStringLiteral("^<body><p id=\"p\">un mot ici</p></body>")));
        QVERIFY(!t->edit->IsDirty());
    }
};

QORV_TEST_MAIN(TstHtmlCommands)
#include "tst_htmlcommands.moc"
