// Tests of the completion index and the address list against the completion rule written out.
#include "browser/AddressList.h"
#include "browser/CompletionIndex.h"
#include "platform/LineIndex.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QtTest>

#include <numeric>

namespace {

using Placed = QList<QPair<QString, qint64>>;

// The address bar's rule, written out: of the entries that begin with `text`,
// case ignored, the one that comes first in the list.
std::optional<QString> firstInListOrder(const QStringList &list, const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    for (const QString &entry : list)
        if (entry.startsWith(text, Qt::CaseInsensitive))
            return entry;
    return std::nullopt;
}

// Addresses as a history holds them: many share their beginning, some differ only by case.
QStringList manyAddresses(int count, quint32 seed)
{
    static const char *const hosts[] = {"https://www.", "https://WWW.", "http://www.", "https://", "file:///home/"};
    static const char *const words[] = {"ecole", "Ecole", "college", "lycee", "cours", "exercices", "%C3%A9t%C3%A9"};
    QRandomGenerator random(seed);
    QStringList list;
    for (int i = 0; i < count; ++i) {
        QString a = QLatin1String(hosts[random.bounded(5)]) + QLatin1String(words[random.bounded(7)]);
        for (int depth = random.bounded(4); depth > 0; --depth)
            a += QLatin1Char('/') + QLatin1String(words[random.bounded(7)]);
        if (random.bounded(3) == 0)
            a += QStringLiteral("/page-%1.html").arg(random.bounded(count));
        list << a;
    }
    list.removeDuplicates();
    return list;
}

// A lookup's answer as text, "(none)" for none.
QString shown(const std::optional<QString> &found)
{
    return found.value_or(QStringLiteral("(none)"));
}

QStringList prefixesOf(const QStringList &list)
{
    QStringList texts{QStringLiteral("h"), QStringLiteral("HTTPS://www.E"), QStringLiteral("zzz"), QStringLiteral("https://www.ecole/")};
    for (qsizetype i = 0; i < list.size(); i += 7)
        texts << list.at(i).left(1 + int(i % list.at(i).size())) << list.at(i).toUpper() << list.at(i) + QLatin1Char('x');
    return texts;
}

} // namespace

