// Tests of the settings editor: the tree from the file, its menu, commands, refused writes, reloads.
#include "TestMain.h"

#include "SettingsApp.h"
#include "Faults.h"

#include "platform/IniFile.h"
#include "platform/MsgBox.h"
#include "settings/AdminPassword.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>


Q_DECLARE_METATYPE(QList<bool>)

namespace {

const QString kPath = QStringLiteral("%PATH%");

// The node named by "" (the root), "Section" or "Section/index".
QTreeWidgetItem *node(const FrmIni *editor, const QString &target)
{
    QTreeWidgetItem *item = editor->tv->topLevelItem(0);
    if (target.isEmpty() || !item)
        return item;
    const QStringList parts = target.split(QLatin1Char('/'));
    QTreeWidgetItem *section = nullptr;
    for (int i = 0; i < item->childCount() && !section; ++i)
        if (item->child(i)->text(0) == parts.at(0))
            section = item->child(i);
    if (!section || parts.size() == 1)
        return section;
    return section->child(parts.at(1).toInt());
}

// A mouse release on the node, as the tree's viewport reports it.
QTreeWidgetItem *pick(FrmIni *editor, const QString &target, Qt::MouseButton button = Qt::LeftButton)
{
    QTreeWidgetItem *item = node(editor, target);
    if (!item)
        return nullptr;
    editor->tv->scrollToItem(item);
    editor->tv_MouseUp(button, editor->tv->visualItemRect(item).center());
    editor->MnuMouse->hide();
    return item;
}

QPoint emptySpace(const FrmIni *editor)
{
    return QPoint(5, editor->tv->viewport()->height() - 5);
}

QStringList baseTree()
{
    return {QStringLiteral("Sections"), QStringLiteral("  Profils"), QStringLiteral("    Mot de passe=********"),
            QStringLiteral("  Moteurs"), QStringLiteral("    Url1=http://a")};
}

} // namespace

class TestFrmIni : public QObject {
    Q_OBJECT
    QString m_hash;   // a hash of "Secret"

    QString baseIni() const
    {
        return QStringLiteral("[Profils]\r\nMot de passe=%1\r\n[Moteurs]\r\nUrl1=http://a\r\n").arg(m_hash);
    }

private slots:
    void initTestCase() { m_hash = AdminPassword::hash(QStringLiteral("Secret")); }
    void cleanup() { SettingsApp::closeAll(); }

    void treeFromFile()
    {
        SettingsApp f(QStringLiteral("; r\u00e9glages de l'\u00e9tablissement\r\n"
                                       "[Profils]\r\n"
                                       "mot de passe=Secret42\r\n"
                                       "Dossier utilisateurs=\\Profils\\\r\n"
                                       " [Hidden]\r\n"
                                       "cach\u00e9e=1\r\n"
                                       "[Vide]\r\n"
                                       "[Moteurs]\r\n"
                                       "Menu1=Qwant\r\n"
                                       "; Menu2=en commentaire\r\n"
                                       "ligne sans signe \u00e9gal\r\n"
                                       "Url1=https://www.qwant.com/?q=\r\n"
                                       "[Moteurs]\r\n"
                                       "Menu2=Autre\r\n"));
        ScopedDialogResponder responder;
        FrmIni *editor = f.openEditor();
        QVERIFY(editor);
        QCOMPARE(editor->windowTitle(), QStringLiteral("Options du navigateur QORV "));
        // The second "Moteurs" lists the keys that the file gives that name: those of the first.
        const QStringList expected{
            QStringLiteral("Sections"),
            QStringLiteral("  Profils"),
            QStringLiteral("    mot de passe=********"),
            QStringLiteral("    Dossier utilisateurs=\\Profils\\"),
            QStringLiteral("  Vide"),
            QStringLiteral("  Moteurs"),
            QStringLiteral("    Menu1=Qwant"),
            QStringLiteral("    Url1=https://www.qwant.com/?q="),
            QStringLiteral("  Moteurs"),
            QStringLiteral("    Menu1=Qwant"),
            QStringLiteral("    Url1=https://www.qwant.com/?q="),
        };
        QCOMPARE(treeDump(editor->tv), expected);
        QTreeWidgetItem *root = editor->tv->topLevelItem(0);
        QCOMPARE(root->data(0, Qt::UserRole).toString(), QStringLiteral("root"));
        QVERIFY(!root->isExpanded());
        QVERIFY(shown(responder).isEmpty());

        // Nowhere the password: not in the tree, not where its edit starts, not in the status line.
        QTreeWidgetItem *password = node(editor, QStringLiteral("Profils/0"));
        QCOMPARE(editor->labelEditStart(password), QStringLiteral("mot de passe="));
        QCOMPARE(editor->labelEditStart(node(editor, QStringLiteral("Moteurs/0"))), QStringLiteral("Menu1=Qwant"));
        QVERIFY(!treeDump(editor->tv).join(QLatin1Char('\n')).contains(QStringLiteral("Secret42")));
        QVERIFY(editor->inistatus->text().isEmpty());
    }

