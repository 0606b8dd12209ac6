// The site-list window: the table the menu asks for, the rubric and name
// filters, the site-list page under a filter, the composed site's life, and
// the double-click that opens a site.
#include "CollectionsApp.h"
#include "TestMain.h"

#include "collections/frmFavs.h"
#include "platform/DataControl.h"
#include "platform/MsgBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringEncoder>

namespace {

// The six rows of "perso" get rowids 1 to 6, which later queries rely on. They include a quote, a
// rubric in lower case, wildcard characters and NULLs for the filter tests. SQL text is UTF-8,
// hence two bytes for each accented letter.
const QByteArray Sites =
    "INSERT INTO perso VALUES ('A','http://a.test/','Arts','-');"
    "INSERT INTO perso VALUES ('B','http://b.test/','O''Brien','premier');"
    "INSERT INTO perso VALUES ('C','http://c.test/','Sciences',NULL);"
    "INSERT INTO perso VALUES ('Remise 100%_','http://r.test/','Arts','-');"
    "INSERT INTO perso VALUES ('Remise 100xy','http://s.test/','arts','-');"
    "INSERT INTO perso VALUES (NULL,'http://n.test/','Arts','-');"
    "INSERT INTO sites VALUES ('G\xc3\xa9n\xc3\xa9rale','http://g.test/','Arts','-');";

// The names the data control holds now, in its order and under the filter in force, the composed
// site included. A NULL name comes out as an empty string.
QStringList names(frmFavs *f)
{
    QStringList out;
    for (int i = 0; i < f->Adodc1->recordCount(); ++i)
        out << f->Adodc1->value(i, QStringLiteral("Nom")).toString();
    return out;
}

} // namespace

// Each test gets its own program and database. open() leaves seven records in the personal list:
// the six of the fixture and the composed site, which isn't stored until a command or a filter
// does so.
class TestSiteList : public QObject {
    Q_OBJECT

    // Started on a page "Page S", with the fixture sites and rubrics; the site list asked for.
    frmFavs *open(CollectionsApp &app, const char *item = "mnuBase1")
    {
        // Records and rubrics must be in place before begin(). The rubrics are out of order to
        // show the sort, and no site has the rubric "Vide".
        if (!app.sql(Sites)
            || !app.fixture.writeFile(QStringLiteral("Profils/invit\u00e9/rubriques.txt"),
                                      "Sciences\r\nArts\r\nO'Brien\r\nVide\r\n")
            || !app.begin())
            return nullptr;
        // The page has to be shown before the menu item is triggered, because the composed site
        // takes its name and address from the current page.
        if (!app.show(app.page(QStringLiteral("s"), QStringLiteral("Page S"), QStringLiteral("Texte")), QStringLiteral("Page S")))
            return nullptr;
        app.item(QLatin1String(item))->trigger();
        return app.loaded<frmFavs>(QStringLiteral("frmFavs"));
    }

    // Chooses a rubric in the rubric box from the keyboard.
    static void choose(frmFavs *f, const QString &name)
    {
        // Home goes to the first entry even when none is chosen, then Down moves to the wanted
        // one: "O'Brien", at index 1, takes one step and passes through "Arts". An unknown name
        // gives -1 and leaves the first rubric chosen.
        QTest::keyClick(f->Combo1, Qt::Key_Home);
        for (int i = 0; i < f->Combo1->findText(name); ++i)
            QTest::keyClick(f->Combo1, Qt::Key_Down);
    }

private slots:
    // The site-list page prints the current date and time, so the clock is fixed to make its bytes
    // predictable.
    void init() { Clock::setFixed(QDateTime(QDate(2026, 12, 21), QTime(14, 5, 9))); }
    // Runs after a failed test too, so the fixed time never leaks into the next one.
    void cleanup() { Clock::clearFixed(); }

