// Tests of the history file and window: reading, adding, removing, clearing, saving, failed saves.
#include "HistoryApp.h"
#include "TestMain.h"

#include "browser/VisitedAddresses.h"
#include "platform/TextFile.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStringListModel>

// One running program for the tests that only read and write the history file.
class TestHistory : public QObject {
    Q_OBJECT
    std::unique_ptr<HistoryApp> shared;

    // The list read from `bytes`, as the window loads it.
    QStringList loadFrom(const QByteArray *bytes)
    {
        // Deleting first makes a null `bytes` mean "no file at all", which is a different case
        // from an existing empty file.
        QFile::remove(shared->historyFile());
        if (bytes)
            writeAll(shared->historyFile(), *bytes);
        // An explicit load replaces whatever the shared program held from an earlier test, which
        // is what lets the tests share it.
        shared->store()->load();
        return shared->store()->entries();
    }

private slots:
    void initTestCase()
    {
        // Tests that change the profile folder, start from a prepared file or end the program
        // build their own HistoryApp instead of using this one.
        shared = std::make_unique<HistoryApp>();
        QVERIFY(shared->begin());
    }
    void cleanupTestCase() { shared.reset(); }
    // The shared program answers the next test's dialogs with OK again, whatever this test did.
    void cleanup()
    {
        // Qt Test runs this even when a check has left the test early, so an answer set by ajouter
        // cannot reach the next row.
        shared->answer = nullptr;
        shared->calls.clear();
    }

