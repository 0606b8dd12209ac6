// The rubric list and the add-rubric dialog: the rubric file read item by item,
// deleting and rewriting it, the clicks that delete nothing, adding a rubric,
// and where the rubric file is.
#include "CollectionsApp.h"
#include "TestMain.h"

#include "collections/frmFavs.h"
#include "collections/frmListe.h"
#include "collections/frmRub.h"
#include "platform/DataControl.h"
#include "platform/MsgBox.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

const QString Rubrics = QStringLiteral("Profils/invit\u00e9/rubriques.txt");

// Texts in row order, so comparing the result checks the sort as well as the contents.
QStringList entries(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Same for a combo box. The placeholder "Afficher tout" is not an item, so it never appears in the
// result.
QStringList entries(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

// Each test starts its own program through open(), which leaves both the site list and the rubric
// list open. Tests then work with the mouse and keyboard and compare three things that must agree:
// the file's bytes, List1 and the site list's Combo1.
class TestRubrics : public QObject {
    Q_OBJECT

    // Started with `file` as the rubric file (none when null), the personal list
    // open and its "Modifier..." pressed; the rubric list.
    frmListe *open(CollectionsApp &app, const QByteArray &file)
    {
        // Null and empty differ here: QByteArray() removes the file, QByteArray("") writes one of
        // zero bytes. Either must be done before begin(), so that the program starts with the file
        // in its final state.
        if (file.isNull() ? !app.fixture.remove(Rubrics) : !app.fixture.writeFile(Rubrics, file))
            return nullptr;
        if (!app.begin())
            return nullptr;
        app.item(QStringLiteral("mnuBase1"))->trigger();
        frmFavs *f = app.loaded<frmFavs>(QStringLiteral("frmFavs"));
        if (!f)
            return nullptr;
        // The site list stays loaded behind the rubric list; tests fetch it again to check its
        // rubric box.
        QTest::mouseClick(f->Command7, Qt::LeftButton);
        return app.loaded<frmListe>(QStringLiteral("frmListe"));
    }

    // Clicks the first entry whose text is exactly `rubric`. A text that no entry has, such as "",
    // sends the click to the empty area instead.
    static void clickOn(frmListe *l, const QString &rubric, Qt::MouseButton button = Qt::LeftButton)
    {
        const QList<QListWidgetItem *> found = l->List1->findItems(rubric, Qt::MatchExactly);
        // Five pixels above the bottom edge is free only while the entries don't fill the list, so
        // keep the rubric files of these tests short.
        const QPoint at = found.isEmpty() ? QPoint(10, l->List1->viewport()->height() - 5)   // below the entries
                                          : l->List1->visualItemRect(found.first()).center();
        // Item views take mouse events on their viewport, and visualItemRect() gives viewport
        // coordinates, so the click must go there and not to List1 itself.
        QTest::mouseClick(l->List1->viewport(), button, {}, at);
    }

private slots:
    // Each row pairs the raw bytes of the file with the entries expected in sorted order. Commas
    // and line ends both separate items.
    void reader_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("rubrics");
        // "Arts, musique" splits at the comma and loses the blank before "musique"; the empty last
        // line adds nothing, which leaves three rubrics.
        QTest::newRow("a comma gives two rubrics") << QByteArray("Arts, musique\r\nSciences\r\n\r\n")
                                                   << QStringList{QStringLiteral("Arts"), QStringLiteral("musique"), QStringLiteral("Sciences")};
        QTest::newRow("empty items and leading blanks") << QByteArray(",,Sciences,\r\n  x\r\n")
                                                        << QStringList{QStringLiteral("Sciences"), QStringLiteral("x")};
        QTest::newRow("line feeds alone") << QByteArray("b\na\n") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("case ignored, French order") << QByteArray("Zoologie\r\narts\r\n\xc9" "cole\r\n")
                                                    << QStringList{QStringLiteral("arts"), QStringLiteral("\u00c9cole"), QStringLiteral("Zoologie")};
        QTest::newRow("duplicates stay") << QByteArray("Arts\r\nArts\r\n") << QStringList{QStringLiteral("Arts"), QStringLiteral("Arts")};
        // A null array, which open() turns into a removed file; the next row is an existing file
        // without content. Both give an empty list and still open the window.
        QTest::newRow("missing file") << QByteArray() << QStringList{};
        QTest::newRow("empty file") << QByteArray("") << QStringList{};
    }

    void reader()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, rubrics);
        CollectionsApp app;
        frmListe *l = open(app, file);
        QVERIFY(l);
        QCOMPARE(l->windowTitle(), QStringLiteral("Rubriques de sites"));
        QCOMPARE(entries(l->List1), rubrics);
        // The rubric box of the site list is filled from the same file and must hold the same
        // entries in the same order.
        QCOMPARE(entries(app.loaded<frmFavs>(QStringLiteral("frmFavs"))->Combo1), rubrics);
    }

    void deleteAndRewrite()
    {
        CollectionsApp app;
        // Answers Yes to the deletion question. It is set before open() because the start of the
        // program already makes a dialog call, the profile chooser.
        app.answer = [](const DialogCall &) { return QVariant(int(vbYes)); };
        frmListe *l = open(app, "Arts, musique\r\nSciences\r\n\r\n");
        QVERIFY(l);
        clickOn(l, QStringLiteral("Sciences"));
        QCOMPARE(app.calls.size(), 2);   // the profile chooser, then the question
        QCOMPARE(app.calls.last().text, QStringLiteral("Etes-vous s\u00fbr de vouloir effacer cette rubrique ?"));
        QCOMPARE(app.calls.last().title, QStringLiteral("Effacer une rubrique ?"));
        QCOMPARE(app.calls.last().style, int(vbYesNo | vbInformation));
        // The file is rewritten from the entries left, one to a line: the line "Arts, musique"
        // comes back as two lines and the blank line at the end is gone.
        QCOMPARE(app.fixture.readFile(Rubrics), QByteArray("Arts\r\nmusique\r\n"));
        QCOMPARE(entries(l->List1), (QStringList{QStringLiteral("Arts"), QStringLiteral("musique")}));
        frmFavs *f = app.loaded<frmFavs>(QStringLiteral("frmFavs"));
        QCOMPARE(entries(f->Combo1), (QStringList{QStringLiteral("Arts"), QStringLiteral("musique")}));
        // Refilling the box leaves no rubric chosen.
        QCOMPARE(f->Combo1->currentIndex(), -1);
    }

    // "asked" tells whether the question appears. A left click below the entries still asks it,
    // and even the answer Yes then deletes nothing.
    void clicksThatDeleteNothing_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("on");
        QTest::addColumn<bool>("asked");
        QTest::newRow("right click") << int(Qt::RightButton) << int(vbYes) << "Sciences" << false;
        QTest::newRow("answer No") << int(Qt::LeftButton) << int(vbNo) << "Sciences" << true;
        // The empty text matches no entry, so clickOn() aims below the last one.
        QTest::newRow("below the entries") << int(Qt::LeftButton) << int(vbYes) << "" << true;
    }

    void clicksThatDeleteNothing()
    {
        QFETCH(int, button);
        QFETCH(int, answer);
        QFETCH(QString, on);
        QFETCH(bool, asked);
        CollectionsApp app;
        app.answer = [answer](const DialogCall &) { return QVariant(answer); };
        // Unsorted and with a comma on purpose: any rewrite would give "Arts", "musique" and
        // "Sciences" on three lines, so unchanged bytes prove that the file was not written.
        const QByteArray file("Sciences\r\nArts, musique\r\n");
        frmListe *l = open(app, file);
        QVERIFY(l);
        // A rubric filter in force in the site list stays in force.
        frmFavs *f = app.loaded<frmFavs>(QStringLiteral("frmFavs"));
        // End takes the last entry of the sorted box, "Sciences", and puts its filter in force
        // before the click under test.
        QTest::keyClick(f->Combo1, Qt::Key_End);
        QCOMPARE(f->Combo1->currentText(), QStringLiteral("Sciences"));
        const int filtered = f->Adodc1->recordCount();
        clickOn(l, on, Qt::MouseButton(button));
        // One call is the profile chooser at the start; the second, if any, is the deletion
        // question.
        QCOMPARE(app.calls.size(), asked ? 2 : 1);
        QCOMPARE(app.fixture.readFile(Rubrics), file);
        QCOMPARE(entries(l->List1), (QStringList{QStringLiteral("Arts"), QStringLiteral("musique"), QStringLiteral("Sciences")}));
        QCOMPARE(entries(f->Combo1), entries(l->List1));
        // The click resets the box to its placeholder, but the records stay filtered: the box
        // alone doesn't tell which filter is in force, hence the checks on the record count and on
        // Label5.
        QCOMPARE(f->Combo1->currentIndex(), -1);   // "Afficher tout" shown
        QCOMPARE(f->Adodc1->recordCount(), filtered);
        QVERIFY(f->Label5->isVisible());
    }

    // The start file is always "Sciences", "Arts"; the expected bytes show that adding a rubric
    // also writes the file in sorted order.
    void addRubric_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("listClosedFirst");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("a new rubric") << "Zoologie" << false << QByteArray("Arts\r\nSciences\r\nZoologie\r\n");
        // An empty name is accepted and stored as a blank line, which sorts before all others.
        QTest::newRow("an empty name") << "" << false << QByteArray("\r\nArts\r\nSciences\r\n");
        // Written as typed, on one line. The comma only separates rubrics when the file is read,
        // so the open list shows a single entry here.
        QTest::newRow("a name with a comma") << "Biologie, chimie" << false << QByteArray("Arts\r\nBiologie, chimie\r\nSciences\r\n");
        QTest::newRow("after the list was closed") << "Musique" << true << QByteArray("Arts\r\nMusique\r\nSciences\r\n");
    }

    void addRubric()
    {
        QFETCH(QString, typed);
        QFETCH(bool, listClosedFirst);
        QFETCH(QByteArray, file);
        CollectionsApp app;
        frmListe *l = open(app, "Sciences\r\nArts\r\n");
        QVERIFY(l);
        QTest::mouseClick(l->CmdAjouter, Qt::LeftButton);
        frmRub *r = app.loaded<frmRub>(QStringLiteral("frmRub"));
        QVERIFY(r);
        QCOMPARE(r->Label3->text(), QString());   // until something is typed
        // The add dialog must work without the list that opened it: it stays loaded, writes the
        // file and updates the site list's box.
        if (listClosedFirst) {
            QTest::mouseClick(l->CmdOK, Qt::LeftButton);
            QVERIFY(app.gone(QStringLiteral("frmListe")));
            QVERIFY(app.loaded<frmRub>(QStringLiteral("frmRub")));   // the dialog stays
        }
        // For the empty name a letter is typed and erased, since the path label is filled by
        // typing; without it the label would still be empty at the next check.
        QTest::keyClicks(r->Text1, typed.isEmpty() ? QStringLiteral("x") : typed);
        if (typed.isEmpty())
            QTest::keyClick(r->Text1, Qt::Key_Backspace);
        // The profile's rubric file, written with the system's separators only.
        QCOMPARE(r->Label3->text(), QDir::toNativeSeparators(app.fixture.path(QStringLiteral("Profils/invit\u00e9/rubriques.txt"))));
        QTest::mouseClick(r->ComdOK, Qt::LeftButton);
        QVERIFY(app.gone(QStringLiteral("frmRub")));
        QCOMPARE(app.fixture.readFile(Rubrics), file);
        frmFavs *f = app.loaded<frmFavs>(QStringLiteral("frmFavs"));
        // For the empty name this needs a real empty entry in the box, because contains() compares
        // whole entries.
        QVERIFY(entries(f->Combo1).contains(typed));
        // The entries joined by line ends must equal the file, order included. When the list was
        // closed first, `l` points to a window that is gone and must not be read.
        if (!listClosedFirst)
            QCOMPARE(entries(l->List1).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), QString::fromLatin1(file));
    }

    // Text typed and then cancelled reaches neither the file nor the open list.
    void cancelWritesNothing()
    {
        CollectionsApp app;
        frmListe *l = open(app, "Sciences\r\n");
        QVERIFY(l);
        QTest::mouseClick(l->CmdAjouter, Qt::LeftButton);
        frmRub *r = app.loaded<frmRub>(QStringLiteral("frmRub"));
        QVERIFY(r);
        QTest::keyClicks(r->Text1, QStringLiteral("Autre"));
        QTest::mouseClick(r->ComdAnnuler, Qt::LeftButton);
        QVERIFY(app.gone(QStringLiteral("frmRub")));
        QCOMPARE(app.fixture.readFile(Rubrics), QByteArray("Sciences\r\n"));
        QCOMPARE(entries(l->List1), QStringList{QStringLiteral("Sciences")});
    }

    // All three candidate files exist in every row, each holding a rubric named after its place,
    // so the entry shown tells which file was read.
    void whereTheFileIs_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("rubrics");
        QTest::newRow("rubriques.txt: the profile's") << "rubriques.txt" << QStringList{QStringLiteral("Profil")};
        // Only the exact lower-case name means the profile's file. With a capital R it is an
        // ordinary relative name.
        QTest::newRow("another case: a relative name, in the application folder")
            << "Rubriques.txt" << QStringList{QStringLiteral("Application")};
        // The path is known only at run time, so the test puts the temporary file's full name in
        // place of this word.
        QTest::newRow("a full path") << "ABSOLUTE" << QStringList{QStringLiteral("Ailleurs")};
    }

    void whereTheFileIs()
    {
        QFETCH(QString, setting);
        QFETCH(QStringList, rubrics);
        // Declared before `app` so that it is destroyed after it: the folder outlives the program
        // that reads from it.
        QTemporaryDir elsewhere;
        QFile other(elsewhere.filePath(QStringLiteral("ailleurs.txt")));
        QVERIFY(other.open(QIODevice::WriteOnly) && other.write("Ailleurs\r\n") > 0);
        // Closing flushes the text to disk before the program opens the file.
        other.close();
        CollectionsApp app;
        QVERIFY(app.fixture.writeFile(QStringLiteral("Rubriques.txt"), "Application\r\n"));
        // The setting must be stored before open(), which starts the program.
        app.configure(QStringLiteral("liste de rubriques"),
                      setting == QLatin1String("ABSOLUTE") ? other.fileName() : setting, QStringLiteral("Profils"));
        frmListe *l = open(app, "Profil\r\n");
        QVERIFY(l);
        QCOMPARE(entries(l->List1), rubrics);
    }
};

QORV_TEST_MAIN(TestRubrics)
#include "tst_rubrics.moc"
