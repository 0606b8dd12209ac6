// Tests of the shared open and save dialog: filters, start folder, listed files and the responder.
#include "TestMain.h"

#include "platform/CommonDialog.h"
#include "platform/DialogResponder.h"

#include <QAbstractItemView>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

namespace {

// QVERIFY returns only from this helper: when the file can't be opened the test is marked as
// failed, but the caller still runs on. The file is closed when `f` goes out of scope.
void touch(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// The names the dialog lists in its folder view.
QStringList listed(QFileDialog &dialog)
{
    QStringList names;
    // Found by the object name that Qt's own file dialog gives its list. Without such a view the
    // result is an empty list, which the caller sees as a mismatch and not as a crash.
    auto *view = dialog.findChild<QAbstractItemView *>(QStringLiteral("listView"));
    if (!view || !view->model())
        return names;
    // The model holds more than the folder shown, so rows are counted under the view's root index
    // and not from the top of the model.
    const QModelIndex root = view->rootIndex();
    for (int r = 0; r < view->model()->rowCount(root); ++r)
        names << view->model()->index(r, 0, root).data().toString();
    // The sort goes by character code, so capitals come first: "NOTE.TXT", "Sans extension",
    // "page.htm". The expected lists must be written in that order.
    names.sort();
    return names;
}

} // namespace

class TstCommonDialog : public QObject {
    Q_OBJECT

private slots:
    void filters_data()
    {
        QTest::addColumn<QString>("vb");
        QTest::addColumn<QStringList>("qt");
        // Descriptions and patterns alternate between the bars. The description keeps its own
        // brackets and the pattern follows in a second pair, which is the part Qt reads. `*.*`
        // turns into `*`, since a name without a dot would not match `*.*`.
        QTest::newRow("open-document filter")
            << "Format Htm (*.htm)|*.htm|Format Txt (*.Txt)|*.txt|Tous les fichiers (*.*)|*.*"
            << QStringList{"Format Htm (*.htm) (*.htm)", "Format Txt (*.Txt) (*.txt)", "Tous les fichiers (*.*) (*)"};
        // A comma with or without a blank after it gives a single space between patterns. The
        // description's `*txt` is copied as it stands; the working pattern `*.txt` comes from the
        // part after the bar.
        QTest::newRow("several patterns, odd blanks")
            << "Web Documents (*.htm, *.html)|*.htm, *.html|Formats Texte (*.doc, *.rtf, *txt)|*.doc,*.rtf, *.txt"
            << QStringList{"Web Documents (*.htm, *.html) (*.htm *.html)",
                           "Formats Texte (*.doc, *.rtf, *txt) (*.doc *.rtf *.txt)"};
        QTest::newRow("description without its pattern") << "Pages|*.htm" << QStringList{"Pages (*.htm)"};
        // An empty filter gives an empty list, not a list holding one empty entry.
        QTest::newRow("empty") << "" << QStringList{};
    }
    void filters()
    {
        QFETCH(QString, vb);
        QFETCH(QStringList, qt);
        QCOMPARE(CommonDialog::qtFilters(vb), qt);
    }

