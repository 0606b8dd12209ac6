// "&Enregistrer sous" of a page on the running program, where the engine writes
// the file the user chose: on a full disk, in a read-only folder or where a
// folder stands at the name, the program says that the page was not saved and
// the old file stays byte for byte; a link the user chose, in place of the file
// or of its folder, is followed, the file it leads to replaced whole and the
// link kept.
#include "TestFiles.h"
#include "Faults.h"
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/frmBrowser.h"
#include "platform/MsgBox.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

namespace {

enum class Fault { None, FullDisk, ReadOnlyFolder, FileIsFolder, LinkToFile, DanglingLink, LinkToFolder };

// The lone byte E9 is not valid UTF-8 and the line ends in CR LF, so a rewrite through a text
// conversion would alter the bytes and be noticed.
const QByteArray kOld = "<html><body>ancienne copie \xe9t\xe9</body></html>\r\n";
const QByteArray kOutside = "fichier hors du dossier\r\n";
// The literal is split after \xe9 because a hex escape takes every hex digit that follows: the
// next "e" would become part of it.
const QByteArray kPage = "<html><head><title>Page Sauvee</title></head><body>Texte de la page sauv\xe9"
                         "e</body></html>";

} // namespace

// Lets a Fault travel in a QVariant, as the data column and QFETCH need. It specialises a Qt
// template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Fault)

class TstFaultsSaveAs : public QObject {
    Q_OBJECT

    std::unique_ptr<RunningApp> m_run;
    // Read when the dialog is answered, not when the answer is set, so each row must fill it
    // before it runs the command.
    QString m_target;   // the file the save dialog answers
    QTemporaryDir m_page;

private slots:
    // One program and one loaded page serve all the rows; only the folder to save into is built
    // anew for each.
    void initTestCase()
    {
        QVERIFY(writeFile(m_page.filePath(QStringLiteral("page.htm")), kPage));
        m_run = std::make_unique<RunningApp>();
        m_run->answer = [this](const DialogCall &call) -> QVariant {
            if (call.kind == QLatin1String("FileSave"))
                return QStringList{m_target, QStringLiteral("1")};   // the HTML alone
            return int(vbOK);
        };
        QVERIFY(m_run->start());
        QVERIFY(m_run->waitForFirstPage());
        QVERIFY(m_run->load(0, QUrl::fromLocalFile(m_page.filePath(QStringLiteral("page.htm"))).toString()));
    }

    // Members are destroyed in reverse order, which would remove m_page's folder before the
    // program using it; the program is therefore ended here.
    void cleanupTestCase() { m_run.reset(); }

