// The history window's load step on a history file of 30,000 addresses (a
// third of them repeated), against a plain read of the same file; then the
// session page of 10,000 rows, de-duplicated and written, against writing the
// same bytes with a bare QFile. The program runs on a private copy of the
// built application folder.
#include "BenchSupport.h"
#include "FixtureApp.h"

#include "app/QorvApplication.h"
#include "browser/frmBrowser.h"
#include "guide/History.h"
#include "guide/HistoryPages.h"
#include "guide/SessionLog.h"
#include "guide/HistoryStore.h"
#include "platform/Clock.h"
#include "platform/DialogResponder.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/WebEngineSetup.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QTextStream>
#include <algorithm>
#include <functional>

namespace {

// `count` addresses, one in three a repeat of an earlier one, in a fixed shuffled order.
QByteArray historyFile(int count)
{
    QRandomGenerator random(20240305);
    const int unique = count - count / 3;
    QList<QByteArray> lines;
    lines.reserve(count);
    for (int i = 0; i < unique; ++i)
        lines << QStringLiteral("https://www.site-%1.fr/pages/article-%2.htm?id=%3&r=%4")
                     .arg(i % 977).arg(i).arg(i * 7919 % 100003).arg(i % 13).toLatin1();
    for (int i = unique; i < count; ++i)
        lines << lines[random.bounded(unique)];
    std::shuffle(lines.begin(), lines.end(), random);
    QByteArray bytes;
    for (const QByteArray &l : lines)
        bytes += l + "\r\n";
    return bytes;
}

} // namespace

int main(int argc, char *argv[])
{
    WebEngineSetup::prepareProcess();
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 21;
    QTextStream out(stdout);
    answerDialogsAsGuest();
    FixtureApp fixture;
    if (!fixture.isValid())
        return 1;
    QorvApplication qorv(AppPaths{fixture.appDir()});
    History::install(*qorv.mainWindow());
    if (!qorv.start())
        return 1;
    frmBrowser *w = qorv.mainWindow();
    HistoryStore *h = History::store(*w);
    const QString file = Paths::local(w->settings().historyFilePath(w->ProfileFolder()));

    // Load step against a plain read: the same bytes, decoded and split into lines.
    auto measureLoad = [&](int count, double *plainMedian, double *dedupMedian) {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(historyFile(count)) < 0)
            return -1.0;
        f.close();
        h->load();
        const QStringList lines = TextFile::readLines(file);
        QList<double> load, plain, dedup;
        for (int i = 0; i < runs; ++i) {
            load << timeMs([&] { h->load(); });
            plain << timeMs([&] { TextFile::readLines(file); });
            QStringList copy = lines;
            copy.detach();
            dedup << timeMs([&] { copy.removeDuplicates(); });
        }
        *plainMedian = median(plain);
        *dedupMedian = median(dedup);
        return median(load);
    };
    double plain = 0, dedup = 0, halfPlain = 0, halfDedup = 0;
    const double half = measureLoad(15000, &halfPlain, &halfDedup);
    const double load = measureLoad(30000, &plain, &dedup);
    const int entries = h->entries().size();
    QList<double> bytesRead;
    for (int i = 0; i < runs; ++i)
        bytesRead << timeMs([&] {
            QFile raw(file);
            raw.open(QIODevice::ReadOnly);
            raw.readAll();
        });
    const double bytes = median(bytesRead);
    out << QStringLiteral("history file of 30000 addresses (%1 after removing repeats), %2 runs:").arg(entries).arg(runs)
        << Qt::endl
        << QStringLiteral("  load step: median %1 ms; plain line read of the same file: median %2 ms (ratio %3);"
                          " the bytes alone: median %4 ms")
               .arg(load, 0, 'f', 2).arg(plain, 0, 'f', 2).arg(load / plain, 0, 'f', 2).arg(bytes, 0, 'f', 2)
        << Qt::endl
        << QStringLiteral("  repeats removed alone: median %1 ms for 30000 lines, %2 ms for 15000 (ratio %3)")
               .arg(dedup, 0, 'f', 2).arg(halfDedup, 0, 'f', 2).arg(dedup / halfDedup, 0, 'f', 2)
        << Qt::endl
        << QStringLiteral("  15000 addresses: load step median %1 ms, plain line read %2 ms (30000 take %3 and %4 times as long)")
               .arg(half, 0, 'f', 2).arg(halfPlain, 0, 'f', 2).arg(load / half, 0, 'f', 2).arg(plain / halfPlain, 0, 'f', 2)
        << Qt::endl;

    // Session page: 10,000 rows, one in ten a repeat of the row two before.
    const QDateTime start(QDate(2024, 3, 5), QTime(8, 0, 0));
    QStringList rows;
    std::array<QString, 11> ops;
    for (int i = 0; i < 10000; ++i) {
        const int n = i % 10 == 9 ? i - 2 : i;
        ops[frmBrowser::OpCopy] = n % 4 == 0 ? QStringLiteral("-Copier-") : QString();
        rows << SessionLog::sessionRow(n % 2 == 0, Clock::dateTimeText(start.addSecs(n)),
                                       QStringLiteral("https://www.site-%1.fr/page-%2.htm").arg(n % 97).arg(n), ops);
    }
    const QString page = Paths::local(HistoryPages::sessionPagePath(*w));
    h->setSessionRows(rows);
    HistoryPages::writeSessionPage(*w, *h, HistoryPages::EditPage);
    QByteArray pageBytes;
    if (QFile f(page); f.open(QIODevice::ReadOnly))
        pageBytes = f.readAll();
    QList<double> write, bare;
    int kept = 0;
    for (int i = 0; i < runs; ++i) {
        h->setSessionRows(rows);
        write << timeMs([&] { HistoryPages::writeSessionPage(*w, *h, HistoryPages::EditPage); });
        kept = h->sessionRows().size();
        bare << timeMs([&] {
            QFile f(page);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(pageBytes);
        });
    }
    out << QStringLiteral("session page of 10000 rows (%1 after removing repeats), %2 runs:").arg(kept).arg(runs) << Qt::endl
        << QStringLiteral("  de-duplicated and written: median %1 ms; bare write of the same bytes: median %2 ms"
                          " (ratio %3)")
               .arg(median(write), 0, 'f', 2).arg(median(bare), 0, 'f', 2).arg(median(write) / median(bare), 0, 'f', 2)
        << Qt::endl;
    bool met = bench::goal(out, QStringLiteral("history load step <= 30 ms"), load <= 30.0);
    met &= bench::goal(out, QStringLiteral("history load step within 3 times a plain read"), load <= 3 * plain);
    met &= bench::goal(out, QStringLiteral("session page of 10000 rows <= 100 ms"), median(write) <= 100.0);
    return met ? 0 : 3;
}
