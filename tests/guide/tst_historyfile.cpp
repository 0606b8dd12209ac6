// The history file of a profile that other programs share, and the faults
// around it: a save keeps what another program added to the file since it was
// read; a symbolic link in place of the file is neither read nor written, and
// the end of the run says so and lets the user keep the list; the temporary
// file of a save that was interrupted is cleared at the next start, and
// nothing else is.
#include "HistoryApp.h"
#include "TestFiles.h"
#include "TestMain.h"

#include "browser/CommandKeys.h"
#include "browser/MainCommands.h"
#include "browser/WindowCommands.h"
#include "platform/MsgBox.h"

#include <QDir>
#include <QListView>
#include <QLockFile>
#include <QPushButton>

namespace {

const QString kQuitQuestion = QStringLiteral("Etes-vous s\u00fbr de vouloir quitter ?");

QString notSavedMessage(const QString &file)
{
    return QStringLiteral("L'historique n'a pas pu \u00eatre enregistr\u00e9 dans le fichier \u00ab %1 \u00bb.\n\n"
                          "Voulez-vous quitter quand m\u00eame ? Les adresses visit\u00e9es depuis le dernier "
                          "enregistrement seront perdues. R\u00e9pondez Non pour les garder en m\u00e9moire : elles "
                          "seront enregistr\u00e9es \u00e0 la prochaine fermeture de l'historique ou du logiciel.")
        .arg(file);
}

QByteArray lines(const QStringList &entries)
{
    QByteArray out;
    for (const QString &e : entries)
        out += e.toLatin1() + "\r\n";
    return out;
}

// A history file of a little over a mebibyte: "a" twice, addresses up to one
// whose CR is the file's last byte in its first mebibyte (where a read in
// pieces of that size cuts it), then `afterCr` and the line "z".
std::pair<QByteArray, QStringList> acrossAMebibyte(const QByteArray &afterCr)
{
    QByteArray bytes("a\r\na\r\n");
    QStringList listed{"a"};
    const qsizetype crAt = (1 << 20) - 1;
    for (int n = 0;; ++n) {
        QByteArray line = "http://exemple.fr/page-" + QByteArray::number(n);
        const qsizetype room = crAt - bytes.size();   // the line's length if its CR is at crAt
        if (room - line.size() - 2 < line.size() + 40) {
            line += QByteArray(room - line.size(), 'x');
            bytes += line + '\r' + afterCr + "z\r\n";
            listed << QString::fromLatin1(line) << QStringLiteral("z");
            return {bytes, listed};
        }
        bytes += line + "\r\n";
        listed << QString::fromLatin1(line);
    }
}

} // namespace