    void saveAs_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("saved");
        QTest::newRow("no fault") << Fault::None << true;
        QTest::newRow("full disk") << Fault::FullDisk << false;
        QTest::newRow("read-only folder") << Fault::ReadOnlyFolder << false;
        QTest::newRow("folder in place") << Fault::FileIsFolder << false;
        QTest::newRow("link to a file") << Fault::LinkToFile << true;
        QTest::newRow("dangling link") << Fault::DanglingLink << true;
        QTest::newRow("link in place of the folder") << Fault::LinkToFolder << true;
    }

    void saveAs()
    {
        QFETCH(Fault, fault);
        QFETCH(bool, saved);
        // Holds both "documents" and "dehors", so the snapshots below also cover the place the
        // links lead to.
        QTemporaryDir top;
        const QString folder = top.filePath(QStringLiteral("documents"));
        const QString outside = top.filePath(QStringLiteral("dehors/copie.htm"));
        m_target = folder + QStringLiteral("/copie.htm");
        // Declared after top and so destroyed before it: both faults are released before the
        // temporary folder is removed.
        std::unique_ptr<FullDisk> disk;
        std::unique_ptr<Unwritable> readOnly;
        switch (fault) {
        case Fault::None:
            QVERIFY(writeFile(m_target, kOld));
            break;
        case Fault::FullDisk:
            // The disk comes first, then the old file on it, and only then the filling, which
            // would leave no room for the old file.
            disk = std::make_unique<FullDisk>(folder, 64);
            if (!disk->active())
                QSKIP("no tmpfs can be mounted here");
            QVERIFY(writeFile(m_target, kOld));
            QVERIFY(disk->fill(0));
            break;
        case Fault::ReadOnlyFolder:
            // Written before the folder is made read-only, as it could not be created there
            // afterwards.
            QVERIFY(writeFile(m_target, kOld));
            readOnly = std::make_unique<Unwritable>(folder);
            if (!readOnly->active())
                QSKIP("the folder cannot be made read-only here");
            break;
        case Fault::FileIsFolder:
            QVERIFY(writeFile(m_target + QStringLiteral("/dedans.txt"), kOld));
            break;
        case Fault::LinkToFile:
            QVERIFY(writeFile(outside, kOutside));
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::link(outside, m_target));
            break;
        case Fault::DanglingLink:
            // Only the folder "dehors" is made, not copie.htm in it, so the link leads to a name
            // that saving has to create.
            QVERIFY(QDir().mkpath(QFileInfo(outside).path()));
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::link(outside, m_target));
            break;
        case Fault::LinkToFolder:
            QVERIFY(writeFile(outside, kOutside));
            QVERIFY(QFile::link(QFileInfo(outside).path(), folder));
            break;
        }
        QMap<QString, QByteArray> expected = snapshot(top.path());
        // This entry is taken out of both snapshots, so it never counts as a change.
        expected.remove(QStringLiteral("documents/remplissage"));

        QSignalSpy requested(QWebEngineProfile::defaultProfile(), &QWebEngineProfile::downloadRequested);
        m_run->calls.clear();
        QVERIFY(m_run->window()->runCommand(QStringLiteral("mnu_SaveAs")));
        // The request may already have come while the command ran; waiting then would be for a
        // second signal that does not come.
        QVERIFY(!requested.isEmpty() || requested.wait(20000));
        // A QPointer turns null if the request is deleted, so the check below does not touch a
        // dead object.
        QPointer<QWebEngineDownloadRequest> download = requested.at(0).at(0).value<QWebEngineDownloadRequest *>();
        QVERIFY(download && download->isSavePageDownload());
        if (!download->isFinished()) {
            // The program watches the same signal, connected before this spy.
            QSignalSpy finished(download.data(), &QWebEngineDownloadRequest::isFinishedChanged);
            QVERIFY(finished.wait(20000));
        }

        QStringList said;
        for (const DialogCall &call : std::as_const(m_run->calls))
            if (call.kind == QLatin1String("MsgBox"))
                said << call.text;
        QMap<QString, QByteArray> after = snapshot(top.path());
        after.remove(QStringLiteral("documents/remplissage"));
        if (!saved) {
            QCOMPARE(said, QStringList{QStringLiteral("La page n'a pas pu \u00eatre enregistr\u00e9e dans le fichier \u00ab ")
                                       + m_target + QStringLiteral(" \u00bb.")});
            // Equal snapshots mean that the old content is intact and also that no partly written
            // file was left behind.
            QCOMPARE(changedEntries(expected, after), QStringList());
            return;
        }
        QCOMPARE(said, QStringList());
        const QString written = fault == Fault::None ? m_target : outside;
        // The text stops before the accented letter, whose bytes depend on the encoding the engine
        // saves in.
        QVERIFY(readFile(written).contains("Texte de la page sauv"));
        // The written file is entered with its new content, so any difference left would be in
        // some other entry, such as a leftover temporary file.
        expected.insert(QDir(top.path()).relativeFilePath(written), readFile(written));
        QCOMPARE(changedEntries(expected, after), QStringList());
        // Here the folder is the link and copie.htm an ordinary file inside it; in the other two
        // link cases the target itself must still be one.
        if (fault == Fault::LinkToFolder)
            QVERIFY(QFileInfo(folder).isSymLink());
        else if (fault != Fault::None)
            QVERIFY(QFileInfo(m_target).isSymLink());
    }
};

QORV_TEST_MAIN(TstFaultsSaveAs)
#include "tst_saveasfaults.moc"
