// The notes window on a profile database of 10,000 notes: opening it to a shown
// grid sorted by date, and a change of sort, each against a bare
// QSqlQueryModel + QTableView showing the same rows from the same file. The
// program runs on a private copy of the built application folder.
#include "BenchSupport.h"
#include "AppFolder.h"

#include "app/QorvApplication.h"
#include "browser/frmBrowser.h"
#include "collections/frmEnotes.h"
#include "platform/Clock.h"
#include "platform/DataControl.h"
#include "platform/DialogResponder.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "platform/WebEngineSetup.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTextStream>
#include <algorithm>
#include <functional>

#include <sqlite3.h>

namespace {

// Until the posted events (paints, deferred deletes) have run.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// `count` notes with French titles and comments, dates over two years.
bool fill(const QString &path, int count)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return false;
    static const char *const words[] = {"abeille", "\xc3\xa9" "cole", "Zèbre", "Histoire", "g\xc3\xa9ographie", "Ocean",
                                        "\xc3\x89tude", "musique", "Langue", "sciences", "\xc3\xa9" "conomie"};
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt *st = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT INTO notes VALUES (?,?,?,?,?,?)", -1, &st, nullptr) == SQLITE_OK;
    const QDateTime start(QDate(2025, 1, 1), QTime(8, 0, 0));
    for (int i = 0; ok && i < count; ++i) {
        const QByteArray title = QByteArray(words[i % 11]) + " " + QByteArray::number(i * 7919 % 10007);
        const QByteArray address = "https://www.site-" + QByteArray::number(i % 977) + ".fr/article-" + QByteArray::number(i) + ".htm";
        const QByteArray date = Clock::dateTimeText(start.addSecs(qint64(i) * 6151)).toUtf8();
        const QByteArray passage = "Un passage choisi sur la page " + QByteArray::number(i) + ", assez long pour une note.";
        const QByteArray comment = QByteArray(words[(i * 3) % 11]) + " : \xc3\xa0 revoir, " + QByteArray::number(i % 5003);
        const QByteArray interest = i % 4 == 0 ? "pertinent" : (i % 4 == 1 ? "exploitable" : (i % 4 == 2 ? "hors sujet" : "-"));
        const QByteArray values[] = {title, address, date, passage, comment, interest};
        for (int c = 0; c < 6; ++c)
            sqlite3_bind_text(st, c + 1, values[c].constData(), int(values[c].size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(st) == SQLITE_DONE && sqlite3_reset(st) == SQLITE_OK;
    }
    sqlite3_finalize(st);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    WebEngineSetup::prepareProcess();
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 15;
    QTextStream out(stdout);
    answerDialogsAsGuest();
    AppFolder fixture;
    if (!fixture.isValid())
        return 1;
    const QString database = fixture.path(QStringLiteral("Profils/invit\u00e9/donn\u00e9es.mdb"));
    if (!fill(database, 10000))
        return 1;
    QorvApplication qorv(AppPaths{fixture.appDir()});
    if (!qorv.start())
        return 1;
    frmBrowser *w = qorv.mainWindow();
    const QSize gridSize(Twips::toPixels(9135), Twips::toPixels(2775));

    // The notes window opened on the view by date and shown, sorted twice, closed by
    // "&Quitter"; then the bare program: a query model over the same file and a
    // table view, doing the same. The two take turns, so that both see the same load.
    QList<double> open, first, sort;
    QList<double> bareOpen, bareFirst, bareSort;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
    db.setDatabaseName(database);
    int shown = 0;
    for (int i = 0; i < runs; ++i) {
        frmEnotes *n = nullptr;
        open << timeMs([&] {
            n = w->windows().window<frmEnotes>(QStringLiteral("frmEnotes"));
            n->show();
            n->repaint();
        });
        shown = n->Adodc1->recordCount();
        settle();
        // The first change of sort stores the composed note; the next one only sorts.
        first << timeMs([&] {
            n->Combo2_Click(int(frmEnotes::sortEntries().indexOf(QStringLiteral("Titre"))));
            n->DataGrid1->repaint();
        });
        sort << timeMs([&] {
            n->Combo2_Click(int(frmEnotes::sortEntries().indexOf(QStringLiteral("Commentaire"))));
            n->DataGrid1->repaint();
        });
        n->cmdAnnuler_Click();
        settle();

        QTableView *view = nullptr;
        QSqlQueryModel *model = nullptr;
        bareOpen << timeMs([&] {
            db.open();
            model = new QSqlQueryModel;
            model->setQuery(QStringLiteral("SELECT * FROM notes ORDER by Date"), db);
            view = new QTableView;
            view->setModel(model);
            view->resize(gridSize);
            view->show();
            view->repaint();
        });
        settle();
        bareFirst << timeMs([&] {
            model->setQuery(QStringLiteral("SELECT * FROM notes ORDER by Titre"), db);
            view->repaint();
        });
        bareSort << timeMs([&] {
            model->setQuery(QStringLiteral("SELECT * FROM notes ORDER by Commentaire"), db);
            view->repaint();
        });
        delete view;
        delete model;
        db.close();
        settle();
    }
    db = QSqlDatabase();

    QSqlDatabase::removeDatabase(QStringLiteral("bare"));

    const double o = median(open), bo = median(bareOpen), s = median(sort), bs = median(bareSort);
    const double f = median(first), bf = median(bareFirst);
    out << QStringLiteral("notes window on 10000 notes (%1 rows shown with the composed note), %2 runs:").arg(shown).arg(runs)
        << Qt::endl
        << QStringLiteral("  opened to a shown grid sorted by date: median %1 ms; bare QSqlQueryModel + QTableView: median %2 ms"
                          " (ratio %3)")
               .arg(o, 0, 'f', 2).arg(bo, 0, 'f', 2).arg(o / bo, 0, 'f', 2)
        << Qt::endl
        << QStringLiteral("  one change of sort (to Commentaire): median %1 ms; bare: median %2 ms (ratio %3)")
               .arg(s, 0, 'f', 2).arg(bs, 0, 'f', 2).arg(s / bs, 0, 'f', 2)
        << Qt::endl
        << QStringLiteral("  the first change (to Titre), which stores the composed note: median %1 ms; bare: median %2 ms (ratio %3)")
               .arg(f, 0, 'f', 2).arg(bf, 0, 'f', 2).arg(f / bf, 0, 'f', 2)
        << Qt::endl;
    return 0;
}