class TestHistoryFile : public QObject {
    Q_OBJECT

private slots:
    // Between this program's read of the file and its save, another program
    // sharing the profile wrote the file: what it added is kept, after this
    // program's own list.
    void saveKeepsWhatAnotherProgramAdded_data()
    {
        QTest::addColumn<QByteArray>("meanwhile");   // the file as the other program left it; "-": removed
        QTest::addColumn<bool>("clearOurs");          // "Effacer la liste" here before the save
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<bool>("sameTime");           // the file's time put back as it was when read
        QTest::addColumn<QString>("removedHere");     // removed here with "Retirer" before the save
        QTest::newRow("an address added") << QByteArray("a\r\nb\r\nx\r\n") << false << QByteArray("a\r\nb\r\ny\r\nx\r\n") << false << QString();
        QTest::newRow("addresses added twice, one also ours")
            << QByteArray("a\r\nb\r\nx\r\ny\r\nx\r\nz\r\n") << false << QByteArray("a\r\nb\r\ny\r\nx\r\nz\r\n") << false << QString();
        QTest::newRow("one removed there, one added") << QByteArray("a\r\nx\r\n") << false
                                                       << QByteArray("a\r\nb\r\ny\r\nx\r\n") << false << QString();
        // Written within the same step of the file system's clock: the file's
        // size and time are as this program read them, its bytes are not.
        QTest::newRow("rewritten there at its length and time") << QByteArray("a\r\nx\r\n") << false
                                                                << QByteArray("a\r\nb\r\ny\r\nx\r\n") << true << QString();
        QTest::newRow("emptied there") << QByteArray() << false << QByteArray("a\r\nb\r\ny\r\n") << false << QString();
        QTest::newRow("removed there") << QByteArray("-") << false << QByteArray("a\r\nb\r\ny\r\n") << false << QString();
        QTest::newRow("unchanged there") << QByteArray("a\r\nb\r\n") << false << QByteArray("a\r\nb\r\ny\r\n") << false << QString();
        QTest::newRow("emptied here, one added there") << QByteArray("a\r\nb\r\nx\r\n") << true << QByteArray("x\r\n") << false << QString();
        QTest::newRow("lines after an empty line are not read")
            << QByteArray("a\r\nb\r\nx\r\n\r\nw\r\n") << false << QByteArray("a\r\nb\r\ny\r\nx\r\n") << false << QString();
        // An address removed here stays removed though the file still has it; one
        // added here and removed again is kept when the other program added it too.
        QTest::newRow("removed here, still there")
            << QByteArray("a\r\nb\r\nx\r\n") << false << QByteArray("b\r\ny\r\nx\r\n") << false << QStringLiteral("a");
        QTest::newRow("added and removed here, added there")
            << QByteArray("a\r\nb\r\ny\r\n") << false << QByteArray("a\r\nb\r\ny\r\n") << false << QStringLiteral("y");
        QTest::newRow("removed then emptied here, one added there")
            << QByteArray("a\r\nb\r\nx\r\n") << true << QByteArray("x\r\n") << false << QStringLiteral("a");
    }
    void saveKeepsWhatAnotherProgramAdded()
    {
        QFETCH(QByteArray, meanwhile);
        QFETCH(bool, clearOurs);
        QFETCH(QByteArray, saved);
        QFETCH(bool, sameTime);
        QFETCH(QString, removedHere);
        HistoryApp t;
        QVERIFY(t.begin());
        QVERIFY(writeAll(t.historyFile(), "a\r\nb\r\n"));
        t.store()->load();
        QCOMPARE(t.store()->entries(), (QStringList{"a", "b"}));
        t.store()->append(QStringLiteral("y"));
        if (!removedHere.isEmpty()) {
            const qsizetype row = t.store()->entries().indexOf(removedHere);
            QVERIFY(row >= 0);
            t.h()->lstHistory->setCurrentIndex(t.store()->VisitedUrls->index(int(row)));
            t.h()->Command3->click();
            QVERIFY(!t.store()->entries().contains(removedHere));
        }
        if (clearOurs)
            t.h()->Command4->click();
        const QDateTime readTime = QFileInfo(t.historyFile()).lastModified();
        if (meanwhile == "-")
            QVERIFY(QFile::remove(t.historyFile()));
        else
            QVERIFY(writeAll(t.historyFile(), meanwhile));
        if (sameTime) {
            QFile file(t.historyFile());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(readTime, QFileDevice::FileModificationTime));
        }

