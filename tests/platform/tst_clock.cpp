// Tests of the clock's date and time text and of the fixed clock.
#include "TestMain.h"
#include "platform/Clock.h"

// The expected texts are written out in full, day before month and with a 24-hour time, so a
// change of system locale or of format shows up as a failed row.
class TstClock : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test and each data row. A failed QCOMPARE returns from
    // fixedClock() before its own clearFixed(), and the fixed time would otherwise leak into what
    // runs next.
    void cleanup() { Clock::clearFixed(); }

    void dateTimeText_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("text");
        QTest::newRow("afternoon") << QDateTime(QDate(2026, 12, 21), QTime(14, 5, 9)) << u"21/12/2026 14:05:09"_qs;
        QTest::newRow("leading zeros") << QDateTime(QDate(2027, 1, 2), QTime(3, 4, 5)) << u"02/01/2027 03:04:05"_qs;
        QTest::newRow("midnight") << QDateTime(QDate(2026, 2, 28), QTime(0, 0)) << u"28/02/2026 00:00:00"_qs;
        // A default QDateTime is invalid and must give an empty text.
        QTest::newRow("invalid") << QDateTime() << QString();
    }
    void dateTimeText()
    {
        QFETCH(QDateTime, when);
        QFETCH(QString, text);
        QCOMPARE(Clock::dateTimeText(when), text);
    }

    void fixedClock()
    {
        const QDateTime when(QDate(2026, 9, 1), QTime(8, 30, 0));
        Clock::setFixed(when);
        QCOMPARE(Clock::now(), when);
        QCOMPARE(Clock::nowText(), u"01/09/2026 08:30:00"_qs);
        Clock::clearFixed();
        QVERIFY(Clock::now() != when);
    }
};

QORV_TEST_MAIN(TstClock)
#include "tst_clock.moc"
