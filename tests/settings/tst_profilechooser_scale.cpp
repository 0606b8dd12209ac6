// The profile chooser of a large school: a users file of 100,000 pupils. The
// chooser opens with every name in its list, sorted, and closes on "OK", each
// in well under the time a pupil waits for a window.
#include "TestMain.h"

#include "platform/Connection.h"
#include "platform/DialogResponder.h"
#include "platform/MsgBox.h"
#include "platform/Registry.h"
#include "platform/TextFile.h"
#include "settings/Settings.h"
#include "settings/SettingsLoader.h"
#include "settings/Splash.h"

#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// Names as a school's list holds them: first name and surname, accents, letter
// case that varies, a few names written twice, in no order.
QStringList pupils(int count)
{
    const QStringList first{QStringLiteral("\u00e9milie"), QStringLiteral("Lucas"), QStringLiteral("chlo\u00e9"),
                            QStringLiteral("Ana\u00efs"), QStringLiteral("th\u00e9o"), QStringLiteral("Zo\u00e9"),
                            QStringLiteral("jules"), QStringLiteral("L\u00e9a"), QStringLiteral("c\u0153lestin"),
                            QStringLiteral("Ma\u00ebl")};
    const QStringList last{QStringLiteral("durand"), QStringLiteral("Lef\u00e8vre"), QStringLiteral("moreau"),
                           QStringLiteral("Fran\u00e7ois"), QStringLiteral("roux"), QStringLiteral("\u00c9tienne")};
    QStringList names;
    names.reserve(count);
    quint32 state = 12345;
    for (int i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        const quint32 r = state >> 8;
        names << first[r % first.size()] + QLatin1Char('.') + last[(r / 16) % last.size()]
                     + QString::number((r / 128) % 40000);
    }
    return names;
}

} // namespace

class TstProfileChooserScale : public QObject {
    Q_OBJECT

private slots:
    void hundredThousandUsers()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Profils/mod\u00e8le")));
        const QStringList names = pupils(100000);
        QVERIFY(TextFile::writeBytes(dir.filePath(QStringLiteral("QORV.ini")),
                                     "[Profils]\r\nDossier utilisateurs=\\Profils\\\r\nFichier utilisateurs=utilisateurs.txt\r\n"));
        QVERIFY(TextFile::writeLines(dir.filePath(QStringLiteral("Profils/utilisateurs.txt")), names));

        Settings settings;
        Connection connection;
        connection.setProbe([] { return false; });
        SettingsLoader loader(settings, connection, dir.path());
        loader.InitVariables();
        loader.LoadSettings(settings.SettingsPath);
        Registry registry(dir.filePath(QStringLiteral("registre.ini")));
        ScopedDialogResponder boxes({}, int(vbOK));

        QElapsedTimer opening;
        opening.start();
        Splash chooser(settings, loader, registry, dir.path());
        QVERIFY(chooser.Load());
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        const qint64 openMs = opening.elapsed();

        // Every name of the file, sorted as the chooser's list sorts (case
        // ignored, French accents), equal names in the file's order.
        QCollator french(QLocale(QLocale::French, QLocale::France));
        french.setCaseSensitivity(Qt::CaseInsensitive);
        QCOMPARE(chooser.Combo1->count(), names.size());
        QStringList listed;
        listed.reserve(names.size());
        for (int i = 0; i < chooser.Combo1->count(); ++i)
            listed << chooser.Combo1->itemText(i);
        for (int i = 1; i < listed.size(); ++i)
            QVERIFY2(french.compare(listed[i - 1], listed[i]) <= 0,
                     qPrintable(listed[i - 1] + QStringLiteral(" before ") + listed[i]));
        QStringList a = listed, b = names;
        a.sort();
        b.sort();
        QVERIFY(a == b);
        QCOMPARE(chooser.Combo1->currentText(), QStringLiteral("invit\u00e9"));

        QElapsedTimer closing;
        closing.start();
        QTest::mouseClick(chooser.cmdOK, Qt::LeftButton);
        QTRY_VERIFY(!chooser.isVisible());
        QCoreApplication::processEvents();
        const qint64 closeMs = closing.elapsed();
        QCOMPARE(chooser.context().CurrentUser, QStringLiteral("invit\u00e9"));

        qInfo("100,000 users: the chooser opened in %lld ms and closed in %lld ms", openMs, closeMs);
        // Half a second each on an idle machine; the bound leaves room for a loaded one.
        QVERIFY2(openMs < 3000, qPrintable(QString::number(openMs)));
        QVERIFY2(closeMs < 3000, qPrintable(QString::number(closeMs)));
    }

    // Names that compare equal (letter case aside) stay in the file's order.
    void equalNamesKeepTheFileOrder()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Profils/mod\u00e8le")));
        QVERIFY(TextFile::writeBytes(dir.filePath(QStringLiteral("QORV.ini")),
                                     "[Profils]\r\nDossier utilisateurs=\\Profils\\\r\nFichier utilisateurs=utilisateurs.txt\r\n"));
        QVERIFY(TextFile::writeBytes(dir.filePath(QStringLiteral("Profils/utilisateurs.txt")),
                                     "martin\r\nDupont\r\n\xe9milie\r\nMartin\r\ndupont\r\nemilie\r\nz\xe9lie\r\n"));
        Settings settings;
        Connection connection;
        connection.setProbe([] { return false; });
        SettingsLoader loader(settings, connection, dir.path());
        loader.InitVariables();
        loader.LoadSettings(settings.SettingsPath);
        Registry registry(dir.filePath(QStringLiteral("registre.ini")));
        Splash chooser(settings, loader, registry, dir.path());
        QVERIFY(chooser.Load());
        QStringList listed;
        for (int i = 0; i < chooser.Combo1->count(); ++i)
            listed << chooser.Combo1->itemText(i);
        QCOMPARE(listed, (QStringList{QStringLiteral("Dupont"), QStringLiteral("dupont"), QStringLiteral("emilie"),
                                      QStringLiteral("\u00e9milie"), QStringLiteral("martin"), QStringLiteral("Martin"),
                                      QStringLiteral("z\u00e9lie")}));
    }
};

QORV_TEST_MAIN(TstProfileChooserScale)
#include "tst_profilechooser_scale.moc"
