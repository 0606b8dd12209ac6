// Tests of the original's arithmetic: 16-bit integers, half-even rounding, integer division, twips.
#include "TestMain.h"
#include "platform/Twips.h"
#include "platform/VbMath.h"

using OptInt16 = std::optional<qint16>;
Q_DECLARE_METATYPE(OptInt16)

class TstVbMath : public QObject {
    Q_OBJECT

private slots:
    void parseInt16_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<OptInt16>("value");
        QTest::newRow("1") << u"1"_qs << OptInt16(1);
        QTest::newRow("blank before") << u" 1"_qs << OptInt16(1);
        QTest::newRow("blank after") << u"1 "_qs << OptInt16(1);
        QTest::newRow("plus") << u"+1"_qs << OptInt16(1);
        QTest::newRow("lowest") << u"-32768"_qs << OptInt16(-32768);
        QTest::newRow("too big") << u"32768"_qs << OptInt16();
        QTest::newRow("decimal") << u"1.0"_qs << OptInt16();
        QTest::newRow("empty") << QString() << OptInt16();
        QTest::newRow("letters") << u"abc"_qs << OptInt16();
    }
    void parseInt16()
    {
        QFETCH(QString, text);
        QFETCH(OptInt16, value);
        QCOMPARE(VbMath::parseInt16(text), value);
    }

    void int16_data()
    {
        QTest::addColumn<qint64>("v");
        QTest::addColumn<int>("wrapped");
        QTest::addColumn<OptInt16>("checked");
        QTest::newRow("32767") << qint64(32767) << 32767 << OptInt16(32767);
        QTest::newRow("32768") << qint64(32768) << -32768 << OptInt16();
        QTest::newRow("65535") << qint64(65535) << -1 << OptInt16();
        QTest::newRow("-32768") << qint64(-32768) << -32768 << OptInt16(-32768);
        QTest::newRow("-32769") << qint64(-32769) << 32767 << OptInt16();
    }
    void int16()
    {
        QFETCH(qint64, v);
        QFETCH(int, wrapped);
        QFETCH(OptInt16, checked);
        QCOMPARE(int(VbMath::toInt16(v)), wrapped);
        QCOMPARE(VbMath::checkedInt16(v), checked);
    }

    void roundHalfEven_data()
    {
        QTest::addColumn<double>("v");
        QTest::addColumn<qint64>("rounded");
        QTest::newRow("0.5") << 0.5 << qint64(0);
        QTest::newRow("1.5") << 1.5 << qint64(2);
        QTest::newRow("2.5") << 2.5 << qint64(2);
        QTest::newRow("-0.5") << -0.5 << qint64(0);
        QTest::newRow("-1.5") << -1.5 << qint64(-2);
        QTest::newRow("2.4999") << 2.4999 << qint64(2);
        QTest::newRow("-2.51") << -2.51 << qint64(-3);
    }
    void roundHalfEven()
    {
        QFETCH(double, v);
        QFETCH(qint64, rounded);
        QCOMPARE(VbMath::roundHalfEven(v), rounded);
    }

    void intDiv_data()
    {
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("b");
        QTest::addColumn<qint64>("quotient");
        QTest::newRow("7\\2") << qint64(7) << qint64(2) << qint64(3);
        QTest::newRow("-7\\2") << qint64(-7) << qint64(2) << qint64(-3);
        QTest::newRow("7\\-2") << qint64(7) << qint64(-2) << qint64(-3);
        QTest::newRow("by zero") << qint64(7) << qint64(0) << qint64(0);
    }
    void intDiv()
    {
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        QFETCH(qint64, quotient);
        QCOMPARE(VbMath::intDiv(a, b), quotient);
    }

    void intDivRounded()
    {
        QCOMPARE(VbMath::intDivRounded(7.5, 2.0), qint64(4));   // 8 \ 2
        QCOMPARE(VbMath::intDivRounded(6.5, 2.5), qint64(3));   // 6 \ 2
        QCOMPARE(VbMath::intDivRounded(-9.6, 4.4), qint64(-2)); // -10 \ 4
    }

    void twips_data()
    {
        QTest::addColumn<int>("perPixel");
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("15: 1440") << 15 << 1440 << 96;
        QTest::newRow("15: 22 rounds down") << 15 << 22 << 1;
        QTest::newRow("15: 23 rounds up") << 15 << 23 << 2;
        QTest::newRow("15: -23") << 15 << -23 << -2;
        QTest::newRow("10: 5 ties to even") << 10 << 5 << 0;
        QTest::newRow("10: 15 ties to even") << 10 << 15 << 2;
    }
    void twips()
    {
        QFETCH(int, perPixel);
        QFETCH(int, twips);
        QFETCH(int, pixels);
        QCOMPARE(Twips::twipsPerPixel(1440.0 / perPixel), perPixel);
        QCOMPARE(Twips::toPixels(twips, perPixel), pixels);
        QCOMPARE(Twips::fromPixels(pixels, perPixel), pixels * perPixel);
    }
};

QORV_TEST_MAIN(TstVbMath)
#include "tst_vbmath.moc"