    void historyFile_data()
    {
        // Separate from "file", since an empty byte array alone could not tell an empty file from
        // a missing one.
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("loaded");
        // The file's bytes after loading and saving with no change in between; they differ from
        // "file" wherever the save is expected to rewrite it.
        QTest::addColumn<QByteArray>("saved");
        // Lines each followed by CR LF, some repeated: nothing new, nothing is
        // written (read again, the file gives the same list).
        QTest::newRow("duplicates removed, first stays") << true << QByteArray("a\r\nb\r\na\r\nc\r\nb\r\n")
                                                         << QStringList{"a", "b", "c"} << QByteArray("a\r\nb\r\na\r\nc\r\nb\r\n");
        // Reading stops at the empty line, so "d" is never listed. The save then writes the list
        // itself, and both the second "a" and everything after "c" disappear from the file.
        QTest::newRow("an empty line ends the list") << true << QByteArray("a\r\nb\r\na\r\nc\r\n\r\nd\r\n")
                                                     << QStringList{"a", "b", "c"} << QByteArray("a\r\nb\r\nc\r\n");
        QTest::newRow("an empty first line: nothing") << true << QByteArray("\r\na\r\n") << QStringList() << QByteArray();
        // The three kinds of line end are all accepted, and "c" counts although nothing follows
        // it. Saving turns them into CR LF.
        QTest::newRow("LF and CR line ends") << true << QByteArray("a\nb\rc") << QStringList{"a", "b", "c"}
                                             << QByteArray("a\r\nb\r\nc\r\n");
        // In Windows-1252 the byte E9 is é and 80 is the euro sign, one byte each. The hex escapes
        // end properly only because the characters after them are not hex digits; a letter from a
        // to f there would be taken into the escape.
        QTest::newRow("cp1252 bytes") << true << QByteArray("http://x.fr/\xe9\r\n\x80uro\r\n")
                                      << QStringList{QStringLiteral("http://x.fr/\u00e9"), QStringLiteral("\u20acuro")}
                                      << QByteArray("http://x.fr/\xe9\r\n\x80uro\r\n");
        QTest::newRow("case matters") << true << QByteArray("A\r\na\r\n") << QStringList{"A", "a"}
                                      << QByteArray("A\r\na\r\n");
        QTest::newRow("commas stay in the entry") << true << QByteArray("http://x.fr/?a=1,2\r\n")
                                                  << QStringList{"http://x.fr/?a=1,2"} << QByteArray("http://x.fr/?a=1,2\r\n");
        // Saving an empty list must still create the file, which the test checks by its existence.
        QTest::newRow("no file") << false << QByteArray() << QStringList() << QByteArray();
    }
    void historyFile()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, file);
        QFETCH(QStringList, loaded);
        QFETCH(QByteArray, saved);
        QCOMPARE(loadFrom(exists ? &file : nullptr), loaded);
        QVERIFY(shared->store()->unload());
        // Needed besides the comparison below, because readAll gives empty bytes for a missing
        // file as well.
        QVERIFY(QFileInfo::exists(shared->historyFile()));
        QCOMPARE(readAll(shared->historyFile()), saved);
    }

    void ajouter_data()
    {
        // An invalid QVariant stands for Cancel, while a valid one holding an empty string stands
        // for OK with nothing typed. Both must leave the list alone.
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("cancel") << QVariant() << QStringList{"a", "b"} << QByteArray("a\r\nb\r\n");
        QTest::newRow("empty") << QVariant(QString()) << QStringList{"a", "b"} << QByteArray("a\r\nb\r\n");
        // Adding by hand keeps the repeat in the list and in the file; it is the reading of a file
        // that drops repeats.
        QTest::newRow("a listed address is added again")
            << QVariant(QStringLiteral("b")) << QStringList{"a", "b", "b"} << QByteArray("a\r\nb\r\nb\r\n");
        // The breaks are removed, not used to split the text: one answer makes one entry. Left in,
        // the empty line would end the list at the next reading and "y" would be lost.
        QTest::newRow("pasted line breaks") << QVariant(QStringLiteral("x\r\n\r\ny")) << QStringList{"a", "b", "xy"}
                                            << QByteArray("a\r\nb\r\nxy\r\n");
        // Nothing remains once the breaks are gone, so this ends like an empty answer.
        QTest::newRow("only line breaks") << QVariant(QStringLiteral("\r\n\n")) << QStringList{"a", "b"}
                                          << QByteArray("a\r\nb\r\n");
        QTest::newRow("typed text as it is") << QVariant(QStringLiteral("http://x.fr/\u00e9 t"))
                                             << QStringList{"a", "b", QStringLiteral("http://x.fr/\u00e9 t")}
                                             << QByteArray("a\r\nb\r\nhttp://x.fr/\xe9 t\r\n");
    }
    void ajouter()
    {
        QFETCH(QVariant, answer);
        QFETCH(QStringList, loaded);
        QFETCH(QByteArray, saved);
        const QByteArray file("a\r\nb\r\n");
        loadFrom(&file);
        shared->calls.clear();
        // The answer is captured by value, so the function stored in the shared program does not
        // refer to a local of this test.
        shared->answer = [answer](const DialogCall &) { return answer; };
        shared->h()->Command1->click();
        // Exactly one dialog may open, and this also guarantees that calls[0] below exists.
        QCOMPARE(shared->calls.size(), 1);
        QCOMPARE(shared->calls[0].kind, QStringLiteral("InputBox"));
        QCOMPARE(shared->calls[0].text, QStringLiteral("Ajouter une adresse web \u00e0 l'historique :"));
        QCOMPARE(shared->calls[0].title, QStringLiteral("Navigateur QORV"));
        QCOMPARE(shared->store()->entries(), loaded);
        QVERIFY(shared->store()->unload());
        QCOMPARE(readAll(shared->historyFile()), saved);
    }

    void retirer_data()
    {
        QTest::addColumn<int>("selected");   // -1: none
        QTest::addColumn<QStringList>("after");
        QTest::newRow("the selected entry") << 1 << QStringList{"a", "c"};
        QTest::newRow("no selection") << -1 << QStringList{"a", "b", "c"};
    }
    void retirer()
    {
        QFETCH(int, selected);
        QFETCH(QStringList, after);
        const QByteArray file("a\r\nb\r\nc\r\n");
        loadFrom(&file);
        frmHistory *h = shared->h();
        // The window is shared between rows, so a selection left by an earlier one would turn the
        // "no selection" row into a removal.
        h->lstHistory->clearSelection();
        // With 1 selected out of a, b, c, the entry "b" goes. With -1 the button is still pressed
        // and must change nothing.
        if (selected >= 0)
            h->lstHistory->setCurrentIndex(h->store().VisitedUrls->index(selected));
        h->Command3->click();
        QCOMPARE(h->store().entries(), after);
    }

    // "Fermer" writes the list as it stands, followed by what another program
    // added to the file since it was read, and reads it back; the next
    // "Fermer", after one more visit, only adds that address to the file.
    void fermerSavesTheListAsItStands_data()
    {
        // A key that picks the branch in the test; the empty string matches none of them and
        // leaves list and file as loaded.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("nothing") << "" << QByteArray("a\r\nb\r\nc\r\n") << QStringList{"a", "b", "c"};
        QTest::newRow("visits") << "visits" << QByteArray("a\r\nb\r\nc\r\nhttp://n1.fr/\r\nhttp://n2.fr/\r\n")
                                << QStringList{"a", "b", "c", "http://n1.fr/", "http://n2.fr/"};
        // The file now holds only x and y, but the list in memory wins the first places: a, b, c
        // and the visit are written, then x and y follow.
        QTest::newRow("the file replaced meanwhile")
            << "replaced" << QByteArray("a\r\nb\r\nc\r\nhttp://n1.fr/\r\nx\r\ny\r\n")
            << QStringList{"a", "b", "c", "http://n1.fr/", "x", "y"};
        // Of the lines found in the file, a, b and c are already listed, so only "w" is carried
        // over, after the visit.
        QTest::newRow("the file grown meanwhile") << "grown" << QByteArray("a\r\nb\r\nc\r\nhttp://n1.fr/\r\nw\r\n")
                                                  << QStringList{"a", "b", "c", "http://n1.fr/", "w"};
        // Both contents are 9 bytes long, three lines of one letter and CR LF, so the size cannot
        // reveal the change.
        QTest::newRow("the file rewritten at its length meanwhile")
            << "rewritten" << QByteArray("a\r\nb\r\nc\r\nhttp://n1.fr/\r\nx\r\ny\r\nz\r\n")
            << QStringList{"a", "b", "c", "http://n1.fr/", "x", "y", "z"};
        QTest::newRow("an entry removed") << "removed" << QByteArray("a\r\nc\r\nhttp://n1.fr/\r\n")
                                          << QStringList{"a", "c", "http://n1.fr/"};
        // The file keeps the fourth line, yet the list read back from it has three entries, since
        // reading drops the repeat.
        QTest::newRow("a repeat added") << "repeat" << QByteArray("a\r\nb\r\nc\r\na\r\n") << QStringList{"a", "b", "c"};
        // The ideograph is written as "?", and because the list is read back after the save, the
        // entry in memory becomes "?" too.
        QTest::newRow("a character Windows-1252 lacks")
            << "lacking" << QByteArray("a\r\nb\r\nc\r\nhttp://x.fr/?\r\n") << QStringList{"a", "b", "c", "http://x.fr/?"};
    }
    void fermerSavesTheListAsItStands()
    {
        QFETCH(QString, change);
        QFETCH(QByteArray, saved);
        QFETCH(QStringList, after);
        const QByteArray file("a\r\nb\r\nc\r\n");
        loadFrom(&file);
        HistoryStore *store = shared->store();
        if (change == QLatin1String("visits")) {
            // The address box is set between the two visits, so that typing the visited address
            // there is shown not to add or drop an entry.
            store->append(QStringLiteral("http://n1.fr/"));
            shared->w()->cboAddress()->setEditText(QStringLiteral("http://n1.fr/"));
            store->append(QStringLiteral("http://n2.fr/"));
        } else if (change == QLatin1String("replaced") || change == QLatin1String("grown")) {
            // Another program writes the file after it was read.
            QVERIFY(writeAll(shared->historyFile(), change == QLatin1String("grown") ? QByteArray("a\r\nb\r\nc\r\nw\r\n")
                                                                                      : QByteArray("x\r\ny\r\n")));
            store->append(QStringLiteral("http://n1.fr/"));
        } else if (change == QLatin1String("rewritten")) {
            // Rewritten at the same length, a minute later by its clock.
            QVERIFY(writeAll(shared->historyFile(), QByteArray("x\r\ny\r\nz\r\n")));
            // The file must be open for setFileTime to work, hence the second opening after
            // writeAll.
            QFile rewritten(shared->historyFile());
            QVERIFY(rewritten.open(QIODevice::ReadWrite));
            // A full minute is added because two writes within the same tick of the file system's
            // clock could otherwise carry equal times.
            QVERIFY(rewritten.setFileTime(QFileInfo(rewritten).lastModified().addSecs(60), QFileDevice::FileModificationTime));
            rewritten.close();
            store->append(QStringLiteral("http://n1.fr/"));
        } else if (change == QLatin1String("removed")) {
            // Goes straight to the model that the window shows; row 1 is "b".
            store->VisitedUrls->removeRows(1, 1);
            store->append(QStringLiteral("http://n1.fr/"));
        } else if (change == QLatin1String("repeat")) {
            store->append(QStringLiteral("a"));
        } else if (change == QLatin1String("lacking")) {
            store->append(QStringLiteral("http://x.fr/\u4e2d"));
        }
        shared->h()->Fermer->click();
        QCOMPARE(readAll(shared->historyFile()), saved);
        QCOMPARE(store->entries(), after);
        // "Fermer" leaves the list loaded, unlike the window's close box, tested further down.
        QVERIFY(store->isLoaded());
        // The second round starts from the list as read back, and appends an address that is in
        // none of the rows.
        const QStringList next = after + QStringList{QStringLiteral("http://n3.fr/")};
        store->append(next.last());
        shared->h()->Fermer->click();
        // The old bytes must come back unchanged with one line added. In the "repeat" row this
        // shows most clearly: the second "a" is still in the file although the list no longer has
        // it, so the file was not rewritten from the list.
        QCOMPARE(readAll(shared->historyFile()), saved + TextFile::encode(next.last()) + "\r\n");
        QCOMPARE(store->entries(), next);
        // An independent reading confirms that file and memory agree.
        store->load();
        QCOMPARE(store->entries(), next);
    }

    // After an entry is removed, a visit to it lists it again at the end, and
    // a visit to an entry still listed adds no second copy.
    void repeatsAfterARemoval()
    {
        const QByteArray file("a\r\nb\r\nc\r\n");
        loadFrom(&file);
        HistoryStore *store = shared->store();
        store->VisitedUrls->removeRows(1, 1);
        // The list is a, c at this point. "a" is listed and adds nothing, "b" is missing and goes
        // to the end, "c" adds nothing, and the second "b" is now listed again, which leaves a, c,
        // b.
        for (const QString &visit : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("b")}) {
            store->append(visit);
            shared->w()->cboAddress()->setEditText(visit);
        }
        QCOMPARE(store->entries(), (QStringList{"a", "c", "b"}));
    }

    void effacerThenFermerWritesAnEmptyFile()
    {
        HistoryApp t;
        QVERIFY(t.begin());
        // Gives the list something to lose; without this the clearing below would prove little.
        QVERIFY(t.loadAndLog(0, t.page(QStringLiteral("A"))));
        QVERIFY(!t.store()->entries().isEmpty());
        // Noted before the window is used, because clearing and saving must leave this value as it
        // was.
        const qint16 toggle = t.store()->SessionRowToggle;
        t.h()->mnu_EditViewHistory_Click();
        t.h()->Command4->click();
        QVERIFY(t.store()->entries().isEmpty());
        t.h()->Fermer->click();
        // QFileInfo::size() is also 0 for a missing file, so existence is checked on its own.
        QVERIFY(QFileInfo::exists(t.historyFile()));
        QCOMPARE(QFileInfo(t.historyFile()).size(), 0);
        QVERIFY(!t.h()->isVisible());
        QVERIFY(t.store()->isLoaded());
        QVERIFY(t.store()->entries().isEmpty());
        QVERIFY(t.store()->sessionRows().isEmpty());
        QCOMPARE(t.store()->SessionRowToggle, toggle);
    }

    void failedSaveKeepsTheList_data()
    {
        QTest::addColumn<bool>("removeProfile");
        QTest::newRow("a read-only history file") << false;
        QTest::newRow("no profile folder") << true;
    }
    void failedSaveKeepsTheList()
    {
        QFETCH(bool, removeProfile);
        HistoryApp t;
        const QByteArray old("a\r\nb\r\n");
        QVERIFY(t.begin());
        QVERIFY(writeAll(t.historyFile(), old));
        // Reloading replaces the list the program built at its start, so "about:blank" is not
        // among the entries expected below.
        t.store()->load();
        QVERIFY(t.loadAndLog(0, t.page(QStringLiteral("A"))));
        const QStringList entries{"a", "b", t.url(t.page(QStringLiteral("A")))};
        QCOMPARE(t.store()->entries(), entries);
        const QString file = t.historyFile();
        // A failed check returns from the function early, and this guard still gives the file its
        // write permission back. Being declared after `t`, it runs before `t` is destroyed.
        auto restore = qScopeGuard([&] { makeWritable(file); });
        if (removeProfile) {
            QVERIFY(QDir(Paths::local(t.w()->ProfileFolder())).removeRecursively());
        } else if (!makeUnwritable(file)) {
            // Skipped, not failed: where the file stays writable the save would succeed and the
            // case could not be tested.
            QSKIP("this file system cannot make a file unwritable for this user");
        }

        t.h()->Fermer_Click();
        if (!removeProfile)
            makeWritable(file);
        // The read-only file keeps its old two lines. With the folder gone there is nothing to
        // read, which readAll reports as empty bytes.
        QCOMPARE(readAll(t.historyFile()), removeProfile ? QByteArray() : old);
        QCOMPARE(t.store()->entries(), entries);
        // The session rows are gone even though the save failed; only the list of addresses is
        // kept.
        QVERIFY(t.store()->sessionRows().isEmpty());

        // Once the file can be written again, the kept list reaches it.
        if (removeProfile)
            QVERIFY(QDir().mkpath(Paths::local(t.w()->ProfileFolder())));
        // The same handler is simply called again: the earlier failure must not have marked the
        // list as saved.
        t.h()->Fermer_Click();
        QCOMPARE(readAll(t.historyFile()), "a\r\nb\r\n" + entries[2].toLatin1() + "\r\n");
    }

    void doubleClickOpensTheEntryInANewTab()
    {
        // The setting is "non", yet the double click below is expected to open a second tab, so it
        // does not depend on this setting.
        HistoryApp t(QStringLiteral("non"));
        const QString a = t.url(t.page(QStringLiteral("A")));
        const QString b = t.url(t.page(QStringLiteral("B")));
        // Written before begin(), so the program finds the file at its start and reads it as the
        // existing history.
        t.fixture.writeFile(QStringLiteral("Profils/invit\u00e9/historique.txt"), (a + "\r\n" + b + "\r\n").toLatin1());
        QVERIFY(t.begin());
        QVERIFY(t.historyFile().endsWith(QStringLiteral("/Profils/invit\u00e9/historique.txt")));
        t.store()->append(b);   // a later duplicate, at the end
        // The start-up page is listed after the two entries read from the file, which puts the
        // second copy of `b` at row 3.
        QCOMPARE(t.store()->entries(), (QStringList{a, b, QStringLiteral("about:blank"), b}));
        QStringList addressTexts;
        // Connected after the start-up, so the first text recorded comes from the double click and
        // not from the first page.
        connect(t.w()->cboAddress(), &QComboBox::editTextChanged, this, [&](const QString &text) { addressTexts << text; });

        t.h()->mnu_EditViewHistory_Click();
        // The item's position is only meaningful, and mouse events only arrive, once the window is
        // really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(t.h()));
        const QModelIndex last = t.store()->VisitedUrls->index(3);
        // visualRect gives coordinates in the viewport, so the row is first scrolled into view and
        // the clicks are sent to the viewport, not to the list widget.
        t.h()->lstHistory->scrollTo(last);
        const QPoint at = t.h()->lstHistory->visualRect(last).center();
        // A plain click comes first, as in a real double click, so the row is already the current
        // one when the double click arrives.
        QTest::mouseClick(t.h()->lstHistory->viewport(), Qt::LeftButton, {}, at);
        PageWait page(t.client());
        QTest::mouseDClick(t.h()->lstHistory->viewport(), Qt::LeftButton, {}, at);
        // Checked without waiting: the tab must exist as soon as the double click has been
        // handled, while the page itself may take longer.
        QCOMPARE(t.w()->TabCount(), qint16(2));
        QVERIFY(!addressTexts.isEmpty());
        QCOMPARE(addressTexts.first(), b);
        QVERIFY(page.wait());
        QCOMPARE(t.w()->ActiveBrowser()->LocationURL(), b);
    }

    void closeBoxSavesAndLoadsAgainAtTheNextUse()
    {
        HistoryApp t;
        QVERIFY(t.begin());
        t.h()->mnu_EditViewHistory_Click();
        t.store()->append(QStringLiteral("http://ferme.fr/"));
        // Closing the window by its close box takes another path than "Fermer": the list is saved
        // and then unloaded.
        QVERIFY(t.h()->close());
        QVERIFY(!t.h()->isVisible());
        // Has to be checked before the calls below, because asking for the session rows loads the
        // list again.
        QVERIFY(!t.store()->isLoaded());
        QCOMPARE(readAll(t.historyFile()), QByteArray("about:blank\r\nhttp://ferme.fr/\r\n"));
        QVERIFY(t.store()->sessionRows().isEmpty());   // a use: loaded again, without the rows
        QVERIFY(t.store()->isLoaded());
        QCOMPARE(t.store()->entries(), (QStringList{"about:blank", "http://ferme.fr/"}));
    }

    void consulterShowsTheWindowOverTheProfilesFile()
    {
        HistoryApp t;
        // Holds a repeat and an empty line, so the expected list a, b, c shows that the start
        // applies the usual reading rules and never reaches "d".
        t.fixture.writeFile(QStringLiteral("Profils/invit\u00e9/historique.txt"), "a\r\nb\r\na\r\nc\r\n\r\nd\r\n");
        QVERIFY(t.begin());
        // The items' places in "&Outils" are checked with the whole menu order.
        QAction *consult = nullptr;
        // Searches the actions of this menu instead of the whole window, so the item must really
        // be there; if it is not, `consult` stays null.
        for (QAction *a : t.w()->mnu_Tools()->actions())
            if (a->objectName() == QLatin1String("mnu_EditViewHistory"))
                consult = a;
        QVERIFY(consult);
        QCOMPARE(consult->text(), QStringLiteral("Consulter l'historique"));
        // The cast brings both sides to the base class type, so the comparison asks whether the
        // window records its visits in this very store.
        QCOMPARE(t.w()->visitedAddresses(), static_cast<VisitedAddresses *>(t.store()));

        QVERIFY(!t.h()->isVisible());
        consult->trigger();
        QVERIFY(t.h()->isVisible());
        QCOMPARE(t.h()->windowTitle(), QStringLiteral("Historique"));
        QCOMPARE(t.h()->tbHist->text(), t.historyFile());
        QCOMPARE(t.store()->VisitedUrls->stringList(), (QStringList{"a", "b", "c", "about:blank"}));
        // The list follows the store while it is shown.
        QVERIFY(t.loadAndLog(0, t.page(QStringLiteral("A"))));
        // Four entries before the load and one for page A make five; the view's model is asked,
        // not the store.
        QCOMPARE(t.h()->lstHistory->model()->rowCount(), 5);
    }

    void programEndSavesTheList()
    {
        HistoryApp t;
        QVERIFY(t.begin());
        // Read while the program is still running, because it is gone by the time the file is
        // checked.
        const QString file = t.historyFile();
        t.store()->append(QStringLiteral("http://fin.fr/"));
        // Destroys the program with no button pressed and no window closed, so the save has to
        // happen on the way out.
        t.app.reset();
        QCOMPARE(readAll(file), QByteArray("about:blank\r\nhttp://fin.fr/\r\n"));
    }
};

QORV_TEST_MAIN(TestHistory)
#include "tst_history.moc"
