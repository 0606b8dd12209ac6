// Tests of adding and deleting users in the settings editor, their profiles and the users file.
#include "TestMain.h"

#include "SettingsApp.h"

#include "platform/MsgBox.h"
#include "platform/TextFile.h"
#include "settings/UsersFile.h"
#include "settings/frmUtil.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

namespace {

const QString kTemplate = QStringLiteral("Profils/mod\u00e8le");
const QString kUsers = QStringLiteral("Profils/utilisateurs.txt");
const QString kQuestion = QStringLiteral("Effacer un profil|Etes-vous s\u00fbr de vouloir effacer cet utilisateur ?|68");
const QString kGuest = QStringLiteral("Profil Invit\u00e9|Il n'est pas possible de supprimer le profil Invit\u00e9.|1");

// The template gets a page in its cache, a subfolder of favorites, a text file
// with a capitalised extension and a file that is not copied.
void extendTemplate(const SettingsApp &f)
{
    f.app.writeFile(kTemplate + QStringLiteral("/Cache/a.htm"), "<p>a</p>\r\n");
    f.app.writeFile(kTemplate + QStringLiteral("/Favoris/Sub/x.url"), "[InternetShortcut]\r\nURL=http://x/\r\n");
    f.app.writeFile(kTemplate + QStringLiteral("/NOTES.TXT"), "notes\r\n");
    f.app.writeFile(kTemplate + QStringLiteral("/ignor\u00e9.htm"), "<p>non</p>\r\n");
}

QStringList profileFolders(const SettingsApp &f)
{
    return QDir(f.app.path(QStringLiteral("Profils"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

frmUtil *addDialog(FrmIni *editor)
{
    editor->CmdAjouter_Click();
    return editor->findChild<frmUtil *>();
}

} // namespace

class TestFrmUtil : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SettingsApp::closeAll(); }

    void usersList_data()
    {
        QTest::addColumn<QByteArray>("users");   // null: no users file
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("file order, commas split")
            << QByteArray("invit\xE9\r\n  dupont,martin\r\n\r\n") << QStringList{"invit\u00e9", "dupont", "martin"};
        QTest::newRow("missing file") << QByteArray() << QStringList();
    }
    void usersList()
    {
        QFETCH(QByteArray, users);
        QFETCH(QStringList, listed);
        SettingsApp f;
        if (users.isNull())
            QVERIFY(f.app.remove(kUsers));
        else
            QVERIFY(f.app.writeFile(kUsers, users));
        ScopedDialogResponder responder;
        FrmIni *editor = f.openEditor();
        QVERIFY(editor);
        QCOMPARE(editor->users(), listed);
        QVERIFY(shown(responder).isEmpty());
    }

    void addUser_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");   // part of the message; "" when the name is accepted

        QTest::newRow("valid") << "dupont" << "";
        QTest::newRow("ten characters") << "abcdefghij" << "";
        QTest::newRow("accented, digits, - and _") << "\u00e9l\u00e8ve-2_b" << "";
        QTest::newRow("empty") << "" << "Veuillez saisir le nom du nouvel utilisateur.";
        QTest::newRow(".") << "." << "n'est pas valide";
        QTest::newRow("..") << ".." << "n'est pas valide";
        QTest::newRow("a/b") << "a/b" << "n'est pas valide";
        QTest::newRow("a\\b") << "a\\b" << "n'est pas valide";
        QTest::newRow("the template") << "mod\u00e8le" << "mod\u00e8le des nouveaux profils";
        QTest::newRow("capital letter") << "Dupont" << "minuscules";
        QTest::newRow("blank") << "a b" << "espace";
        QTest::newRow("comma") << "a,b" << "virgule";
        QTest::newRow("eleven characters") << "abcdefghijk" << "10 caract\u00e8res";
        QTest::newRow("not in cp1252") << "\u017caba" << "ne peut pas enregistrer";
        QTest::newRow("already listed") << "invit\u00e9" << "existe d\u00e9j\u00e0";
    }
    void addUser()
    {
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        SettingsApp f;
        extendTemplate(f);
        const QByteArray usersBefore = f.app.readFile(kUsers);
        const QStringList profilsBefore = listTree(f.app.path(QStringLiteral("Profils")));
        const QStringList templateTree = listTree(f.app.path(kTemplate));
        FrmIni *editor = f.openEditor();
        QVERIFY(editor);
        ScopedDialogResponder responder({}, vbOK);
        QPointer<frmUtil> dialog = addDialog(editor);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Ajouter un utilisateur"));
        dialog->Text1->setText(name);
        dialog->ComdOK_Click();
        SettingsApp::flushDeletes();
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(listTree(f.app.path(kTemplate)), templateTree);

        if (refusal.isEmpty()) {
            QVERIFY(shown(responder).isEmpty());
            QVERIFY(dialog.isNull());
            QCOMPARE(editor->users(), (QStringList{QStringLiteral("invit\u00e9"), name}));
            QCOMPARE(f.app.readFile(kUsers), usersBefore + TextFile::encode(name) + "\r\n");
            QStringList expected = templateTree;
            expected.removeAll(QStringLiteral("ignor\u00e9.htm"));
            const QString profile = f.app.path(QStringLiteral("Profils/") + name);
            QCOMPARE(listTree(profile), expected);
            for (const QString &file : {QStringLiteral("donn\u00e9es.mdb"), QStringLiteral("rubriques.txt"),
                                        QStringLiteral("NOTES.TXT"), QStringLiteral("Cache/a.htm"),
                                        QStringLiteral("Favoris/Sub/x.url")})
                QCOMPARE(f.app.readFile(QStringLiteral("Profils/") + name + QLatin1Char('/') + file),
                         f.app.readFile(kTemplate + QLatin1Char('/') + file));
        } else {
            const QStringList messages = shown(responder);
            QCOMPARE(messages.size(), 1);
            QVERIFY2(messages.first().startsWith(QStringLiteral("Ajouter un utilisateur|")), qPrintable(messages.first()));
            QVERIFY2(messages.first().contains(refusal), qPrintable(messages.first()));
            QVERIFY(messages.first().endsWith(QStringLiteral("|48")));
            QVERIFY(!dialog.isNull());
            QCOMPARE(editor->users(), QStringList{QStringLiteral("invit\u00e9")});
            QCOMPARE(f.app.readFile(kUsers), usersBefore);
            QCOMPARE(listTree(f.app.path(QStringLiteral("Profils"))), profilsBefore);
        }
    }

    void existingProfileKeepsItsFiles()
    {
        SettingsApp f;
        QVERIFY(f.app.writeFile(QStringLiteral("Profils/dupont/donn\u00e9es.mdb"), "MARQUE"));
        FrmIni *editor = f.openEditor();
        QVERIFY(editor);
        ScopedDialogResponder responder;
        frmUtil *dialog = addDialog(editor);
        dialog->Text1->setText(QStringLiteral("dupont"));
        dialog->ComdOK_Click();
        QVERIFY(shown(responder).isEmpty());
        QCOMPARE(f.app.readFile(QStringLiteral("Profils/dupont/donn\u00e9es.mdb")), QByteArray("MARQUE"));
        QCOMPARE(f.app.readFile(QStringLiteral("Profils/dupont/rubriques.txt")),
                 f.app.readFile(kTemplate + QStringLiteral("/rubriques.txt")));
        QVERIFY(f.app.readFile(kUsers).endsWith("dupont\r\n"));
    }

    // After "Dossier utilisateurs" was changed and reloaded, the preview and the
    // users file follow the new value; the new folder is made under the root the
    // chooser published at start-up.
    void previewAndUsersFileFollowTheCurrentRoot()
    {
        SettingsApp f;
        QTemporaryDir elsewhere;
        QVERIFY(UsersFile::write(elsewhere.filePath(QStringLiteral("utilisateurs.txt")),
                                 {QStringLiteral("invit\u00e9"), QStringLiteral("durand")}));
        f.settings.UsersFolder = elsewhere.path() + QLatin1Char('/');
        FrmIni *editor = f.openEditor();
        QVERIFY(editor);
        QCOMPARE(editor->users(), QStringList({QStringLiteral("invit\u00e9"), QStringLiteral("durand")}));
        frmUtil *dialog = addDialog(editor);
        QVERIFY(dialog->Label3->text().isEmpty());
        QTest::keyClick(dialog->Text1, Qt::Key_M);
        QCOMPARE(dialog->Label3->text(), elsewhere.path() + QStringLiteral("/m"));
        QTest::keyClicks(dialog->Text1, QStringLiteral("artin"));
        QCOMPARE(dialog->Label3->text(), elsewhere.path() + QStringLiteral("/martin"));

        const QByteArray publishedUsers = f.app.readFile(kUsers);
        ScopedDialogResponder responder;
        dialog->ComdOK_Click();
        QVERIFY(shown(responder).isEmpty());
        QVERIFY(QFileInfo(f.app.path(QStringLiteral("Profils/martin/Favoris"))).isDir());
        QCOMPARE(TextFile::read(elsewhere.filePath(QStringLiteral("utilisateurs.txt"))).value_or(QString()),
                 QStringLiteral("invit\u00e9\r\ndurand\r\nmartin\r\n"));
        QCOMPARE(f.app.readFile(kUsers), publishedUsers);
    }

    void usersFileCannotBeWritten()
    {
        SettingsApp f;
        QVERIFY(f.app.writeFile(kUsers, "invit\xE9\r\ndupont\r\n"));
        QDir(f.app.path(QStringLiteral("Profils"))).mkpath(QStringLiteral("dupont"));
        FrmIni *editor = f.openEditor();
        QVERIFY(editor);
        // From now on the users file lies in a folder that does not exist.
        f.settings.UsersFile = QStringLiteral("absent\\utilisateurs.txt");
        ScopedDialogResponder responder({}, vbYes);

        QPointer<frmUtil> dialog = addDialog(editor);
        dialog->Text1->setText(QStringLiteral("martin"));
        dialog->ComdOK_Click();
        QCOMPARE(shown(responder), QStringList{QStringLiteral(
            "Ajouter un utilisateur|Le fichier des utilisateurs n'a pas pu \u00eatre enregistr\u00e9 : "
            "l'utilisateur \u00ab martin \u00bb n'a pas \u00e9t\u00e9 ajout\u00e9.|48")});
        QVERIFY(!dialog.isNull());
        QVERIFY(!QFileInfo::exists(f.app.path(QStringLiteral("Profils/martin"))));

        editor->List1->setCurrentRow(1);
        editor->List1_MouseDown();
        QCOMPARE(shown(responder).last(), QStringLiteral(
            "Effacer un profil|Le fichier des utilisateurs n'a pas pu \u00eatre enregistr\u00e9 : "
            "l'utilisateur \u00ab dupont \u00bb n'a pas \u00e9t\u00e9 supprim\u00e9.|48"));
        QVERIFY(QFileInfo(f.app.path(QStringLiteral("Profils/dupont"))).isDir());
        QCOMPARE(editor->users(), (QStringList{QStringLiteral("invit\u00e9"), QStringLiteral("dupont")}));
        QCOMPARE(f.app.readFile(kUsers), QByteArray("invit\xE9\r\ndupont\r\n"));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void closesWithTheEditor()
    {
        SettingsApp f;
        FrmIni *editor = f.openEditor();
        QVERIFY(editor);
        QPointer<frmUtil> dialog = addDialog(editor);
        QVERIFY(dialog);
        QCOMPARE(addDialog(editor), dialog.data());   // one at a time
        editor->CmdAnnuler_Click();
        SettingsApp::flushDeletes();
        QVERIFY(dialog.isNull());
    }

    void deleteUser_data()
    {
        QTest::addColumn<QByteArray>("users");
        QTest::addColumn<int>("row");   // the entry pressed; -1: empty space below the entries, the second selected before
        QTest::addColumn<QVariantList>("answers");
        QTest::addColumn<QByteArray>("usersAfter");
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("messages");

        const QByteArray three("invit\xE9\r\ndupont\r\nmartin\r\n");
        const QStringList all{"dupont", "invit\u00e9", "martin", "mod\u00e8le"};
        QTest::newRow("the guest, yes") << three << 0 << QVariantList{vbYes, vbOK} << three << all
                                        << QStringList{kQuestion, kGuest};
        QTest::newRow("the guest, no") << three << 0 << QVariantList{vbNo} << three << all << QStringList{kQuestion};
        QTest::newRow("another user, yes") << three << 1 << QVariantList{vbYes} << QByteArray("invit\xE9\r\nmartin\r\n")
                                           << QStringList{"invit\u00e9", "martin", "mod\u00e8le"} << QStringList{kQuestion};
        QTest::newRow("another user, no") << three << 2 << QVariantList{vbNo} << three << all << QStringList{kQuestion};
        QTest::newRow("a press on empty space") << three << -1 << QVariantList{vbYes} << three << all
                                                << QStringList{kQuestion};
        QTest::newRow("a line holding two names") << QByteArray("invit\xE9\r\n  dupont,martin\r\n\r\n") << 2
                                                  << QVariantList{vbYes} << QByteArray("invit\xE9\r\ndupont\r\n")
                                                  << QStringList{"dupont", "invit\u00e9", "mod\u00e8le"}
                                                  << QStringList{kQuestion};
        const QString kept = QStringLiteral("Effacer un profil|L'utilisateur \u00ab %1 \u00bb a \u00e9t\u00e9 retir\u00e9 "
                                            "de la liste, mais son dossier n'a pas \u00e9t\u00e9 supprim\u00e9.|48");
        QTest::newRow("the template, listed by hand") << QByteArray("invit\xE9\r\nmod\xE8le\r\n") << 1
                                                      << QVariantList{vbYes} << QByteArray("invit\xE9\r\n") << all
                                                      << QStringList{kQuestion, kept.arg("mod\u00e8le")};
        QTest::newRow("the parent folder, listed by hand") << QByteArray("invit\xE9\r\n..\r\n") << 1
                                                           << QVariantList{vbYes} << QByteArray("invit\xE9\r\n") << all
                                                           << QStringList{kQuestion, kept.arg("..")};
    }
    void deleteUser()
    {
        QFETCH(QByteArray, users);
        QFETCH(int, row);
        QFETCH(QVariantList, answers);
        QFETCH(QByteArray, usersAfter);
        QFETCH(QStringList, folders);
        QFETCH(QStringList, messages);

        SettingsApp f;
        QVERIFY(f.app.writeFile(kUsers, users));
        QVERIFY(f.app.writeFile(QStringLiteral("Profils/dupont/donn\u00e9es.mdb"), "d"));
        QVERIFY(f.app.writeFile(QStringLiteral("Profils/martin/Favoris/x.url"), "m"));
        const QStringList templateTree = listTree(f.app.path(kTemplate));
        FrmIni *editor = f.openEditor();
        QVERIFY(editor);
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        ScopedDialogResponder responder(answers);

        // A real press on the list: the selection moves first, then the question comes.
        QWidget *viewport = editor->List1->viewport();
        QPoint at(5, viewport->height() - 5);
        if (row >= 0) {
            at = editor->List1->visualItemRect(editor->List1->item(row)).center();
        } else {
            editor->List1->setCurrentRow(1);
            QVERIFY(!editor->List1->itemAt(at));
        }
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        QTRY_COMPARE(shown(responder).size(), messages.size());
        QCOMPARE(shown(responder), messages);

        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(f.app.readFile(kUsers), usersAfter);
        QCOMPARE(editor->users(), UsersFile::read(f.app.path(kUsers)));
        QCOMPARE(profileFolders(f), folders);
        QCOMPARE(listTree(f.app.path(kTemplate)), templateTree);
        QVERIFY(QFileInfo::exists(f.app.path(QStringLiteral("QORV.ini"))));
    }

    void deleteRewritesTheConfiguredUsersFile()
    {
        SettingsApp f;
        QVERIFY(f.app.writeFile(QStringLiteral("QORV.ini"), TextFile::encode(QStringLiteral(
            "[Profils]\r\nDossier utilisateurs=\\Profils\\\r\nFichier utilisateurs=eleves.txt\r\n"))));
        f.reload();
        QVERIFY(f.app.writeFile(QStringLiteral("Profils/eleves.txt"), "invit\xE9\r\ndupont\r\n"));
        QVERIFY(f.app.writeFile(QStringLiteral("Profils/dupont/donn\u00e9es.mdb"), "d"));
        const QByteArray otherFile = f.app.readFile(kUsers);
        FrmIni *editor = f.openEditor();
        QVERIFY(editor);
        ScopedDialogResponder responder({vbYes});
        editor->List1->setCurrentRow(1);
        editor->List1_MouseDown();
        QCOMPARE(shown(responder), QStringList{kQuestion});
        QCOMPARE(f.app.readFile(QStringLiteral("Profils/eleves.txt")), QByteArray("invit\xE9\r\n"));
        QCOMPARE(f.app.readFile(kUsers), otherFile);
        QVERIFY(!QFileInfo::exists(f.app.path(QStringLiteral("Profils/dupont"))));
    }
};

QORV_TEST_MAIN(TestFrmUtil)
#include "tst_frmutil.moc"
