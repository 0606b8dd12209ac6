// The history files and pages at a school's sizes, in the running program on a
// private copy of the built application folder:
// - the history window's load step on history files of 30,000 and 300,000
//   lines (one in three a repeat), against the same bytes read alone and
//   against a plain decode and split of them (read, widened as Latin-1 and
//   split, no repeats removed);
// - the history page of 30,000 and 300,000 addresses, and the session page of
//   10,000 rows (de-duplicated and written), against writing the same bytes
//   with a bare QFile (the goals: a generated page is not forced to the disk,
//   so the goal compares with that bare write of the same bytes), and, for
//   information, through QSaveFile (written whole, then made sure of on the
//   disk, as the program writes the files it keeps);
// - "Fermer" of the history window over 300,000 addresses after a few visits
//   (the list saved and read again), against writing the file's bytes with a
//   bare QFile and reading them back (the goal holds for every run, the first
//   save after the file was read included); then the next change of the
//   address text.
#include "BenchSupport.h"
#include "AppFolder.h"
#include "TestFiles.h"

#include "app/QorvApplication.h"
#include "browser/frmBrowser.h"
#include "guide/History.h"
#include "guide/HistoryPages.h"
#include "guide/HistoryStore.h"
#include "guide/SessionLog.h"
#include "guide/frmHistory.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/WebEngineSetup.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QSaveFile>
#include <QTextStream>

#include <unistd.h>

namespace {

// The plain way: the bytes widened to text (as Latin-1, the quickest decoding
// Qt has), then split at every line end.
QStringList plainDecodeAndSplit(const QString &path)
{
    return TextFile::splitLines(QString::fromLatin1(readFile(path)));
}

QByteArray uniqueLines(int count)
{
    QByteArray bytes;
    bytes.reserve(count * 80);
    for (int i = 0; i < count; ++i)
        bytes += bench::address(quint32(i)).toLatin1() + "\r\n";
    return bytes;
}

} // namespace