    void opensOnTheComposedSite()
    {
        CollectionsApp app;
        frmFavs *f = open(app);
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Liste des sites web (invit\u00e9)"));
        QCOMPARE(f->table(), QStringLiteral("perso"));
        // Six sites of the fixture and the composed one, which comes last: position 6 counted from
        // 0, shown as "7/7" in Label4.
        QCOMPARE(f->Adodc1->recordCount(), 7);
        QCOMPARE(f->Adodc1->position(), 6);
        QCOMPARE(static_cast<QLineEdit *>(f->txtField[0])->text(), QStringLiteral("Page S"));
        QCOMPARE(static_cast<QLineEdit *>(f->txtField[1])->text(), CollectionsApp::url(app.pages.filePath(QStringLiteral("s.htm"))));
        QCOMPARE(static_cast<QLineEdit *>(f->txtField[2])->text(), QStringLiteral("-"));
        QCOMPARE(static_cast<QPlainTextEdit *>(f->txtField[3])->toPlainText(), QStringLiteral("-"));
        // No rubric is chosen at first; the box shows its placeholder, which is not one of its
        // entries.
        QCOMPARE(f->Combo1->currentIndex(), -1);
        QCOMPARE(f->Combo1->placeholderText(), QStringLiteral("Afficher tout"));
        QStringList rubrics;
        for (int i = 0; i < f->Combo1->count(); ++i)
            rubrics << f->Combo1->itemText(i);
        QCOMPARE(rubrics, (QStringList{QStringLiteral("Arts"), QStringLiteral("O'Brien"), QStringLiteral("Sciences"),
                                       QStringLiteral("Vide")}));
        QCOMPARE(f->Label4->text(), QStringLiteral("7/7"));
        // The mark on the menu item doesn't stay after the window has opened.
        QVERIFY(!app.item(QStringLiteral("mnuBase1"))->isChecked());
    }

    // Each command clears the other list's mark: the window opens the list asked for.
    void theListAskedForOpens()
    {
        CollectionsApp app;
        frmFavs *f = open(app);
        QVERIFY(f);
        // An open window keeps its table, even though the menu mark moves to the other list.
        app.item(QStringLiteral("mnuBase2"))->trigger();   // while open: forward, unchanged
        QCOMPARE(app.loaded<frmFavs>(QStringLiteral("frmFavs")), f);
        QCOMPARE(f->table(), QStringLiteral("perso"));
        QVERIFY(app.item(QStringLiteral("mnuBase2"))->isChecked());
        QTest::mouseClick(f->cmdOK0, Qt::LeftButton);
        QVERIFY(app.gone(QStringLiteral("frmFavs")));
        // The mark left on the other item by the previous command must not decide: this command
        // clears it and opens "perso".
        app.item(QStringLiteral("mnuBase1"))->trigger();
        f = app.loaded<frmFavs>(QStringLiteral("frmFavs"));
        QVERIFY(f);
        QCOMPARE(f->table(), QStringLiteral("perso"));
        QTest::mouseClick(f->cmdOK0, Qt::LeftButton);
        QVERIFY(app.gone(QStringLiteral("frmFavs")));
        app.item(QStringLiteral("mnuBase2"))->trigger();
        f = app.loaded<frmFavs>(QStringLiteral("frmFavs"));
        QVERIFY(f);
        QCOMPARE(f->table(), QStringLiteral("sites"));
        // The general table has one site of its own; the second name is the composed site of the
        // current page.
        QCOMPARE(names(f), (QStringList{QStringLiteral("G\u00e9n\u00e9rale"), QStringLiteral("Page S")}));
    }

