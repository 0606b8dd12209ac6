// One keystroke in the address bar with 30,000 visited addresses: the key-press
// step and the change step (completion, duplicate removal, feeding the list),
// against a plain loop doing the same work on the same list. The addresses are
// in the history window's store, as when the program runs. A keystroke finds
// the store as the last change left it, so only the completion scans the list;
// a change after a new visit removes duplicates and feeds the list again, and
// is compared with a plain loop doing that.
#include "BenchSupport.h"
#include "FixtureApp.h"
#include "app/QorvApplication.h"
#include "browser/AddressBar.h"
#include "browser/BrowserCommands.h"
#include "browser/VisitedAddresses.h"
#include "browser/frmBrowser.h"
#include "platform/DialogResponder.h"
#include "platform/MsgBox.h"
#include "platform/WebEngineSetup.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTextStream>
#include <algorithm>

namespace {

template <typename F>
double timeMs(F &&f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    WebEngineSetup::prepareProcess();
    QApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200;
    const int count = 30000;
    QTextStream out(stdout);
    DialogResponder::install([](const DialogCall &call) -> QVariant {
        return call.kind == QLatin1String("Splash") ? QVariant(QStringLiteral("invit\u00e9")) : QVariant(int(vbOK));
    });

    FixtureApp fixture;   // a private copy of the application folder: the program writes into it
    QorvApplication qorv(AppPaths{fixture.appDir()});
    frmBrowser *w = qorv.mainWindow();
    if (!qorv.start())
        return 1;
    // The program's own store: the history window's list.
    VisitedAddresses *visited = w->visitedAddresses();
    if (!visited)
        return 1;
    for (int i = 0; i < count; ++i)
        visited->append(QStringLiteral("http://www%1.exemple.fr/dossier/page%2.html").arg(i).arg(i % 97));
    QComboBox *bar = w->cboAddress;

    // The first change lists every address once.
    const double firstFill = timeMs([&] { bar->setEditText(QStringLiteral("debut")); });

    // A character that completes (the first entry matches), a character that
    // matches nothing (completion scans the whole list), and a text set by the
    // program (a completed page: no completion).
    QList<double> completing, unmatched, programSet, afterVisit;
    for (int r = 0; r < runs; ++r) {
        bar->setEditText(QString());
        completing << timeMs([&] { QTest::keyClick(bar, 'h'); });
        bar->setEditText(QStringLiteral("zz"));
        bar->lineEdit()->end(false);
        unmatched << timeMs([&] { QTest::keyClick(bar, 'q'); });
        programSet << timeMs([&] { bar->setEditText(QStringLiteral("http://www%1.exemple.fr/").arg(r)); });
        visited->append(QStringLiteral("http://visite%1.exemple.fr/").arg(r));
        afterVisit << timeMs([&] { bar->setEditText(QStringLiteral("http://visite%1.exemple.fr/").arg(r)); });
    }

    // The same work as a plain loop: for a keystroke, see that the store is
    // unchanged and find the first entry that begins with the text; after a
    // visit (a text set by the program: no completion), remove the duplicates
    // and look every address up once.
    const QStringList items = BrowserCommands::of(*w)->addressBar().listEntries();
    QSet<QString> listed(items.cbegin(), items.cend());
    QList<double> plain, plainVisit;
    int sink = 0;
    const std::optional<quint64> seen = visited->revision();
    for (int r = 0; r < runs; ++r)
        plain << timeMs([&] {
            sink += visited->revision() == seen;
            for (const QString &e : std::as_const(items))
                if (e.startsWith(QLatin1String("zzq"), Qt::CaseInsensitive))
                    ++sink;
        });
    for (int r = 0; r < runs; ++r)
        plainVisit << timeMs([&] {
            QStringList copy = visited->entries();
            copy.removeDuplicates();
            for (const QString &e : std::as_const(copy))
                sink += listed.contains(e);
        });

    out << "address bar, " << count << " visited addresses, median of " << runs << " runs (ms)\n";
    out << "  first change, listing every address: " << firstFill << "\n";
    out << "  keystroke that completes:            " << median(completing) << "\n";
    out << "  keystroke that matches nothing:      " << median(unmatched) << "\n";
    out << "  text set by the program:             " << median(programSet) << "\n";
    out << "  plain loop, same work:               " << median(plain) << "\n";
    out << "  ratio keystroke / plain loop:        " << median(unmatched) / median(plain) << "\n";
    out << "  text set after a new visit:          " << median(afterVisit) << "\n";
    out << "  plain loop, same work:               " << median(plainVisit) << "\n";
    out << "  ratio after a visit / plain loop:    " << median(afterVisit) / median(plainVisit) << "\n";
    out.flush();
    const bool met = bench::goal(out, QStringLiteral("a keystroke <= 5 ms"), std::max(median(completing), median(unmatched)) <= 5.0);
    return sink < 0 ? 1 : (met ? 0 : 3);
}