int main(int argc, char *argv[])
{
    WebEngineSetup::prepareProcess();
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 11;
    QTextStream out(stdout);
    answerDialogsAsGuest();
    AppFolder fixture;
    if (!fixture.isValid())
        return 1;
    QorvApplication qorv(AppPaths{fixture.appDir()});
    if (!qorv.start())
        return 1;
    frmBrowser *w = qorv.mainWindow();
    HistoryStore *h = History::store(*w);
    bench::waitUntil([&] { return h->isLoaded(); }, "the history loaded");
    bench::waitIdle();
    const QString file = Paths::local(w->settings().historyFilePath(w->ProfileFolder()));
    bool met = true;

    // The load step.
    auto measureLoad = [&](int count, double goalMs) {
        if (!writeFile(file, bench::historyFile(count)))
            bench::fail("the history file");
        h->load();
        QList<double> load, plain, bytes;
        for (int i = 0; i < runs; ++i) {
            load << timeMs([&] { h->load(); });
            plain << timeMs([&] { plainDecodeAndSplit(file); });
            bytes << timeMs([&] { readFile(file); });
        }
        out << QStringLiteral("history file of %1 lines (%2 after removing repeats), %3 runs:")
                   .arg(count).arg(h->entries().size()).arg(runs) << Qt::endl
            << QStringLiteral("  load step: median %1 ms; plain decode and split %2 ms (ratio %3); the bytes alone %4 ms (ratio %5)")
                   .arg(median(load), 0, 'f', 2).arg(median(plain), 0, 'f', 2).arg(median(load) / median(plain), 0, 'f', 2)
                   .arg(median(bytes), 0, 'f', 2).arg(median(load) / median(bytes), 0, 'f', 2) << Qt::endl;
        met &= bench::goal(out, QStringLiteral("history load step of %1 lines <= %2 ms").arg(count).arg(goalMs),
                           median(load) <= goalMs);
    };
    measureLoad(30000, 3);
    measureLoad(300000, 30);

    // A page written by the program against a bare write of the same bytes,
    // and against a write of them through QSaveFile (written whole, then made
    // sure of on the disk, as the program writes the files it keeps). Each
    // write starts with nothing else waiting to go to the disk.
    struct Page {
        double written, bare, saved;
    };
    auto measurePage = [&](const QString &path, const std::function<void()> &write) {
        write();
        const QByteArray pageBytes = readFile(path);
        QList<double> written, bare, saved;
        for (int i = 0; i < runs; ++i) {
            ::sync();
            written << timeMs(write);
            ::sync();
            bare << timeMs([&] { writeFile(path + QStringLiteral(".copie"), pageBytes); });
            ::sync();
            saved << timeMs([&] {
                QSaveFile f(path + QStringLiteral(".copie"));
                f.open(QIODevice::WriteOnly);
                f.write(pageBytes);
                f.commit();
            });
        }
        return Page{median(written), median(bare), median(saved)};
    };
    for (const int count : {30000, 300000}) {
        writeFile(file, uniqueLines(count));
        h->load();
        const QString page = Paths::local(HistoryPages::historyPagePath(*w));
        const Page p = measurePage(page, [&] { HistoryPages::writeHistoryPage(*w, *h); });
        out << QStringLiteral("history page of %1 addresses, %2 runs: written %3 ms; bare write of the same bytes %4 ms (ratio %5);"
                              " the same bytes through QSaveFile %6 ms (ratio %7)")
                   .arg(count).arg(runs).arg(p.written, 0, 'f', 2).arg(p.bare, 0, 'f', 2).arg(p.written / p.bare, 0, 'f', 2)
                   .arg(p.saved, 0, 'f', 2).arg(p.written / p.saved, 0, 'f', 2)
            << Qt::endl;
        met &= bench::goal(out, QStringLiteral("history page of %1 addresses within 3 times the bare write of its bytes").arg(count),
                           p.written <= 3 * p.bare);
    }

    // Session page: 10,000 rows, one in ten a repeat of the row two before.
    {
        const QDateTime start(QDate(2024, 3, 5), QTime(8, 0, 0));
        QStringList rows;
        std::array<QString, 11> ops;
        for (int i = 0; i < 10000; ++i) {
            const int n = i % 10 == 9 ? i - 2 : i;
            ops[frmBrowser::OpCopy] = n % 4 == 0 ? QStringLiteral("-Copier-") : QString();
            rows << SessionLog::sessionRow(n % 2 == 0, Clock::dateTimeText(start.addSecs(n)), bench::address(quint32(n)), ops);
        }
        const QString page = Paths::local(HistoryPages::sessionPagePath(*w));
        const Page p = measurePage(page, [&] {
            h->setSessionRows(rows);
            HistoryPages::writeSessionPage(*w, *h, HistoryPages::EditPage);
        });
        out << QStringLiteral("session page of 10000 rows (%1 after removing repeats), %2 runs: de-duplicated and written %3 ms;"
                              " bare write of the same bytes %4 ms (ratio %5); the same bytes through QSaveFile %6 ms (ratio %7)")
                   .arg(h->sessionRows().size()).arg(runs).arg(p.written, 0, 'f', 2).arg(p.bare, 0, 'f', 2)
                   .arg(p.written / p.bare, 0, 'f', 2).arg(p.saved, 0, 'f', 2).arg(p.written / p.saved, 0, 'f', 2) << Qt::endl;
        met &= bench::goal(out, QStringLiteral("session page of 10000 rows <= 10 ms and within 2 times the bare write of its bytes"),
                           p.written <= 10 && p.written <= 2 * p.bare);
    }

    // "Fermer" over 300,000 addresses, the window shown, after three visits and a revisit.
    {
        writeFile(file, bench::historyFile(450000));   // 300,000 addresses once repeats are removed
        h->load();
        frmHistory *window = History::historyWindow(*w);
        QComboBox *bar = w->cboAddress();
        bar->setEditText(QStringLiteral("debut"));
        bench::waitIdle();
        QList<double> fermer, next, bare;
        for (int i = 0; i < runs; ++i) {
            window->mnu_EditViewHistory_Click();
            for (int v = 0; v < 4; ++v) {
                const QString address = v < 3 ? bench::address(quint32(20000000 + i * 4 + v)) : bench::address(quint32(i));
                h->append(address);
                bar->setEditText(address);
            }
            bench::settle(50);
            ::sync();   // nothing else waiting to go to the disk
            fermer << timeMs([&] { window->Fermer->click(); });
            next << timeMs([&] { bar->setEditText(bench::address(quint32(30000000 + i))); });
            // The bare counterpart writes a copy beside the file: the program's file stays its own.
            const QByteArray bytes = readFile(file);
            bare << timeMs([&] {
                writeFile(file + QStringLiteral(".copie"), bytes);
                readFile(file + QStringLiteral(".copie"));
            });
            bench::waitIdle();
        }
        out << QStringLiteral("history window \"Fermer\" over %1 addresses, %2 runs: median %3 ms, worst %4 ms;"
                              " bare write and read of the file's bytes %5 ms (ratio %6); the next address change %7 ms")
                   .arg(h->entries().size()).arg(runs).arg(median(fermer), 0, 'f', 2).arg(bench::worst(fermer), 0, 'f', 2)
                   .arg(median(bare), 0, 'f', 2).arg(median(fermer) / median(bare), 0, 'f', 2).arg(median(next), 0, 'f', 3)
            << Qt::endl;
        met &= bench::goal(out, QStringLiteral("\"Fermer\" over 300000 addresses <= 50 ms, every run"), bench::worst(fermer) <= 50);
        met &= bench::goal(out, QStringLiteral("the address change after \"Fermer\" <= 1 ms"), median(next) <= 1);
    }
    return met ? 0 : 3;
}