    void fileWithoutSections()
    {
        SettingsApp f(QStringLiteral("k=v\r\n[pas une section\r\n"));
        FrmIni *editor = f.openEditor();
        QVERIFY(editor);
        QCOMPARE(treeDump(editor->tv), QStringList{QStringLiteral("Sections")});
    }

    void keyNamesFitTheBuffer_data()
    {
        QTest::addColumn<int>("secondLength");
        QTest::addColumn<int>("listed");
        // First name 1,000 characters; the list holds each name and its NUL, then one more NUL, in 2,048.
        QTest::newRow("the list fills the buffer exactly") << 1045 << 2;
        QTest::newRow("one character too many") << 1046 << 1;
    }
    void keyNamesFitTheBuffer()
    {
        QFETCH(int, secondLength);
        QFETCH(int, listed);
        SettingsApp f(QStringLiteral("[S]\r\n%1=1\r\n%2=2\r\n")
                            .arg(QString(1000, QLatin1Char('a')), QString(secondLength, QLatin1Char('b'))));
        QCOMPARE(FrmIni::GetKeyNames(QStringLiteral("S"), f.settings.SettingsPath).size(), listed);
    }

    void menuFollowsTheNodeKind_data()
    {
        QTest::addColumn<QString>("first");    // node picked with the left button first ("-": none)
        QTest::addColumn<QString>("target");   // node of the right-button release ("-": empty space)
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<bool>>("enabled");   // add key, modify, delete key, add section, delete section

        QTest::newRow("nothing") << "-" << "-" << 0 << QList<bool>{false, false, false, true, false};
        QTest::newRow("root") << "-" << "" << 1 << QList<bool>{false, false, false, true, false};
        QTest::newRow("section") << "-" << "Moteurs" << 2 << QList<bool>{true, false, false, false, true};
        QTest::newRow("key") << "-" << "Moteurs/0" << 3 << QList<bool>{false, true, true, false, false};
        QTest::newRow("empty space keeps the selected section")
            << "Moteurs" << "-" << 2 << QList<bool>{true, false, false, false, true};
    }
    void menuFollowsTheNodeKind()
    {
        QFETCH(QString, first);
        QFETCH(QString, target);
        QFETCH(int, kind);
        QFETCH(QList<bool>, enabled);
        SettingsApp f(baseIni());
        FrmIni *editor = f.openEditor();
        QVERIFY(editor);
        if (first != QLatin1String("-"))
            QVERIFY(pick(editor, first));
        QPoint at = emptySpace(editor);
        if (target != QLatin1String("-")) {
            QTreeWidgetItem *item = node(editor, target);
            editor->tv->scrollToItem(item);
            at = editor->tv->visualItemRect(item).center();
        }
        QVERIFY(!editor->tv->itemAt(emptySpace(editor)));
        editor->tv_MouseUp(Qt::RightButton, at);
        QCOMPARE(FrmIni::nodeKind(editor->selectedNode()), kind);
        QVERIFY(editor->MnuMouse->isVisible());
        const QList<bool> actual{editor->MnuAddKey->isEnabled(), editor->MnuModifyKey->isEnabled(),
                                 editor->MnuDeleteKey->isEnabled(), editor->MnuAddSection->isEnabled(),
                                 editor->MnuDeleteSection->isEnabled()};
        QCOMPARE(actual, enabled);
        editor->MnuMouse->hide();
    }

