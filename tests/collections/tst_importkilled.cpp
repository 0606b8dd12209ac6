// A bookmark import of 20,000 bookmarks killed while it writes (SIGKILL, as
// when the workstation is switched off or the program is ended by force), then
// the same file imported again: no shortcut file is left empty or short, no
// bookmark gets a numbered copy beside itself, and every bookmark is there
// exactly once.
//
// The import runs in a child process (qorv_import_child). While it writes, the
// test stops it again and again and looks at the folder being filled; it kills
// it at the first moment a shortcut file stands under its name without its
// whole content (the moment a kill does harm), or once most bookmarks are
// written.
#include "TestFiles.h"
#include "TestMain.h"

#include "collections/frmFavoris.h"
#include "platform/DialogResponder.h"
#include "platform/HtmlText.h"

#include <QDirIterator>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <csignal>

namespace {

constexpr int kFolders = 20;
constexpr int kPerFolder = 1000;

QString folderName(int f) { return QStringLiteral("Dossier %1").arg(f + 1, 2, 10, QLatin1Char('0')); }
QString title(int f, int i) { return QStringLiteral("Signet %1-%2 \u00e9t\u00e9").arg(f + 1).arg(i, 4, 10, QLatin1Char('0')); }
QString address(int f, int i) { return QStringLiteral("https://site%1.example/page-%2.html").arg(f + 1).arg(i); }
QByteArray shortcut(const QString &href) { return "[InternetShortcut]\r\nURL=" + href.toLatin1() + "\r\n"; }

// The child's state letter in /proc ("T" once it is stopped).
QChar processState(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return QChar();
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && close + 2 < line.size() ? QChar::fromLatin1(line.at(close + 2)) : QChar();
}

} // namespace

class TstImportKilled : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_file;
    QMap<QString, QByteArray> m_expected;   // the folder's entries once every bookmark is there

    QString root() const { return m_dir.filePath(QStringLiteral("Favoris")); }

    // How many bookmarks are written, judged from the folder being filled (the
    // last one made, the folders before it being full); the shortcut files of
    // that folder that do not hold their whole content go into `incomplete`.
    int progress(QStringList *incomplete = nullptr) const
    {
        int last = kFolders - 1;
        while (last >= 0 && !QFileInfo::exists(root() + QLatin1Char('/') + folderName(last)))
            --last;
        if (last < 0)
            return 0;
        int count = 0;
        QDirIterator it(root() + QLatin1Char('/') + folderName(last), {QStringLiteral("*.url")}, QDir::Files | QDir::Hidden);
        while (it.hasNext()) {
            it.next();
            ++count;
            const QString key = folderName(last) + QLatin1Char('/') + it.fileName();
            if (incomplete && it.fileInfo().size() != m_expected.value(key).size())
                *incomplete << key;
        }
        return last * kPerFolder + count;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QByteArray html = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                          "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
                          "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n";
        for (int f = 0; f < kFolders; ++f) {
            html += "    <DT><H3 ADD_DATE=\"1700000000\">" + folderName(f).toUtf8() + "</H3>\n    <DL><p>\n";
            m_expected.insert(folderName(f), "<dossier>");
            for (int i = 0; i < kPerFolder; ++i) {
                html += "        <DT><A HREF=\"" + HtmlText::escape(address(f, i)).toUtf8() + "\" ADD_DATE=\"1700000000\">"
                        + HtmlText::escape(title(f, i)).toUtf8() + "</A>\n";
                m_expected.insert(folderName(f) + QLatin1Char('/') + title(f, i) + QStringLiteral(".url"), shortcut(address(f, i)));
            }
            html += "    </DL><p>\n";
        }
        html += "</DL><p>\n";
        m_file = m_dir.filePath(QStringLiteral("signets.html"));
        QVERIFY(writeFile(m_file, html));
    }

    void killedMidwayThenImportedAgain()
    {
        QProcess child;
        QSignalSpy finished(&child, &QProcess::finished);
        child.start(QStringLiteral(QORV_IMPORT_CHILD), {m_file, root()});
        QVERIFY(child.waitForStarted());
        const qint64 pid = child.processId();
        const int total = kFolders * kPerFolder;

        // Under way: a tenth of the bookmarks written.
        QVERIFY(QTest::qWaitFor([&] { return progress() >= total / 10; }, 120000));
        QStringList incomplete;
        int samples = 0;
        int written = 0;
        while (incomplete.isEmpty() && written < total * 9 / 10 && finished.isEmpty()) {
            QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);
            QVERIFY(QTest::qWaitFor([&] { return processState(pid) == QLatin1Char('T'); }, 10000));
            ++samples;
            written = progress(&incomplete);
            if (!incomplete.isEmpty())
                break;   // killed right here, with that file under its name
            QCOMPARE(::kill(pid_t(pid), SIGCONT), 0);
            // Some more written before the next look.
            (void)QTest::qWaitFor([&] { return progress() != written || !finished.isEmpty(); }, 10000);
        }
        QVERIFY2(finished.isEmpty(), "the import ended before it could be killed");
        QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
        QVERIFY(finished.wait(30000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        qInfo("killed after %d looks, %d of %d bookmarks written", samples, progress(), total);

        // What the killed import left: complete shortcut files only.
        const QMap<QString, QByteArray> left = snapshot(root());
        QStringList wrong;
        for (auto it = left.cbegin(); it != left.cend(); ++it)
            if (it.key().endsWith(QLatin1String(".url")) && it.value() != m_expected.value(it.key()))
                wrong << it.key() + QStringLiteral(" (%1 bytes)").arg(it.value().size());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));

        // The second import, through the bookmark window, completes the set.
        frmFavoris dialog(nullptr, root());
        ScopedDialogResponder responder({m_file});
        QTest::mouseClick(dialog.Command1, Qt::LeftButton);
        QCOMPARE(responder.calls().size(), 1);   // the open dialog, and no message
        QCOMPARE(dialog.lastImport.refused, 0);
        QCOMPARE(dialog.lastImport.shortcuts + dialog.lastImport.present, total);
        QMap<QString, QByteArray> after = snapshot(root());
        // The killed import's temporary file, whole or not, under no name the tree shows.
        static const QRegularExpression temporary(QStringLiteral("\\.url\\.[A-Za-z0-9]{6}$"));
        QStringList leftovers;
        for (const QString &key : after.keys())
            if (temporary.match(key).hasMatch())
                leftovers << key;
        QVERIFY2(leftovers.size() <= 1, qPrintable(leftovers.join(QStringLiteral(", "))));
        for (const QString &key : leftovers)
            after.remove(key);
        const QStringList changed = changedEntries(m_expected, after);
        QVERIFY2(changed.isEmpty(), qPrintable(changed.mid(0, 20).join(QStringLiteral(", "))));
    }
};

QORV_TEST_MAIN(TstImportKilled)
#include "tst_importkilled.moc"
