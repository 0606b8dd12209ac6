// The address bar over a school's history: 30,000 and 300,000 visited addresses
// (bench::address: most share "https://www."), read from the profile's history
// file at start-up as when the program runs.
//
// A keystroke: the key handling alone (the key-press and change steps, the
// completion included), for typed texts that complete (prefixes of addresses
// early, in the middle and at the end of the list) and texts that begin no
// entry, each measured on its last character; against the same keystroke on a
// bare editable combo box. Each completion is checked against a plain loop
// over the list (the first entry in list order that begins with the text).
//
// A page visit: the address appended to the visited-address list and written
// into the bar (a new address, or one already listed), against the same text
// set on the bare combo box.
#include "BenchSupport.h"
#include "AppFolder.h"
#include "app/QorvApplication.h"
#include "browser/AddressBar.h"
#include "browser/BrowserCommands.h"
#include "browser/VisitedAddresses.h"
#include "browser/frmBrowser.h"
#include "platform/WebEngineSetup.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTextStream>

namespace {

struct Figures {
    double matching = 0, unmatched = 0, worstKey = 0, bareKey = 0;
    double visit = 0, worstVisit = 0, bareVisit = 0;
};

// The last character of `text` typed after the rest, on `bar`; milliseconds.
double keystroke(QComboBox *bar, const QString &text)
{
    bar->setEditText(text.chopped(1));
    bar->lineEdit()->end(false);
    return timeMs([&] { QTest::keyClick(bar, text.back().toLatin1()); });
}

// The first entry of `list` that begins with `text` (case ignored): what the bar must show.
QString expectedCompletion(const QString &text, const QStringList &list)
{
    for (const QString &e : list)
        if (e.startsWith(text, Qt::CaseInsensitive))
            return text + e.mid(text.size());
    return text;
}

Figures measure(int count, int runs, QTextStream &out)
{
    AppFolder fixture;   // a private copy of the application folder: the program writes into it
    QByteArray file;
    file.reserve(count * 80);
    for (int i = 0; i < count; ++i)
        file += bench::address(quint32(i)).toLatin1() + "\r\n";
    if (!fixture.writeFile(QStringLiteral("Profils/invit\u00e9/historique.txt"), file))
        bench::fail("the history file");
    QorvApplication qorv(AppPaths{fixture.appDir()});
    frmBrowser *w = qorv.mainWindow();
    if (!qorv.start())
        bench::fail("start-up");
    VisitedAddresses *visited = w->visitedAddresses();
    QComboBox *bar = w->cboAddress();
    bench::waitUntil([&] { return visited->entries().size() >= count; }, "the history loaded");
    bar->setEditText(QStringLiteral("debut"));
    // Until the completion index of the list is made (on another thread), the
    // entries not in it yet are searched one by one: the keys are timed after.
    const AddressBar &addressBar = BrowserCommands::of(*w)->addressBar();
    QElapsedTimer indexing;
    indexing.start();
    bench::waitUntil([&] { return addressBar.listIndexed(); }, "the completion index made");
    out << QStringLiteral("the completion index of %1 addresses made %2 ms after the list was read")
               .arg(count).arg(indexing.elapsed()) << Qt::endl;
    bench::waitIdle();
    const QStringList list = addressBar.listEntries();
    if (list.size() < count)
        bench::fail("the address list fed with the history");

    QComboBox bare(w);
    bare.setEditable(true);
    bare.setCompleter(nullptr);
    bare.setInsertPolicy(QComboBox::NoInsert);
    bare.show();

    // Texts that complete: prefixes of an early, a middle and the last address;
    // texts that begin no entry, some sharing the common beginning.
    const QString early = list.at(count / 100), middle = list.at(count / 2), last = list.at(count - 1);
    const QStringList matching{early.left(14), middle.left(22), middle.left(30), last.left(26), last.chopped(4),
                               QStringLiteral("HTTPS://WWW.") + middle.mid(12, 6).toUpper(), QStringLiteral("http://www.")};
    const QStringList unmatched{QStringLiteral("https://www.zzq"), QStringLiteral("www.education"),
                                middle.left(26) + QStringLiteral("~x"), QStringLiteral("monecole"),
                                QStringLiteral("HTTPS://WWW.QQ")};
    QList<double> match, miss, bareKeys, all;
    for (int r = 0; r < runs; ++r) {
        for (const QString &t : matching) {
            match << keystroke(bar, t);
            if (r == 0 && bar->currentText() != expectedCompletion(t, list))
                bench::fail("a completion that is not the first entry in list order");
            bareKeys << keystroke(&bare, t);
        }
        for (const QString &t : unmatched) {
            miss << keystroke(bar, t);
            if (r == 0 && bar->currentText() != t)
                bench::fail("a text that begins no entry was completed");
            bareKeys << keystroke(&bare, t);
        }
    }
    all << match << miss;

    // Visits: three new addresses for one already listed.
    QList<double> visits, bareVisits;
    for (int r = 0; r < runs * 4; ++r) {
        const QString address = r % 4 == 3 ? list.at((r * 7919) % count) : bench::address(quint32(10000000 + r));
        visits << timeMs([&] {
            visited->append(address);
            bar->setEditText(address);
        });
        bareVisits << timeMs([&] { bare.setEditText(address); });
    }
    Figures f{median(match), median(miss), bench::worst(all), median(bareKeys),
              median(visits), bench::worst(visits), median(bareVisits)};
    out << QStringLiteral("address bar, %1 visited addresses, %2 runs (ms):").arg(count).arg(runs) << Qt::endl
        << QStringLiteral("  keystroke that completes:      median %1 (bare combo %2, ratio %3)")
               .arg(f.matching, 0, 'f', 3).arg(f.bareKey, 0, 'f', 3).arg(f.matching / f.bareKey, 0, 'f', 2) << Qt::endl
        << QStringLiteral("  keystroke that matches nothing: median %1 (ratio %2); worst keystroke %3")
               .arg(f.unmatched, 0, 'f', 3).arg(f.unmatched / f.bareKey, 0, 'f', 2).arg(f.worstKey, 0, 'f', 3) << Qt::endl
        << QStringLiteral("  page visit (list appended, address written): median %1, worst %2 (bare combo %3, ratio %4)")
               .arg(f.visit, 0, 'f', 3).arg(f.worstVisit, 0, 'f', 3).arg(f.bareVisit, 0, 'f', 3)
               .arg(f.visit / f.bareVisit, 0, 'f', 2) << Qt::endl;
    return f;
}

} // namespace

int main(int argc, char *argv[])
{
    WebEngineSetup::prepareProcess();
    QApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 25;
    QTextStream out(stdout);
    answerDialogsAsGuest();
    const Figures small = measure(30000, runs, out);
    const Figures large = measure(300000, runs, out);
    bool met = bench::goal(out, QStringLiteral("a keystroke <= 0.5 ms at 30000 and at 300000 addresses, completing or not"),
                           std::max({small.matching, small.unmatched, large.matching, large.unmatched}) <= 0.5);
    met &= bench::goal(out, QStringLiteral("the address list after a page visit <= 1 ms at 30000 and at 300000 addresses"),
                       std::max(small.visit, large.visit) <= 1.0);
    return met ? 0 : 3;
}