    void commands_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QVariantList>("answers");   // the boxes' answers; for "modify", the edited text
        QTest::addColumn<QString>("file");           // "%HASH%": the old hash, "%NEW%": a new one
        QTest::addColumn<QString>("newPassword");    // what "%NEW%" must verify
        QTest::addColumn<QStringList>("tree");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("messages");

        const QString profils = QStringLiteral("[Profils]\r\nMot de passe=%HASH%\r\n");
        const QString base = profils + QStringLiteral("[Moteurs]\r\nUrl1=http://a\r\n");
        const QString invalidAdd = QStringLiteral("Ajouter un param\u00e8tre|Param\u00e8tre non valide|48");
        const QString invalidEdit = QStringLiteral("Modifier le param\u00e8tre|Param\u00e8tre non valide|48");
        const QString saved = QStringLiteral("Param\u00e8tre pour: [%1] Param\u00e8tre: [%2] maintenant "
                                             "enregistr\u00e9 dans le fichier: %PATH%");
        const QString askKey = QStringLiteral("Ajouter un param\u00e8tre|Nom du param\u00e8tre ?|0");
        const QString askSection = QStringLiteral("Ajouter une section|Nom de la section ?|0");
        const QStringList tree = baseTree();
        auto with = [&](const QString &line) { return QStringList(tree) << line; };
        auto replaced = [&](int index, const QString &line) {
            QStringList t = tree;
            t[index] = line;
            return t;
        };