    void startPath_data()
    {
        QTest::addColumn<QString>("fileName");   // relative to the temporary folder; "" none
        QTest::addColumn<QString>("initDir");    // "dir": the temporary folder's "init"
        QTest::addColumn<QString>("expected");
        // Both folders exist in this row, so it settles which of the two is preferred.
        QTest::newRow("FileName's folder wins over InitDir") << "docs/x.rtf" << "init" << "docs/x.rtf";
        QTest::newRow("no FileName: InitDir") << "" << "init" << "init";
        // Only the folder of the name is dropped: "gone/x.rtf" with "init" gives "init/x.rtf".
        QTest::newRow("FileName's folder missing: InitDir and the name") << "gone/x.rtf" << "init" << "init/x.rtf";
    }
    void startPath()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, initDir);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        // Just "docs" and "init" are made. "gone" has to stay absent for the last row.
        QDir(dir.path()).mkpath(QStringLiteral("docs"));
        QDir(dir.path()).mkpath(QStringLiteral("init"));
        CommonDialog d;
        // filePath() of an empty name would give the temporary folder itself, so the row without a
        // file name needs a null string here.
        d.FileName = fileName.isEmpty() ? QString() : dir.filePath(fileName);
        d.InitDir = dir.filePath(initDir);
        // Both sides are cleaned, so a doubled or trailing separator makes no difference.
        QCOMPARE(QDir::cleanPath(d.startPath()), QDir::cleanPath(dir.filePath(expected)));
    }

    // The dialog lists a file without extension under "Tous les fichiers (*.*)",
    // and a name in capitals under "Format Txt (*.Txt)".
    void listing_data()
    {
        // The position of the filter in the list that qtFilters() returns, counted from 0.
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("Format Htm") << 0 << QStringList{"page.htm"};
        QTest::newRow("Format Txt") << 1 << QStringList{"NOTE.TXT"};
        QTest::newRow("Tous les fichiers") << 2 << QStringList{"NOTE.TXT", "Sans extension", "page.htm"};
    }
    void listing()
    {
        QFETCH(int, filter);
        QFETCH(QStringList, names);
        QTemporaryDir dir;
        for (const char *name : {"page.htm", "NOTE.TXT", "Sans extension"})
            touch(dir.filePath(QString::fromLatin1(name)));
        CommonDialog d;
        d.Filter = QStringLiteral("Format Htm (*.htm)|*.htm|Format Txt (*.Txt)|*.txt|Tous les fichiers (*.*)|*.*");
        d.InitDir = dir.path();
        QFileDialog dialog;
        // The dialog is prepared directly and shown with show(), which returns at once. A modal
        // call would block before the list could be read.
        d.prepare(dialog, false);
        // selectNameFilter() needs the exact text of one of the dialog's filters, so it is taken
        // from the same conversion and not typed again.
        dialog.selectNameFilter(CommonDialog::qtFilters(d.Filter).at(filter));
        dialog.show();
        // Qt's file model reads the folder in the background, so the list is polled until it
        // matches, for up to 10 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(listed(dialog), names, 10000);
        dialog.close();
    }

    // The responder stands for the user: what the call carries and what a choice does.
    void responder_data()
    {
        QTest::addColumn<QString>("answer");   // relative; "-" cancel
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("chosen");
        const int mustExist = CommonDialog::OFN_FILEMUSTEXIST | CommonDialog::OFN_PATHMUSTEXIST;
        QTest::newRow("existing file") << "a.htm" << mustExist << true;
        QTest::newRow("cancel") << "-" << mustExist << false;
        // This row and the next give the same missing name. Only the flags differ, so they alone
        // decide between refusal and acceptance.
        QTest::newRow("missing file refused") << "nope.htm" << mustExist << false;
        QTest::newRow("missing file allowed") << "nope.htm" << 0 << true;
    }
    void responder()
    {
        QFETCH(QString, answer);
        QFETCH(int, flags);
        QFETCH(bool, chosen);
        QTemporaryDir dir;
        touch(dir.filePath(QStringLiteral("a.htm")));
        // "-" becomes a null path, and the responder is then handed an invalid QVariant, which
        // stands for a cancelled dialog.
        const QString path = answer == QLatin1String("-") ? QString() : dir.filePath(answer);
        ScopedDialogResponder r({path.isEmpty() ? QVariant() : QVariant(path)});
        CommonDialog d;
        // The folder of this name does not exist, so the proposed path must become InitDir plus
        // "old.rtf", as checked at the end. The name also shows whether a cancelled or refused
        // choice leaves FileName untouched.
        d.FileName = QStringLiteral("/stale/old.rtf");
        d.DialogTitle = QStringLiteral("Ouvrir");
        d.Filter = QStringLiteral("Tous les fichiers (*.*)|*.*");
        d.InitDir = dir.path();
        d.Flags = flags;
        QCOMPARE(d.ShowOpen(), chosen);
        QCOMPARE(d.FileName, chosen ? path : QStringLiteral("/stale/old.rtf"));
        // One call even when the missing file is refused: the dialog is not put up a second time.
        QCOMPARE(r.calls().size(), 1);
        QCOMPARE(r.calls()[0].kind, QStringLiteral("FileOpen"));
        QCOMPARE(r.calls()[0].title, QStringLiteral("Ouvrir"));
        QCOMPARE(r.calls()[0].text, QStringLiteral("Tous les fichiers (*.*) (*)"));
        QCOMPARE(QDir::cleanPath(r.calls()[0].defaultText), QDir::cleanPath(dir.filePath(QStringLiteral("old.rtf"))));
    }
};

QORV_TEST_MAIN(TstCommonDialog)
#include "tst_commondialog.moc"
