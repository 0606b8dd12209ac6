// Tests of the password dialog: wrong, empty and mismatched passwords, stars, a changed password.
#include "TestMain.h"

#include "SettingsApp.h"

#include "platform/IniFile.h"
#include "platform/MsgBox.h"
#include "settings/AdminPassword.h"

#include <QLineEdit>
#include <QPointer>

namespace {

const QString kWrong = QStringLiteral("Qorv|Mot de passe incorrect. Recommencez.|0");
const QString kEmpty = QStringLiteral("Mot de passe|Le mot de passe ne peut pas \u00eatre vide.|48");
const QString kMismatch =
    QStringLiteral("Mot de passe|Les deux mots de passe tap\u00e9s ne sont pas identiques. Recommencez.|48");
const QString kMissing = QStringLiteral(
    "Error ...|Le fichier d'initialisation 'QORV.ini' est absent du dossier de l'application.|0");

QString storedPassword(const SettingsApp &f)
{
    return IniFile(f.settings.SettingsPath).value(QStringLiteral("Profils"), QStringLiteral("Mot de passe")).value_or(QString());
}

} // namespace

class TestFrmPasse : public QObject {
    Q_OBJECT
    QString m_secretHash;

private slots:
    void initTestCase() { m_secretHash = AdminPassword::hash(QStringLiteral("Secret")); }
    void cleanup() { SettingsApp::closeAll(); }

    void password_data()
    {
        QTest::addColumn<QString>("ini");         // "%HASH%": a hash of "Secret"; null: no QORV.ini at all
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("again");       // the second box, while choosing
        QTest::addColumn<bool>("choosing");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("newPassword"); // what the file must hold afterwards ("" = unchanged)

        const QString hashed = QStringLiteral("[Profils]\r\nMot de passe=%HASH%\r\n");
        const QString plain = QStringLiteral("[Profils]\r\nMot de passe=Secret\r\n");
        const QString unset = QStringLiteral("[Profils]\r\nMot de passe=\r\nDossier utilisateurs=\\Profils\\\r\n");
        QTest::newRow("right") << hashed << "Secret" << "" << false << true << QStringList() << "";
        QTest::newRow("wrong case") << hashed << "secret" << "" << false << false << QStringList{kWrong} << "";
        QTest::newRow("empty entry") << hashed << "" << "" << false << false << QStringList{kWrong} << "";
        QTest::newRow("legacy plain, right") << plain << "Secret" << "" << false << true << QStringList() << "";
        QTest::newRow("legacy plain, wrong case") << plain << "SECRET" << "" << false << false << QStringList{kWrong} << "";
        QTest::newRow("first use, typed twice") << unset << "Neuf!" << "Neuf!" << true << true << QStringList() << "Neuf!";
        QTest::newRow("first use, key missing") << QStringLiteral("[Profils]\r\nDossier utilisateurs=\\Profils\\\r\n")
                                                << "Neuf!" << "Neuf!" << true << true << QStringList() << "Neuf!";
        QTest::newRow("first use, mismatch") << unset << "Neuf!" << "neuf!" << true << false << QStringList{kMismatch} << "";
        QTest::newRow("first use, empty") << unset << "" << "" << true << false << QStringList{kEmpty} << "";
        QTest::newRow("first use, no settings file") << QString() << "Neuf!" << "Neuf!" << true << false
                                                     << QStringList{kMissing} << "";
    }
    void password()
    {
        QFETCH(QString, ini);
        QFETCH(QString, typed);
        QFETCH(QString, again);
        QFETCH(bool, choosing);
        QFETCH(bool, opens);
        QFETCH(QStringList, messages);
        QFETCH(QString, newPassword);

        SettingsApp f(ini.isNull() ? QString() : QString(ini).replace(QStringLiteral("%HASH%"), m_secretHash));
        if (ini.isNull()) {
            QVERIFY(f.app.remove(QStringLiteral("QORV.ini")));
            f.reload();
        }
        const QByteArray before = f.ini();
        ScopedDialogResponder responder({}, vbOK);

        QPointer<QWidget> window = frmPasse::showOptions(f.windows, f.settings, *f.loader, f.paths, f.published, nullptr);
        auto *dialog = qobject_cast<frmPasse *>(window.data());
        QVERIFY(dialog);
        QCOMPARE(dialog->choosing(), choosing);
        QCOMPARE(dialog->Text2 != nullptr, choosing);
        dialog->Text1->setText(typed);
        if (dialog->Text2)
            dialog->Text2->setText(again);
        dialog->ComdOK_Click();
        SettingsApp::flushDeletes();

        QCOMPARE(shown(responder), messages);
        QCOMPARE(f.windows.loaded<FrmIni>(QStringLiteral("FrmIni")) != nullptr, opens);
        // A refused entry leaves the dialog open with its text; an accepted one closes it.
        QCOMPARE(window.isNull(), opens || ini.isNull());
        if (!window.isNull())
            QCOMPARE(dialog->Text1->text(), typed);

        if (newPassword.isEmpty()) {
            QCOMPARE(f.ini(), before);
        } else {
            const QString stored = storedPassword(f);
            QVERIFY(AdminPassword::isHash(stored));
            QVERIFY(AdminPassword::verify(newPassword, stored));
            QVERIFY(!f.ini().contains(newPassword.toLatin1()));
            QCOMPARE(f.settings.AdminPassword, stored);   // the next opening asks for it
        }
        if (ini.isNull())
            QVERIFY(!QFile::exists(f.app.path(QStringLiteral("QORV.ini"))));   // not made by the dialog
    }