        t.h()->Fermer_Click();
        QCOMPARE(readAll(t.historyFile()), saved);
        // Read again, the list is the file's.
        QCOMPARE(lines(t.store()->entries()), saved);
    }

    // A history file found at start-up, a page visited, then "Consulter
    // l'historique" and "Fermer": a file of lines each followed by CR LF, some
    // of them repeats, keeps its bytes and gets the new address added at its
    // end (reading it removes the repeats again); any other file is written
    // again whole, each address once. Either way, read again, it gives the list.
    void fermerAddsTheNewAddressAtTheEnd_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<bool>("kept");   // the file's bytes stay, the new line after them
        QTest::newRow("repeats") << QByteArray("a\r\nb\r\na\r\nc\r\nb\r\n") << QStringList{"a", "b", "c"} << true;
        QTest::newRow("a line repeated at once") << QByteArray("a\r\na\r\na\r\nb\r\n") << QStringList{"a", "b"} << true;
        QTest::newRow("no repeat") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"} << true;
        QTest::newRow("lines after an empty line") << QByteArray("a\r\nb\r\na\r\n\r\nz\r\n") << QStringList{"a", "b"} << false;
        QTest::newRow("a last line without its line end") << QByteArray("a\r\nb\r\na\r\nc") << QStringList{"a", "b", "c"} << false;
        QTest::newRow("LF line ends") << QByteArray("a\nb\na\n") << QStringList{"a", "b"} << false;
        QTest::newRow("a CR alone") << QByteArray("a\rb\r\na\r\n") << QStringList{"a", "b"} << false;
        const auto [split, splitListed] = acrossAMebibyte("\n");
        QTest::newRow("a CR LF across a mebibyte") << split << splitListed << true;
        const auto [alone, aloneListed] = acrossAMebibyte(QByteArray());
        QTest::newRow("a CR alone at a mebibyte") << alone << aloneListed << false;
    }
    void fermerAddsTheNewAddressAtTheEnd()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, listed);
        QFETCH(bool, kept);
        HistoryApp t;
        const QString path = t.fixture.path(QStringLiteral("Profils/invit\u00e9/historique.txt"));
        QVERIFY(writeFile(path, file));
        QVERIFY(t.begin());
        // The empty page the program starts on is the first address visited.
        const QStringList started = listed + QStringList{QStringLiteral("about:blank")};
        QCOMPARE(t.store()->entries(), started);
        const QString page = t.url(t.page(QStringLiteral("A")));
        QVERIFY(t.loadAndLog(0, page));
        t.w()->runCommand(Keys::mnu_EditViewHistory);
        QVERIFY(t.h()->isVisible());

        QTest::mouseClick(t.h()->Fermer, Qt::LeftButton);
        QVERIFY(!t.h()->isVisible());
        const QStringList after = started + QStringList{page};
        QCOMPARE(readFile(path), (kept ? file : lines(listed)) + "about:blank\r\n" + page.toLatin1() + "\r\n");
        QCOMPARE(t.store()->entries(), after);
        // Read again by the history window's load step, the file gives the same list.
        t.store()->load();
        QCOMPARE(t.store()->entries(), after);
    }

    // A symbolic link in place of the history file, to another pupil's file or
    // to a file of the same profile: the file it leads to is never read nor
    // written. "Quitter" says that the list could not be saved; "Non" keeps the
    // program running with the list, and once the file can be written the next
    // "Quitter" saves it.
    void linkInPlaceOfTheFile_data()
    {
        QTest::addColumn<QString>("target");   // relative to the application folder
        QTest::newRow("another profile's file") << QStringLiteral("Profils/dupont/historique.txt");
        QTest::newRow("a file of the same profile") << QStringLiteral("Profils/invit\u00e9/Cache/h.txt");
    }
    void linkInPlaceOfTheFile()
    {
        QFETCH(QString, target);
        HistoryApp t;
        const QByteArray theirs("http://dupont.test/\r\n");
        QVERIFY(writeFile(t.fixture.path(target), theirs));
        const QString file = t.fixture.path(QStringLiteral("Profils/invit\u00e9/historique.txt"));
        QVERIFY(QFile::remove(file));
        QVERIFY(QFile::link(t.fixture.path(target), file));
        QStringList asked;
        QVariantList answers{int(vbYes), int(vbNo)};
        t.answer = [&](const DialogCall &call) -> QVariant {
            asked << call.text;
            return answers.isEmpty() ? QVariant(int(vbOK)) : answers.takeFirst();
        };
        QVERIFY(t.begin());
        QList<int> exits;
        QObject::connect(&t.parts().mainCommands->windowCommands(), &WindowCommands::ended, [&](int code) { exits << code; });
        QVERIFY(!t.store()->entries().contains(QStringLiteral("http://dupont.test/")));
        const QString page = t.url(t.page(QStringLiteral("A")));
        QVERIFY(t.loadAndLog(0, page));

        t.w()->runCommand(QStringLiteral("mnu_Exit"));
        QCOMPARE(asked, (QStringList{kQuitQuestion, notSavedMessage(file)}));
        QCOMPARE(t.calls.last().title, QStringLiteral("Qorv"));
        QCOMPARE(t.calls.last().style, int(vbYesNo + vbExclamation));
        QVERIFY(exits.isEmpty());
        QVERIFY(t.w()->isVisible());
        QVERIFY(QFileInfo(file).isSymLink());
        QCOMPARE(readFile(t.fixture.path(target)), theirs);
        QVERIFY(t.store()->entries().contains(page));

        // The link taken away: the kept list is saved at the next "Quitter".
        QVERIFY(QFile::remove(file));
        asked.clear();
        answers = {int(vbYes)};
        t.w()->runCommand(QStringLiteral("mnu_Exit"));
        QCOMPARE(asked, QStringList{kQuitQuestion});
        QCOMPARE(exits, QList<int>{0});
        const QByteArray saved = readFile(file);
        QVERIFY2(saved.endsWith(page.toLatin1() + "\r\n"), saved.constData());
        QVERIFY(!saved.contains("dupont"));
        QCOMPARE(readFile(t.fixture.path(target)), theirs);
    }

    // "Oui" to the same question ends the program; the file the link leads to
    // is still untouched.
    void linkInPlaceOfTheFileQuitAnyway()
    {
        HistoryApp t;
        const QString target = t.fixture.path(QStringLiteral("Profils/dupont/historique.txt"));
        QVERIFY(writeFile(target, "http://dupont.test/\r\n"));
        const QString file = t.fixture.path(QStringLiteral("Profils/invit\u00e9/historique.txt"));
        QVERIFY(QFile::remove(file));
        QVERIFY(QFile::link(target, file));
        t.answer = [](const DialogCall &call) -> QVariant { return call.style & vbYesNo ? int(vbYes) : int(vbOK); };
        QVERIFY(t.begin());
        QList<int> exits;
        QObject::connect(&t.parts().mainCommands->windowCommands(), &WindowCommands::ended, [&](int code) { exits << code; });
        t.w()->runCommand(QStringLiteral("mnu_Exit"));
        QCOMPARE(exits, QList<int>{0});
        QCOMPARE(t.calls.last().text, notSavedMessage(file));
        QVERIFY(QFileInfo(file).isSymLink());
        QCOMPARE(readFile(target), QByteArray("http://dupont.test/\r\n"));
    }

    // What a save interrupted between the write of its temporary file and the
    // rename left beside the history file is removed at the next start; every
    // other entry stays, and nothing is removed while another program is
    // saving the file.
    void leftoversOfAnInterruptedSave_data()
    {
        QTest::addColumn<bool>("otherSaving");
        QTest::newRow("no other program") << false;
        QTest::newRow("another program saving") << true;
    }
    void leftoversOfAnInterruptedSave()
    {
        QFETCH(bool, otherSaving);
        HistoryApp t;
        const QString profile = t.fixture.path(QStringLiteral("Profils/invit\u00e9"));
        const QByteArray complete("http://a.test/\r\nhttp://b.test/\r\n");
        QVERIFY(writeFile(profile + QStringLiteral("/historique.txt"), "http://a.test/\r\n"));
        QVERIFY(writeFile(profile + QStringLiteral("/historique.txt.QkZrWd"), complete));
        QVERIFY(writeFile(profile + QStringLiteral("/historique.txt.uVbnTy"), "http://a.t"));
        const QString outside = t.fixture.path(QStringLiteral("dehors.txt"));
        QVERIFY(writeFile(outside, "dehors\r\n"));
        // Entries that are not this program's leftovers.
        QVERIFY(writeFile(profile + QStringLiteral("/historique.txt.ancien1"), complete));
        QVERIFY(writeFile(profile + QStringLiteral("/historique.txt.abc123"), complete));
        QVERIFY(writeFile(profile + QStringLiteral("/historique.txt.copie"), complete));
        QVERIFY(writeFile(profile + QStringLiteral("/historique.htm.QkZrWd"), complete));
        QVERIFY(writeFile(profile + QStringLiteral("/rubriques.txt.QkZrWd"), complete));
        QVERIFY(writeFile(profile + QStringLiteral("/Cache/historique.txt.QkZrWd"), complete));
        QVERIFY(QDir().mkpath(profile + QStringLiteral("/historique.txt.Dossie")));
        QVERIFY(QFile::link(outside, profile + QStringLiteral("/historique.txt.LienAb")));
        const QStringList leftovers{QStringLiteral("historique.txt.QkZrWd"), QStringLiteral("historique.txt.uVbnTy")};
        const QMap<QString, QByteArray> before = snapshot(profile);

        QLockFile other(profile + QStringLiteral("/historique.txt.lock"));
        if (otherSaving)
            QVERIFY(other.tryLock(0));
        QVERIFY(t.begin());
        QVERIFY(t.store()->isLoaded());
        QMap<QString, QByteArray> expected = before;
        if (!otherSaving)
            for (const QString &name : leftovers)
                expected.remove(name);
        QMap<QString, QByteArray> after = snapshot(profile);
        after.remove(QStringLiteral("historique.txt.lock"));
        QCOMPARE(changedEntries(expected, after), QStringList());
        QCOMPARE(readFile(outside), QByteArray("dehors\r\n"));
        QCOMPARE(t.store()->entries().first(), QStringLiteral("http://a.test/"));
    }
};

QORV_TEST_MAIN(TestHistoryFile)
#include "tst_historyfile.moc"