class TestCompletion : public QObject {
    Q_OBJECT
private slots:
    void index_data()
    {
        QTest::addColumn<Placed>("placed");   // in the order they are held: address, place
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");   // null: no address
        const Placed list{{"http://b.fr/", 0}, {"http://exemple.fr/doc", 1}, {"http://exemple.fr/doc/suite", 2}};
        QTest::newRow("prefix") << list << "http://ex" << "http://exemple.fr/doc";
        QTest::newRow("case ignored") << list << "HTTP://EXEMPLE.FR/DOC/S" << "http://exemple.fr/doc/suite";
        QTest::newRow("the whole address") << list << "http://b.fr/" << "http://b.fr/";
        QTest::newRow("longer than every address") << list << "http://b.fr/x" << QString();
        QTest::newRow("nothing begins so") << list << "ftp://" << QString();
        QTest::newRow("empty text") << list << "" << QString();
        QTest::newRow("nothing held") << Placed{} << "http" << QString();
        // The smallest place wins, wherever the address sorts.
        QTest::newRow("first in list order, not in sorted order")
            << Placed{{"https://www.zebre.fr/", 0}, {"https://www.abeille.fr/", 1}, {"https://www.mouche.fr/", 2}}
            << "https://www." << "https://www.zebre.fr/";
        QTest::newRow("held in reverse order")
            << Placed{{"https://c/", 2}, {"https://b/", 1}, {"https://a/", 0}} << "https://" << "https://a/";
        QTest::newRow("differing only by case: both held, first place wins")
            << Placed{{"HTTP://MAJ.FR/Page", 1}, {"http://maj.fr/page", 0}} << "http://MAJ" << "http://maj.fr/page";
        QTest::newRow("accents fold with their case")
            << Placed{{QStringLiteral("https://www.\u00e9cole.fr/"), 0}} << QStringLiteral("https://www.\u00c9C")
            << QStringLiteral("https://www.\u00e9cole.fr/");
        QTest::newRow("an accent is not its letter")
            << Placed{{QStringLiteral("https://www.\u00e9cole.fr/"), 0}} << "https://www.e" << QString();
        QTest::newRow("outside the BMP, case ignored")
            << Placed{{QStringLiteral("a\U00010428b"), 0}} << QStringLiteral("A\U00010400") << QStringLiteral("a\U00010428b");
        QTest::newRow("outside the BMP, differing in the low half only")
            << Placed{{QStringLiteral("a\U00010428b"), 0}} << QStringLiteral("a\U00010400") << QStringLiteral("a\U00010428b");
        // Held again: an earlier place moves it there, a later one leaves it.
        QTest::newRow("moved to an earlier place")
            << Placed{{"https://a/", 0}, {"https://b/", 1}, {"https://b/", -1}} << "https://" << "https://b/";
        QTest::newRow("held again later: stays first")
            << Placed{{"https://b/", 0}, {"https://a/", 1}, {"https://b/", 5}} << "https://" << "https://b/";
        QTest::newRow("added in front of a run")
            << Placed{{"https://a/1", 10}, {"https://a/2", 11}, {"https://a/3", 5}} << "https://a/" << "https://a/3";
    }
    void index()
    {
        QFETCH(Placed, placed);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Placed one by one, and made at once from the same entries.
        CompletionIndex index;
        std::vector<CompletionIndex::Entry> entries;
        for (const auto &[address, place] : placed) {
            index.place(address, place);
            entries.push_back({address, place});
        }
        for (const CompletionIndex &each : {index, CompletionIndex::made(entries)}) {
            const std::optional<QString> found = each.first(text);
            QCOMPARE(found.value_or(QString()), expected);
            QCOMPARE(found.has_value(), !expected.isNull());
            QCOMPARE(each.size(), index.size());
        }
    }

    // Thousands of addresses held in a shuffled order, so that blocks fill,
    // split and sit in the tree in every way (placed one by one, or made at
    // once, some given twice): each lookup gives what the rule gives, before
    // and after some addresses move to earlier places.
    void indexAgreesWithTheRule_data()
    {
        QTest::addColumn<bool>("madeAtOnce");
        QTest::newRow("placed one by one") << false;
        QTest::newRow("made at once") << true;
    }
    void indexAgreesWithTheRule()
    {
        QFETCH(bool, madeAtOnce);
        QStringList list = manyAddresses(6000, 7);
        QList<qsizetype> order(list.size());
        std::iota(order.begin(), order.end(), 0);
        QRandomGenerator random(3);
        std::shuffle(order.begin(), order.end(), random);
        CompletionIndex index;
        std::vector<CompletionIndex::Entry> entries;
        for (const qsizetype i : order) {
            entries.push_back({list.at(i), i});
            if (i % 7 == 0)
                entries.push_back({list.at(i), i + 100000});   // held again later: stays where it was
        }
        if (madeAtOnce)
            index = CompletionIndex::made(entries);
        else
            for (const auto &[address, place] : entries)
                index.place(address, place);
        QCOMPARE(index.size(), list.size());
        const QStringList texts = prefixesOf(list);
        for (const QString &text : texts)
            QCOMPARE(shown(index.first(text)), shown(firstInListOrder(list, text)));
        // Every tenth address moves to the front, the last of them first.
        for (qsizetype i = 0; i < list.size(); i += 10)
            index.place(list.at(i), -i);
        QStringList moved;
        for (qsizetype i = list.size() - 1; i >= 0; --i)
            if (i % 10 == 0)
                moved << list.at(i);
        for (qsizetype i = 0; i < list.size(); ++i)
            if (i % 10 != 0)
                moved << list.at(i);
        for (const QString &text : texts)
            QCOMPARE(shown(index.first(text)), shown(firstInListOrder(moved, text)));
        QCOMPARE(index.size(), list.size());
    }

