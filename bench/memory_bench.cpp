// The memory of the whole browser (the program and the engine's processes),
// each program in a fresh process, alternately, five times each, medians and
// the median of the ratios:
//  - one tab on the home page, against a bare web view on the same page;
//  - ten tabs on it, opened one after the other, against a bare program that
//    opens ten views the same way and hides all but the newest;
//  - one tab, the guest profile holding a history of 300,000 lines (200,000
//    addresses, a school's profile kept for years), against the bare view.
// The proportional set size shares each page of a library among every process
// that maps it, those of other programs on the machine too, so that it rises
// and falls with what else runs. The figure of the goals is the one each tree
// would have alone on the machine: every page it holds in RAM counted once.
// The proportional set size as measured and the unique set sizes (what the
// tree's processes each hold for themselves) are printed beside it.
#include "AppFolder.h"
#include "MemoryRuns.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTextStream>

namespace {

// A history file of `lines` lines (CR LF) as a school's profile holds them:
// most addresses begin "https://www.", many on the same sites, one line in
// three repeats an earlier address.
QByteArray schoolHistory(int lines)
{
    static const char *const words[] = {"education", "histoire", "sciences", "geographie", "lycee",
                                        "college", "ressources", "cours", "exercices", "archives",
                                        "musee", "bibliotheque", "actualites", "dictionnaire"};
    const int w = int(std::size(words));
    QRandomGenerator random(25);
    const int unique = lines - lines / 3;
    QList<QByteArray> all;
    all.reserve(lines);
    for (int n = 0; n < unique; ++n) {
        const quint32 site = random.bounded(100) < 50 ? random.bounded(200) : 200 + random.bounded(20000);
        QByteArray a = random.bounded(100) < 70 ? "https://www." : "http://";
        a += QByteArray(words[site % w]) + '-' + words[(site / w) % w] + QByteArray::number(site) + ".fr/"
             + words[random.bounded(w)] + '/' + words[random.bounded(w)] + "/page-" + QByteArray::number(n) + ".html";
        all << a;
    }
    for (int n = unique; n < lines; ++n)
        all << all.at(random.bounded(unique));
    QByteArray bytes;
    bytes.reserve(lines * 80);
    for (const QByteArray &line : std::as_const(all))
        bytes += line + "\r\n";
    return bytes;
}

struct Row {
    QString label;
    QString qorvDir;
    int tabs = 0;
    double goal = 0;
    QList<double> qorv, bare, ratios, measuredRatios, qorvPrivate, barePrivate;
};

// The figure a goal is set on: the tree alone on the machine where the pages
// can be read, the proportional set size as measured otherwise.
long figure(const bench::ProgramRun &r)
{
    return r.aloneKiB > 0 ? r.aloneKiB : r.pssKiB;
}

// One run of a program that prints "ready", in a fresh home folder.
bench::ProgramRun measure(const QString &program, const QStringList &arguments)
{
    QTemporaryDir home;
    return bench::measureProgram(program, arguments, bench::freshEnvironment(home.path()), bench::printedReady);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5;
    QTextStream out(stdout);
    AppFolder shipped;   // private copies of the application folder: the program writes into them
    AppFolder school;
    if (!shipped.isValid() || !school.isValid()
        || !school.writeFile(QStringLiteral("Profils/invit\u00e9/historique.txt"), schoolHistory(300000)))
        bench::fail("the application folders");
    const QString dir = QCoreApplication::applicationDirPath();
    const QString page = shipped.path(QStringLiteral("Html/Qorv.htm"));
    const auto row = [](const QString &label, const QString &qorvDir, int tabs, double goal) {
        Row r;
        r.label = label;
        r.qorvDir = qorvDir;
        r.tabs = tabs;
        r.goal = goal;
        return r;
    };
    QList<Row> rows{row(QStringLiteral("1 tab"), shipped.appDir(), 1, 1.15),
                    row(QStringLiteral("10 tabs"), shipped.appDir(), 10, 1.3),
                    row(QStringLiteral("1 tab, a 300000-line history"), school.appDir(), 1, 1.5)};
    bool met = true;
    bool alone = true;
    for (Row &row : rows) {
        out << "load average: " << bench::loadAverage() << Qt::endl;
        for (int i = 0; i < runs; ++i) {
            const QStringList tabs{QString::number(row.tabs)};
            const bench::ProgramRun b = measure(dir + QStringLiteral("/bare_tabs"), QStringList{page} + tabs);
            const bench::ProgramRun q = measure(dir + QStringLiteral("/qorv_tabs"), QStringList{row.qorvDir} + tabs);
            if (b.pssKiB <= 0 || q.pssKiB <= 0)
                bench::fail("a measured program");
            alone &= b.aloneKiB > 0 && q.aloneKiB > 0;
            row.qorv << figure(q);
            row.bare << figure(b);
            row.ratios << double(figure(q)) / figure(b);
            row.measuredRatios << double(q.pssKiB) / b.pssKiB;
            row.qorvPrivate << q.privateKiB;
            row.barePrivate << b.privateKiB;
            out << QStringLiteral("%1, run %2: qorv %3 KiB, bare %4 KiB, ratio %5; as measured %6 and %7 KiB;"
                                  " unique set sizes %8 and %9 KiB; %10 and %11 processes")
                       .arg(row.label).arg(i + 1).arg(figure(q)).arg(figure(b)).arg(row.ratios.last(), 0, 'f', 3)
                       .arg(q.pssKiB).arg(b.pssKiB).arg(q.privateKiB).arg(b.privateKiB).arg(q.processes).arg(b.processes)
                << Qt::endl;
        }
        out << QStringLiteral("memory, %1: median qorv %2 KiB, bare %3 KiB; median ratio %4 over %5 runs"
                              " (as measured: median ratio %6; unique set sizes: medians %7 and %8 KiB)")
                   .arg(row.label).arg(median(row.qorv), 0, 'f', 0).arg(median(row.bare), 0, 'f', 0)
                   .arg(median(row.ratios), 0, 'f', 3).arg(runs).arg(median(row.measuredRatios), 0, 'f', 3)
                   .arg(median(row.qorvPrivate), 0, 'f', 0).arg(median(row.barePrivate), 0, 'f', 0)
            << Qt::endl;
        met &= bench::goal(out, QStringLiteral("memory, %1, within %2 times the bare program").arg(row.label).arg(row.goal),
                           median(row.ratios) <= row.goal);
    }
    out << "load average: " << bench::loadAverage() << Qt::endl;
    out << (alone ? "the figures: proportional set size of each process tree as if alone on the machine"
                  : "the figures: proportional set size as measured (the physical pages could not be read)")
        << Qt::endl;
    return met ? 0 : 3;
}