    void typedCharactersShowAsStars()
    {
        SettingsApp f(QStringLiteral("[Profils]\r\nMot de passe=x\r\n"));
        auto *dialog = qobject_cast<frmPasse *>(
            frmPasse::showOptions(f.windows, f.settings, *f.loader, f.paths, f.published, nullptr));
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Mot de passe"));
        QTest::keyClicks(dialog->Text1, QStringLiteral("abc"));
        QCOMPARE(dialog->Text1->text(), QStringLiteral("abc"));
        QCOMPARE(dialog->Text1->displayText(), QStringLiteral("***"));
    }

    void secondUseBringsTheOpenWindowForward()
    {
        SettingsApp f(QStringLiteral("[Profils]\r\nMot de passe=Secret\r\n"));
        ScopedDialogResponder responder({}, vbOK);
        QWidget *first = frmPasse::showOptions(f.windows, f.settings, *f.loader, f.paths, f.published, nullptr);
        QCOMPARE(frmPasse::showOptions(f.windows, f.settings, *f.loader, f.paths, f.published, nullptr), first);

        auto *dialog = qobject_cast<frmPasse *>(first);
        QVERIFY(dialog);
        dialog->Text1->setText(QStringLiteral("Secret"));
        dialog->ComdOK_Click();
        SettingsApp::flushDeletes();
        FrmIni *editor = f.windows.loaded<FrmIni>(QStringLiteral("FrmIni"));
        QVERIFY(editor);
        QCOMPARE(frmPasse::showOptions(f.windows, f.settings, *f.loader, f.paths, f.published, nullptr), editor);

        // "Annuler" closes the dialog: the next use builds a new one.
        editor->CmdAnnuler_Click();
        SettingsApp::flushDeletes();
        QVERIFY(!f.windows.loaded<FrmIni>(QStringLiteral("FrmIni")));
        QPointer<QWidget> next = frmPasse::showOptions(f.windows, f.settings, *f.loader, f.paths, f.published, nullptr);
        QVERIFY(qobject_cast<frmPasse *>(next.data()));
        qobject_cast<frmPasse *>(next.data())->ComdAnnuler_Click();
        SettingsApp::flushDeletes();
        QVERIFY(next.isNull());
        QVERIFY(shown(responder).isEmpty());
    }

    // The password that counts is the one of the last settings load: one changed
    // in the editor is asked for after "Ok" only.
    void changedPasswordCountsAfterOk()
    {
        SettingsApp f(QStringLiteral("[Profils]\r\nMot de passe=Secret\r\n"));
        ScopedDialogResponder responder({}, vbOK);
        auto enter = [&](const QString &typed) {
            auto *dialog = qobject_cast<frmPasse *>(
                frmPasse::showOptions(f.windows, f.settings, *f.loader, f.paths, f.published, nullptr));
            if (!dialog)
                return false;
            dialog->Text1->setText(typed);
            dialog->ComdOK_Click();
            SettingsApp::flushDeletes();
            const bool opened = f.windows.loaded<FrmIni>(QStringLiteral("FrmIni")) != nullptr;
            SettingsApp::closeAll();
            return opened;
        };
        FrmIni *editor = f.openEditor();
        QVERIFY(editor);
        QTreeWidgetItem *node = editor->tv->topLevelItem(0)->child(0)->child(0);
        QCOMPARE(node->text(0), QStringLiteral("Mot de passe=********"));
        editor->tv_AfterLabelEdit(node, QStringLiteral("Mot de passe=Autre"));
        editor->CmdAnnuler_Click();
        SettingsApp::flushDeletes();

        QVERIFY(enter(QStringLiteral("Secret")));
        QVERIFY(!enter(QStringLiteral("Autre")));
        f.reload();   // what "Ok" of the editor does
        QVERIFY(!enter(QStringLiteral("Secret")));
        QVERIFY(enter(QStringLiteral("Autre")));
        QCOMPARE(shown(responder), (QStringList{kWrong, kWrong}));
    }
};

QORV_TEST_MAIN(TestFrmPasse)
#include "tst_frmpasse.moc"