    void listTypedFirstEachOnce()
    {
        AddressList list;
        list.addVisited({"http://v.fr/", "", "http://b.fr/", "http://v.fr/"});
        list.addTyped({"http://a.fr/", "http://b.fr/"});
        list.addVisited({"http://c.fr/", "http://b.fr/", "http://c.fr/"});
        const QStringList expected{"http://a.fr/", "http://b.fr/", "http://v.fr/", "http://b.fr/", "http://c.fr/"};
        QCOMPARE(list.entries(), expected);
        QCOMPARE(list.rowCount(), int(expected.size()));
        for (int row = 0; row < list.rowCount(); ++row)
            QCOMPARE(list.index(row).data().toString(), expected.at(row));
        QCOMPARE(shown(list.firstStartingWith(u"http://")), QStringLiteral("http://a.fr/"));
        // The typed copy comes first, the visited one stays in the list behind it.
        QCOMPARE(shown(list.firstStartingWith(u"HTTP://B")), QStringLiteral("http://b.fr/"));
        QCOMPARE(shown(list.firstStartingWith(u"http://v")), QStringLiteral("http://v.fr/"));
        list.addVisited({"http://C.fr/", "http://c.fr/"});
        QCOMPARE(list.entries(), expected + QStringList{"http://C.fr/"});
    }

    // A whole history listed at once goes into an index made on another
    // thread: at every moment the lookups give what the rule gives, and still
    // once that index has taken the old one's place.
    void listCompletesWhileIndexing_data()
    {
        QTest::addColumn<bool>("withIndex");   // the list taken over with an index of it
        QTest::addColumn<bool>("typed");       // addresses typed while the index is made
        QTest::newRow("addresses one by one") << false << false;
        QTest::newRow("an indexed list taken over") << true << false;
        QTest::newRow("addresses typed meanwhile") << true << true;
    }
    void listCompletesWhileIndexing()
    {
        QFETCH(bool, withIndex);
        QFETCH(bool, typed);
        const QStringList history = manyAddresses(20000, 11);
        LineIndex index;
        index.build(history);
        AddressList list;
        list.addVisited(history, withIndex ? std::optional<LineIndex>(index) : std::nullopt);
        QCOMPARE(list.entries(), history);
        QVERIFY(list.indexing());
        const QStringList texts = prefixesOf(history) + QStringList{QStringLiteral("https://www.ecole/t")};
        QStringList expected = history;
        if (typed) {
            // The typed copy of a visited address comes first; the visited one stays behind it.
            const QStringList addresses{QStringLiteral("https://www.ecole/tapee"), history.at(7)};
            list.addTyped(addresses);
            expected = addresses + history;
            QCOMPARE(list.entries(), expected);
        }
        const auto allAgree = [&] {
            for (const QString &text : texts)
                QCOMPARE(shown(list.firstStartingWith(text)), shown(firstInListOrder(expected, text)));
        };
        for (int turn = 0; turn < 40; ++turn) {
            for (qsizetype t = turn; t < texts.size(); t += 40)
                QCOMPARE(shown(list.firstStartingWith(texts.at(t))), shown(firstInListOrder(expected, texts.at(t))));
            if (turn == 3) {
                // Visits while the index is still being made.
                list.addVisited({QStringLiteral("https://www.ecole/nouvelle"), history.at(5)});
                expected << QStringLiteral("https://www.ecole/nouvelle");
                QCOMPARE(list.entries(), expected);
            }
            QCoreApplication::processEvents();
        }
        allAgree();
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(!list.indexing(), 30000);
        allAgree();
    }
};

QTEST_GUILESS_MAIN(TestCompletion)
#include "tst_completion.moc"
