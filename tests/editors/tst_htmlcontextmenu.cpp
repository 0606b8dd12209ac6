// Tests of the HTML editor's right-click menu: its items by kind of selection and what each runs.
#include "EditorsApp.h"
#include "TestMain.h"

#include "platform/Decmd.h"

#include <QRegularExpression>

using namespace Decmd;

// The HTML editor's pop-up menu: its list by the kind of selection, and what
// each position runs.
class TstHtmlContextMenu : public QObject {
    Q_OBJECT

    using Flags = HtmlContextMenu::Flags;

    static QStringList fixedTexts()
    {
        return {u"Annuler"_qs, u"R\u00e9tablir"_qs, QString(), u"Couper"_qs, u"Copier"_qs, u"Coller"_qs,
                u"Selectionner tout"_qs, QString(), u"Polices"_qs, QString(), u"Fermer l'\u00e9diteur Html"_qs};
    }
    static QStringList tableTexts()
    {
        return {QString(), u"Ins\u00e9rer une ligne"_qs, u"Ins\u00e9rer une colonne"_qs, QString(),
                u"Supprimer une ligne"_qs, u"Supprimer une colonne"_qs, QString()};
    }

private slots:
    void list_data()
    {
        QTest::addColumn<bool>("canPosition");
        QTest::addColumn<bool>("positioned");
        QTest::addColumn<bool>("inTable");
        QTest::addColumn<QStringList>("texts");
        QStringList element{QString(), u"Image d\u00e9pla\u00e7able"_qs};
        QStringList moved{QString(), u"Image non d\u00e9pla\u00e7able"_qs};
        QTest::newRow("plain text") << false << false << false << fixedTexts();
        QTest::newRow("element") << true << false << false << fixedTexts() + element;
        QTest::newRow("positioned element") << true << true << false << fixedTexts() + moved;
        QTest::newRow("table") << false << false << true << fixedTexts() + tableTexts();
        QTest::newRow("element in a table") << true << false << true << fixedTexts() + element + tableTexts();
    }
    void list()
    {
        QFETCH(bool, canPosition);
        QFETCH(bool, positioned);
        QFETCH(bool, inTable);
        QFETCH(QStringList, texts);
        const auto list = HtmlContextMenu::build({canPosition, positioned, inTable}, [](int) { return 3; });
        QCOMPARE(list.texts, texts);
        QCOMPARE(list.states, QList<int>(texts.size(), 0));
    }

    void states_data()
    {
        QTest::addColumn<QList<int>>("unavailable");
        QTest::addColumn<QList<int>>("greyed");
        QTest::newRow("nothing selected") << QList<int>{CUT, COPY} << QList<int>{3, 4};
        QTest::newRow("no font dialog") << QList<int>{FONT} << QList<int>{8, 10};
        QTest::newRow("nothing available") << QList<int>{CUT, COPY, PASTE, SELECTALL, FONT, UNDO, REDO}
                                           << QList<int>{3, 4, 5, 6, 8, 10};
    }
    void states()
    {
        QFETCH(QList<int>, unavailable);
        QFETCH(QList<int>, greyed);
        const auto list = HtmlContextMenu::build({}, [&](int c) { return unavailable.contains(c) ? 1 : 3; });
        for (int i = 0; i < list.states.size(); ++i)
            QCOMPARE(list.states.at(i), greyed.contains(i) ? 2 : 0);
    }

    void commands_data()
    {
        QTest::addColumn<bool>("canPosition");
        QTest::addColumn<bool>("inTable");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("command");
        QTest::newRow("undo") << false << false << 0 << int(UNDO);
        QTest::newRow("separator") << false << false << 2 << 0;
        QTest::newRow("font") << false << false << 8 << int(FONT);
        QTest::newRow("close") << false << false << 10 << -1;
        QTest::newRow("element") << true << false << 12 << int(MAKE_ABSOLUTE);
        QTest::newRow("12 without element, in table") << false << true << 12 << int(INSERTROW);
        QTest::newRow("12 without either") << false << false << 12 << 0;
        QTest::newRow("insert column") << false << true << 13 << int(INSERTCOL);
        QTest::newRow("delete rows") << false << true << 15 << int(DELETEROWS);
        QTest::newRow("delete columns") << false << true << 16 << int(DELETECOLS);
        QTest::newRow("both: insert row") << true << true << 14 << int(INSERTROW);
        QTest::newRow("both: delete columns") << true << true << 18 << int(DELETECOLS);
        QTest::newRow("both: closing separator") << true << true << 19 << 0;
    }
    void commands()
    {
        QFETCH(bool, canPosition);
        QFETCH(bool, inTable);
        QFETCH(int, index);
        QFETCH(int, command);
        QCOMPARE(HtmlContextMenu::commandAt({canPosition, false, inTable}, index), command);
    }