        QTest::newRow("add k=v=w") << "addKey" << "Moteurs" << QVariantList{"k=v=w"} << base + "k=v=w\r\n" << ""
                                   << with("    k=v=w") << "" << QStringList{askKey};
        QTest::newRow("add with blanks") << "addKey" << "Moteurs" << QVariantList{" k = v "} << base + "k= v \r\n"
                                         << "" << with("    k=v") << "" << QStringList{askKey};
        QTest::newRow("add empty") << "addKey" << "Moteurs" << QVariantList{""} << base << "" << tree << ""
                                   << QStringList{askKey, invalidAdd};
        QTest::newRow("add cancelled") << "addKey" << "Moteurs" << QVariantList{QVariant()} << base << "" << tree
                                       << "" << QStringList{askKey, invalidAdd};
        QTest::newRow("add =v") << "addKey" << "Moteurs" << QVariantList{"=v"} << base + "=v\r\n" << "" << tree << ""
                                << QStringList{askKey};
        QTest::newRow("add the password key") << "addKey" << "Profils" << QVariantList{"mot de passe=Autre"}
                                              << QStringLiteral("[Profils]\r\nMot de passe=%NEW%\r\n[Moteurs]\r\nUrl1=http://a\r\n")
                                              << "Autre" << tree << "" << QStringList{askKey};
        QTest::newRow("modify") << "modify" << "Moteurs/0" << QVariantList{"Url1=http://b/?x=1&y=2"}
                                << profils + "[Moteurs]\r\nUrl1=http://b/?x=1&y=2\r\n" << ""
                                << replaced(4, "    Url1=http://b/?x=1&y=2")
                                << saved.arg("Url1", "http://b/?x=1&y=2") << QStringList();
        QTest::newRow("modify with blanks") << "modify" << "Moteurs/0" << QVariantList{"  Url1 =  http://c  "}
                                            << profils + "[Moteurs]\r\nUrl1=http://c\r\n" << ""
                                            << replaced(4, "    Url1=http://c") << saved.arg("Url1", "http://c")
                                            << QStringList();
        QTest::newRow("modify renames") << "modify" << "Moteurs/0" << QVariantList{"Url01=http://b"}
                                        << base + "Url01=http://b\r\n" << "" << replaced(4, "    Url01=http://b")
                                        << saved.arg("Url01", "http://b") << QStringList();
        QTest::newRow("modify without =") << "modify" << "Moteurs/0" << QVariantList{"Url1"} << base << "" << tree
                                          << "" << QStringList{invalidEdit};
        QTest::newRow("modify the password") << "modify" << "Profils/0" << QVariantList{"Mot de passe=Nouveau"}
                                             << QStringLiteral("[Profils]\r\nMot de passe=%NEW%\r\n[Moteurs]\r\nUrl1=http://a\r\n")
                                             << "Nouveau" << tree << saved.arg("Mot de passe", "********")
                                             << QStringList();
        QTest::newRow("modify the password, empty") << "modify" << "Profils/0" << QVariantList{"Mot de passe="}
                                                    << base << "" << tree << "" << QStringList();
        QTest::newRow("modify the password, blanks") << "modify" << "Profils/0" << QVariantList{" Mot de passe =   "}
                                                     << base << "" << tree << "" << QStringList();
        QTest::newRow("delete key, yes") << "deleteKey" << "Moteurs/0" << QVariantList{vbYes}
                                         << profils + "[Moteurs]\r\n" << "" << tree.mid(0, 4) << ""
                                         << QStringList{"Effacer...|Etes-vous s\u00fbr de vouloir effacer le param\u00e8tre 'Url1'|4"};
        QTest::newRow("delete key, no") << "deleteKey" << "Moteurs/0" << QVariantList{vbNo} << base << "" << tree
                                        << "" << QStringList{"Effacer...|Etes-vous s\u00fbr de vouloir effacer le param\u00e8tre 'Url1'|4"};
        QTest::newRow("add section") << "addSection" << "" << QVariantList{"Test"} << base + "[Test]\r\n=\r\n" << ""
                                     << with("  Test") << "" << QStringList{askSection};
        QTest::newRow("add section, blank") << "addSection" << "" << QVariantList{"   "} << base << "" << tree << ""
                                            << QStringList{askSection};
        QTest::newRow("add section, cancelled") << "addSection" << "" << QVariantList{QVariant()} << base << ""
                                                << tree << "" << QStringList{askSection};
        QTest::newRow("delete section, yes") << "deleteSection" << "Moteurs" << QVariantList{vbYes} << profils << ""
                                             << tree.mid(0, 3) << ""
                                             << QStringList{"Effacer...|Etes-vous s\u00fbr de vouloir effacer la section 'Moteurs'|4"};
        QTest::newRow("delete section, no") << "deleteSection" << "Moteurs" << QVariantList{vbNo} << base << ""
                                            << tree << ""
                                            << QStringList{"Effacer...|Etes-vous s\u00fbr de vouloir effacer la section 'Moteurs'|4"};
    }
    void commands()
    {
        QFETCH(QString, action);
        QFETCH(QString, target);
        QFETCH(QVariantList, answers);
        QFETCH(QString, file);
        QFETCH(QString, newPassword);
        QFETCH(QStringList, tree);
        QFETCH(QString, status);
        QFETCH(QStringList, messages);

        SettingsApp f(baseIni());
        FrmIni *editor = f.openEditor();
        QVERIFY(editor);
        ScopedDialogResponder responder(action == QLatin1String("modify") ? QVariantList() : answers);
        QTreeWidgetItem *item = pick(editor, target, Qt::RightButton);
        QVERIFY(item);
        if (action == QLatin1String("addKey"))
            editor->MnuAddKey_Click();
        else if (action == QLatin1String("modify"))
            editor->tv_AfterLabelEdit(editor->selectedNode(), answers.value(0).toString());
        else if (action == QLatin1String("deleteKey"))
            editor->MnuDeleteKey_Click();
        else if (action == QLatin1String("addSection"))
            editor->MnuAddSection_Click();
        else
            editor->MnuDeleteSection_Click();

        QString expected = file.replace(QStringLiteral("%HASH%"), m_hash);
        if (!newPassword.isEmpty()) {
            const QString stored = IniFile(f.settings.SettingsPath)
                                       .value(QStringLiteral("Profils"), QStringLiteral("Mot de passe")).value_or(QString());
            QVERIFY(stored != m_hash);
            QVERIFY(AdminPassword::verify(newPassword, stored));
            expected.replace(QStringLiteral("%NEW%"), stored);
        }
        QCOMPARE(QString::fromLatin1(f.ini()), expected);
        QCOMPARE(treeDump(editor->tv), tree);
        QCOMPARE(editor->inistatus->text(), status.replace(kPath, f.settings.SettingsPath));
        QCOMPARE(shown(responder), messages);
        for (const QString &secret : {QStringLiteral("Secret"), QStringLiteral("Nouveau"), QStringLiteral("Autre")}) {
            QVERIFY(!treeDump(editor->tv).join(QLatin1Char('\n')).contains(secret));
            QVERIFY(!editor->inistatus->text().contains(secret));
        }
    }

    // The in-place edit as the view runs it: the password edit starts empty and
    // the view's commit reaches the editor; Escape changes nothing.
    void labelEditThroughTheView()
    {
        SettingsApp f(baseIni());
        FrmIni *editor = f.openEditor();
        QVERIFY(editor);
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        ScopedDialogResponder responder;

        QVERIFY(pick(editor, QStringLiteral("Profils/0"), Qt::RightButton));
        editor->MnuModifyKey_Click();
        QLineEdit *line = editor->tv->viewport()->findChild<QLineEdit *>();
        QVERIFY(line);
        QCOMPARE(line->text(), QStringLiteral("Mot de passe="));
        line->end(false);
        QTest::keyClicks(line, QStringLiteral("Nouveau"));
        QTest::keyClick(line, Qt::Key_Return);
        QTRY_VERIFY(editor->inistatus->text().startsWith(QStringLiteral("Param\u00e8tre pour: [Mot de passe]")));
        QCOMPARE(node(editor, QStringLiteral("Profils/0"))->text(0), QStringLiteral("Mot de passe=********"));
        QVERIFY(AdminPassword::verify(QStringLiteral("Nouveau"),
                                      IniFile(f.settings.SettingsPath)
                                          .value(QStringLiteral("Profils"), QStringLiteral("Mot de passe")).value_or(QString())));
        QTRY_VERIFY(!editor->tv->viewport()->findChild<QLineEdit *>());

        const QByteArray before = f.ini();
        QVERIFY(pick(editor, QStringLiteral("Moteurs/0"), Qt::RightButton));
        editor->MnuModifyKey_Click();
        line = editor->tv->viewport()->findChild<QLineEdit *>();
        QVERIFY(line);
        QCOMPARE(line->text(), QStringLiteral("Url1=http://a"));
        QTest::keyClicks(line, QStringLiteral("x"));
        QTest::keyClick(line, Qt::Key_Escape);
        // The editor closes once the events it posted have run.
        QTRY_VERIFY(!editor->tv->viewport()->findChild<QLineEdit *>());
        QCOMPARE(f.ini(), before);
        QCOMPARE(node(editor, QStringLiteral("Moteurs/0"))->text(0), QStringLiteral("Url1=http://a"));
        QVERIFY(shown(responder).isEmpty());
    }

    void refusedWrite_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QVariantList>("answers");
        QTest::newRow("modify") << "modify" << "Moteurs/0" << QVariantList{"Url1=http://b"};
        QTest::newRow("modify the password") << "modify" << "Profils/0" << QVariantList{"Mot de passe=Nouveau"};
        QTest::newRow("add key") << "addKey" << "Moteurs" << QVariantList{"Url2=http://b"};
        QTest::newRow("delete key") << "deleteKey" << "Moteurs/0" << QVariantList{vbYes};
        QTest::newRow("add section") << "addSection" << "" << QVariantList{"Test"};
    }
    void refusedWrite()
    {
        QFETCH(QString, action);
        QFETCH(QString, target);
        QFETCH(QVariantList, answers);
        SettingsApp f(baseIni());
        FrmIni *editor = f.openEditor();
        QVERIFY(editor);
        const QByteArray before = f.ini();
        Unwritable readOnly(f.app.path(QStringLiteral("QORV.ini")));
        if (!readOnly.active())
            QSKIP("this file system lets the test user write a read-only file");

        ScopedDialogResponder responder(action == QLatin1String("modify") ? QVariantList() : answers);
        QVERIFY(pick(editor, target, Qt::RightButton));
        if (action == QLatin1String("modify"))
            editor->tv_AfterLabelEdit(editor->selectedNode(), answers.value(0).toString());
        else if (action == QLatin1String("addKey"))
            editor->MnuAddKey_Click();
        else if (action == QLatin1String("deleteKey"))
            editor->MnuDeleteKey_Click();
        else
            editor->MnuAddSection_Click();

        QCOMPARE(f.ini(), before);
        QCOMPARE(treeDump(editor->tv), baseTree());
        QCOMPARE(editor->inistatus->text(),
                 QStringLiteral("Modification non enregistr\u00e9e : le fichier %1 n'a pas pu \u00eatre modifi\u00e9.")
                     .arg(f.settings.SettingsPath));
    }

    void missingSettingsFile()
    {
        SettingsApp f;
        QVERIFY(f.app.remove(QStringLiteral("QORV.ini")));
        ScopedDialogResponder responder;
        QPointer<FrmIni> editor = new FrmIni(f.windows, f.settings, *f.loader, f.paths, f.published);
        QVERIFY(!editor->Load());
        SettingsApp::flushDeletes();
        QVERIFY(editor.isNull());
        QVERIFY(!f.windows.loaded(QStringLiteral("FrmIni")));
        QCOMPARE(shown(responder), QStringList{QStringLiteral(
            "Error ...|Le fichier d'initialisation 'QORV.ini' est absent du dossier de l'application.|0")});
    }

    // "Ok" puts a changed pop-up rule into the running window: check mark and panel 2.
    void okReloadsIntoTheRunningWindow()
    {
        SettingsApp f(QStringLiteral("[Profils]\r\nMot de passe=x\r\n[Pr\u00e9f\u00e9rences]\r\nbanni\u00e8res (pop-ups)=1\r\n"));
        QVERIFY(f.view.popUp);
        QCOMPARE(f.settings.PopUpsAllowed, qint16(1));
        QPointer<FrmIni> editor = f.openEditor();
        QVERIFY(editor);
        QTreeWidgetItem *rule = node(editor, QStringLiteral("Pr\u00e9f\u00e9rences/0"));
        QVERIFY(rule);
        editor->tv_AfterLabelEdit(rule, QStringLiteral("banni\u00e8res (pop-ups)=0"));
        QVERIFY(f.view.popUp);   // written, not yet taken
        f.view.panel2.clear();

        editor->CmdOK_Click();
        SettingsApp::flushDeletes();
        QVERIFY(editor.isNull());
        QVERIFY(!f.view.popUp);
        QCOMPARE(f.settings.PopUpsAllowed, qint16(0));
        QCOMPARE(f.view.panel2.value(0), QStringLiteral("Initialisation des variables"));
        QCOMPARE(f.view.panel2.last(), QStringLiteral("Banni\u00e8res (pop-up) bloqu\u00e9es"));
    }

    void cancelKeepsTheEditsAndReloadsNothing()
    {
        SettingsApp f(QStringLiteral("[Pr\u00e9f\u00e9rences]\r\nbanni\u00e8res (pop-ups)=1\r\n"));
        QPointer<FrmIni> editor = f.openEditor();
        QVERIFY(editor);
        editor->tv_AfterLabelEdit(node(editor, QStringLiteral("Pr\u00e9f\u00e9rences/0")),
                                  QStringLiteral("banni\u00e8res (pop-ups)=0"));
        f.view.panel2.clear();
        editor->close();   // the close box, like "Annuler"
        SettingsApp::flushDeletes();
        QVERIFY(editor.isNull());
        QVERIFY(f.view.popUp);
        QVERIFY(f.view.panel2.isEmpty());

        editor = f.openEditor();
        QVERIFY(editor);
        QCOMPARE(node(editor, QStringLiteral("Pr\u00e9f\u00e9rences/0"))->text(0),
                 QStringLiteral("banni\u00e8res (pop-ups)=0"));
    }
};

QORV_TEST_MAIN(TestFrmIni)
#include "tst_frmini.moc"