    // `rubric` is chosen in the box and `name` is typed for the name filter; an empty value leaves
    // that filter out, except in the last row. Expected names are in the order shown, with the
    // NULL name first.
    void filters_data()
    {
        QTest::addColumn<QString>("rubric");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("rubric with a quote") << "O'Brien" << "" << QStringList{QStringLiteral("B")};
        // Finds 'Arts' and 'arts' alike. The composed site is absent because its rubric is "-".
        QTest::newRow("rubric, case ignored") << "Arts" << ""
                                              << QStringList{QString(), QStringLiteral("A"), QStringLiteral("Remise 100%_"),
                                                             QStringLiteral("Remise 100xy")};
        QTest::newRow("rubric matching nothing") << "Vide" << "" << QStringList{};
        // Both characters stand for themselves. Taken as wildcards, "100%_" would also find
        // "Remise 100xy", where "xy" fits "%_".
        QTest::newRow("name with % and _") << "" << "100%_" << QStringList{QStringLiteral("Remise 100%_")};
        // The quotes must be searched as plain text, which no name contains. Taken as SQL, they
        // could change the condition and let other records through.
        QTest::newRow("name with a quote") << "" << "' OR ''='" << QStringList{};
        // The name filter replaces the rubric filter instead of narrowing it, otherwise only B
        // would remain. An empty name finds each site that has one, so the site with a NULL name
        // is the one of the seven left out.
        QTest::newRow("empty name after a rubric filter")
            << "O'Brien" << "" << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                              QStringLiteral("Page S"), QStringLiteral("Remise 100%_"),
                                              QStringLiteral("Remise 100xy")};
    }

    void filters()
    {
        QFETCH(QString, rubric);
        QFETCH(QString, name);
        QFETCH(QStringList, expected);
        CollectionsApp app;
        frmFavs *f = open(app);
        QVERIFY(f);
        // The first and last rows hold the same rubric and name, so only the row's title tells
        // that the name button is to be pressed as well.
        const bool both = QString::fromLatin1(QTest::currentDataTag()).startsWith(QLatin1String("empty name"));
        if (!rubric.isEmpty()) {
            // choose() can end on the wrong entry if the name is missing from the box, hence the
            // check that follows.
            choose(f, rubric);
            QCOMPARE(f->Combo1->currentText(), rubric);
        }
        if (!name.isEmpty() || both) {
            f->Text1->setText(name);
            QTest::mouseClick(f->Command5, Qt::LeftButton);
            if (both)   // the rubric box is left as it was
                QCOMPARE(f->Combo1->currentText(), rubric);
        }
        QCOMPARE(names(f), expected);
        // The count is that of the filtered records, 0 included. Label5 takes the place of Label4
        // while a filter is in force.
        QCOMPARE(f->Label5->text(), QString::number(expected.size()) + QStringLiteral(" enregistrement(s) filtr\u00e9(s)"));
        QVERIFY(f->Label5->isVisible());
        QVERIFY(!f->Label4->isVisible());
        QTest::mouseClick(f->Command6, Qt::LeftButton);   // "Afficher tout"
        QCOMPARE(f->Adodc1->recordCount(), 7);   // the composed site, stored by the filter, included
        QVERIFY(f->Label4->isVisible());
        QVERIFY(!f->Label5->isVisible());
        QCOMPARE(f->Combo1->currentIndex(), -1);
        // Showing everything clears the rubric box but leaves the typed name where it is.
        QCOMPARE(f->Text1->text(), name);
    }

    void siteListPageUnderARubricFilter()
    {
        CollectionsApp app;
        frmFavs *f = open(app);
        QVERIFY(f);
        // Leaves B as the only record, so the page must hold one row.
        choose(f, QStringLiteral("O'Brien"));
        QTest::mouseClick(f->Command3, Qt::LeftButton);
        QVERIFY(app.gone(QStringLiteral("frmFavs")));
        const QString font = QStringLiteral("<FONT FACE=\"TAHOMA\" SIZE=\"-1\">");
        // Compared byte for byte, so tags, blanks and line ends must stay exactly as the program
        // writes them. The heading carries the profile's name and the fixed time.
        const QString page =
            QStringLiteral("<HTML><TITLE>Liste de sites web</TITLE><HEAD><CENTER><B>LISTE DE SITES WEB</B> (invit\u00e9)"
                           "<BR>\u00e9tablie au 21/12/2026 14:05:09</CENTER></HEAD><BODY><BR><BR><TABLE BORDER=1 WIDTH=100%>"
                           "<TR><TD bgcolor=#C0C0C0 align=center><B>Nom du site</B></TD>"
                           "<TD bgcolor=#C0C0C0 align=center><B>Adresse URL</B></TD>"
                           "<TD bgcolor=#C0C0C0 align=center><B>Rubrique</B></TD>"
                           "<TD bgcolor=#C0C0C0 align=center><B>Commentaires</B></TR><TD>\r\n")
            + QStringLiteral("<TR><TD>") + font + QStringLiteral("B</FONT></TD><TD> ") + font
            + QStringLiteral("<A HREF=\"http://b.test/\">http://b.test/</A></FONT></TD><TD> ") + font
            + QStringLiteral("O'Brien </FONT></TD><TD> ") + font + QStringLiteral("premier </FONT></TD></TR> \r\n")
            + QStringLiteral("</FONT></TABLE><BR><BR></BODY></HTML>\r\n");
        QStringEncoder cp1252("windows-1252");
        QCOMPARE(app.fixture.readFile(QStringLiteral("Liste.htm")), QByteArray(cp1252(page)));
        // The composed site was stored; the page opened in a new tab.
        QCOMPARE(app.rows("SELECT Nom FROM perso WHERE Rubrique='-'"), QStringList{QStringLiteral("Page S")});
        // The tab loads on its own time, so the address is polled and not read once.
        QTRY_VERIFY_WITH_TIMEOUT(app.w()->ActiveBrowser()->LocationURL().endsWith(QLatin1String("/Liste.htm")), 20000);
    }

    // `added` lists the rows beyond the fixture's six that are left after the window closes, as
    // name, rubric and comment joined by "|".
    void composedSiteLife_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("added");
        QTest::newRow("Quitter, pending") << "quit" << QStringList{};
        QTest::newRow("Ajouter un site, then Quitter") << "add" << QStringList{QStringLiteral("Page S|-|-")};
        QTest::newRow("Ajouter un site twice") << "add twice" << QStringList{QStringLiteral("Page S|-|-")};
        // Choosing a rubric stores the composed site, as the filter test shows. Quitting must take
        // it out again even though the filter hides it from the window.
        QTest::newRow("Quitter under a filter that hides it") << "filter" << QStringList{};
    }

    void composedSiteLife()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, added);
        CollectionsApp app;
        frmFavs *f = open(app);
        QVERIFY(f);
        // Both "add" and "add twice" press the button here; the second press is below.
        if (action.startsWith(QLatin1String("add")))
            QTest::mouseClick(f->Command4, Qt::LeftButton);
        if (action == QLatin1String("add twice")) {
            // The first press stored the page's site and began an empty one. Storing that one is
            // refused with a message, so the table gains one row and not two.
            QTest::mouseClick(f->Command4, Qt::LeftButton);   // the new composed site is empty
            QCOMPARE(app.messages(), QStringList{QStringLiteral(
                                         "Il est inutile de vouloir ajouter des lignes vides ! Il est conseill\u00e9 de "
                                         "quitter la base de donn\u00e9es et de la relancer afin d'\u00e9viter le probl\u00e8me.")});
        }
        if (action == QLatin1String("filter")) {
            choose(f, QStringLiteral("Sciences"));
            // The composed site, with its rubric "-", is no longer among the records shown when
            // the window is closed.
            QCOMPARE(names(f), QStringList{QStringLiteral("C")});
        }
        QTest::mouseClick(f->cmdOK0, Qt::LeftButton);
        QVERIFY(app.gone(QStringLiteral("frmFavs")));
        QCOMPARE(app.rows("SELECT count(*) FROM perso"), QStringList{QString::number(6 + added.size())});
        // Rowids 1 to 6 belong to the fixture, so whatever the window added has a higher one.
        QCOMPARE(app.rows("SELECT Nom, Rubrique, Commentaires FROM perso WHERE rowid > 6"), added);
    }

    void doubleClickOpensTheSiteAddress()
    {
        CollectionsApp app;
        frmFavs *f = open(app);
        QVERIFY(f);
        const QString target = app.page(QStringLiteral("t"), QStringLiteral("Cible"), QStringLiteral("ici"));
        // The address is changed in the field only and never stored by the test: the double click
        // must open what the field shows, not the address of page "Page S".
        auto *url = static_cast<QLineEdit *>(f->txtField[1]);
        url->setText(CollectionsApp::url(target));
        auto *comments = static_cast<QPlainTextEdit *>(f->txtField[3]);
        comments->setPlainText(QStringLiteral("un commentaire"));
        // The double click is made on the comment, yet the address opened comes from the address
        // field. It goes to the viewport, where a text box receives its mouse events.
        QTest::mouseDClick(comments->viewport(), Qt::LeftButton);
        // The new tab exists as soon as the click returns; only the loading of its page has to be
        // waited for.
        QCOMPARE(int(app.w()->TabCount()), 2);
        QTRY_COMPARE_WITH_TIMEOUT(app.w()->ActiveBrowser()->LocationURL(), CollectionsApp::url(target), 20000);
        // The list stays open here, while the command that writes the site-list page closes it.
        QCOMPARE(app.loaded<frmFavs>(QStringLiteral("frmFavs")), f);
    }
};

QORV_TEST_MAIN(TestSiteList)
#include "tst_sitelist.moc"