    // A right click in the editor of the running program, on plain text, then in a table.
    void rightClickInTheProgram()
    {
        EditorsApp t;
        QVERIFY(t.start());
        t.w->resize(1000, 800);
        t.w->runCommand(QStringLiteral("mnuEditeur"));
        QVERIFY(t.load(QStringLiteral("Html/doc.htm"),
                       "<html><body><p id=p>texte</p><table id=t><tr><td id=a>a</td><td id=b>b</td></tr>"
                       "<tr><td id=c>c</td><td id=d>d</td></tr></table></body></html>"));
        auto rightClick = [&]() {
            QSignalSpy asked(t.edit, &HtmlEditing::ShowContextMenu);
            emit t.edit->customContextMenuRequested(QPoint(10, 10));   // as the engine does for a right click
            return asked.wait(10000);
        };
        auto shown = [&]() {
            QStringList texts;
            for (QAction *a : t.edit->contextMenu()->actions())
                texts << (a->isSeparator() ? QString() : a->text());
            return texts;
        };
        QVERIFY(t.select(QStringLiteral("r.setStart(document.getElementById('p').firstChild,2);r.collapse(true)")));
        QVERIFY(rightClick());
        QCOMPARE(shown(), fixedTexts());
        QVERIFY(!t.edit->contextMenu()->actions().at(3)->isEnabled());   // nothing to cut
        QVERIFY(t.edit->contextMenu()->actions().at(0)->isEnabled());
        QVERIFY(!t.context->InTable);

        QVERIFY(t.select(QStringLiteral("r.setStart(document.getElementById('b').firstChild,0);r.collapse(true)")));
        QVERIFY(rightClick());
        QCOMPARE(shown(), fixedTexts() + tableTexts());
        QCOMPARE(t.context->ContextTableCount, 7);
        // "Supprimer une colonne" deletes the column of the caret.
        QSignalSpy changed(t.edit, &HtmlEditing::DisplayChanged);
        t.edit->contextMenu()->actions().at(16)->trigger();
        QVERIFY(changed.wait(10000));
        const QString html = t.body();
        QVERIFY2(html.contains(QLatin1String("<tr><td id=\"a\">a</td></tr><tr><td id=\"c\">c</td></tr>")), qPrintable(html));

        // "Fermer l'éditeur Html" closes it as the menu does.
        QVERIFY(rightClick());
        t.edit->contextMenu()->actions().at(10)->trigger();
        QTRY_COMPARE(t.dock->HtmlEditorOpen(), qint16(0));
        QVERIFY(t.menus->mnuEd->menuAction()->isEnabled());

        // Closed: no list at all.
        t.edit->contextMenu()->clear();
        QSignalSpy asked(t.edit, &HtmlEditing::ShowContextMenu);
        emit t.edit->customContextMenuRequested(QPoint(10, 10));
        QVERIFY(asked.wait(10000));
        QVERIFY(t.edit->contextMenu()->actions().isEmpty());
    }

    void movableImage()
    {
        EditorsApp t;
        QVERIFY(t.start());
        t.w->runCommand(QStringLiteral("mnuEditeur"));
        QVERIFY(t.load(QStringLiteral("Html/doc.htm"),
                       "<html><body><table><tr><td id=a>x<img id=i src=nothing.png width=20 height=20>y</td></tr></table></body></html>"));
        QVERIFY(t.select(QStringLiteral("r.selectNode(document.getElementById('i'))")));
        t.context->ShowContextMenu();
        QStringList texts;
        for (QAction *a : t.edit->contextMenu()->actions())
            texts << (a->isSeparator() ? QString() : a->text());
        QCOMPARE(texts.size(), 20);
        QCOMPARE(texts.at(12), QStringLiteral("Image d\u00e9pla\u00e7able"));
        QCOMPARE(texts.at(14), QStringLiteral("Ins\u00e9rer une ligne"));
        QSignalSpy changed(t.edit, &HtmlEditing::DisplayChanged);
        t.context->ContextMenuAction(12);
        QVERIFY(changed.wait(10000));
        QVERIFY(t.body().contains(QRegularExpression(QStringLiteral("<img id=\"i\"[^>]*position: absolute"))));
        t.context->ShowContextMenu();
        QCOMPARE(t.edit->contextMenu()->actions().at(12)->text(), QStringLiteral("Image non d\u00e9pla\u00e7able"));
    }
};

QORV_TEST_MAIN(TstHtmlContextMenu)
#include "tst_htmlcontextmenu.moc"
