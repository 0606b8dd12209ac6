// Tests of the browser options: the first password, the settings editor, an edit reaching the window.
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/StatusPanels.h"
#include "browser/frmBrowser.h"
#include "platform/ProfileStrings.h"
#include "settings/AdminPassword.h"
#include "settings/FrmIni.h"
#include "settings/frmPasse.h"

#include <QAction>
#include <QLineEdit>
#include <QTreeWidget>

// "Options du navigateur" in the running program: the first password is
// chosen, the editor opens, an edited pop-up setting reaches the window at "Ok".
class TestOptions : public QObject {
    Q_OBJECT

    static QTreeWidgetItem *find(QTreeWidget *tree, const QString &startsWith)
    {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->text(0).startsWith(startsWith, Qt::CaseInsensitive))
                return *it;
        return nullptr;
    }

private slots:
    void firstPasswordThenOkReloadsTheWindow()
    {
        RunningApp t;
        QVERIFY(t.start());
        frmBrowser *w = t.window();
        QVERIFY(!w->mnuPopUp()->isChecked());   // the shipped settings block pop-ups
        const QString ini = t.fixture.path(QStringLiteral("QORV.ini"));
        QVERIFY(ReadIniKey(QStringLiteral("Profils"), QStringLiteral("Mot de passe"), ini).isEmpty());

        w->runCommand(QStringLiteral("mnuOptions"));
        frmPasse *pass = w->windows().loaded<frmPasse>(QStringLiteral("frmPasse"));
        QVERIFY(pass && pass->isVisible());
        QVERIFY(pass->Text2);   // no password yet: it is chosen, typed twice
        pass->Text1->setText(QStringLiteral("Prof2026!"));
        pass->Text2->setText(QStringLiteral("Prof2026!"));
        pass->ComdOK_Click();
        const QString stored = ReadIniKey(QStringLiteral("Profils"), QStringLiteral("Mot de passe"), ini);
        QVERIFY(AdminPassword::isHash(stored));
        QVERIFY(AdminPassword::verify(QStringLiteral("Prof2026!"), stored));
        QVERIFY(!t.fixture.readFile(QStringLiteral("QORV.ini")).contains("Prof2026!"));

        QTRY_VERIFY(w->windows().loaded<FrmIni>(QStringLiteral("FrmIni")) && w->windows().loaded<FrmIni>(QStringLiteral("FrmIni"))->isVisible());
        FrmIni *editor = w->windows().loaded<FrmIni>(QStringLiteral("FrmIni"));
        QTreeWidgetItem *popUps = find(editor->tv, QStringLiteral("banni\u00e8res (pop-ups)="));
        QVERIFY(popUps);
        QVERIFY(!find(editor->tv, QStringLiteral("Mot de passe="))->text(0).contains(stored));
        editor->tv_AfterLabelEdit(popUps, QStringLiteral("banni\u00e8res (pop-ups)=1"));
        QCOMPARE(ReadIniKey(QStringLiteral("Pr\u00e9f\u00e9rences"), QStringLiteral("banni\u00e8res (pop-ups)"), ini),
                 QStringLiteral("1"));
        QVERIFY(!w->mnuPopUp()->isChecked());   // nothing reloaded before "Ok"
        editor->CmdOK_Click();
        QVERIFY(w->mnuPopUp()->isChecked());
        QCOMPARE(w->StatusBar()->panelText(2), QStringLiteral("Banni\u00e8res (pop-up) autoris\u00e9es"));
    }
};

QORV_TEST_MAIN(TestOptions)
#include "tst_options.moc"
