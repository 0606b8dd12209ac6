// Faults on every write of the settings editor, the password dialog and the
// user administration, in the running program: a full disk, a read-only
// folder, a folder where the file should be, a symbolic link in place of the
// file. Each command says what the program says for it, nothing that stood
// there before (the old file, the folder and what it holds, what a link leads
// to) changes, and once the fault is gone the same command works.
#include "TestFiles.h"
#include "Faults.h"
#include "FullFolder.h"
#include "RunningApp.h"
#include "TestMain.h"
#include "TreeDump.h"

#include "browser/frmBrowser.h"
#include "platform/MsgBox.h"
#include "platform/ProfileStrings.h"
#include "platform/TextFile.h"
#include "settings/AdminPassword.h"
#include "settings/FrmIni.h"
#include "settings/Settings.h"
#include "settings/SettingsLoader.h"
#include "settings/frmPasse.h"
#include "settings/frmUtil.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// The value selects both how InjectedFault spoils a path and how it gives the path back, so a new
// one needs a case in the constructor and in remove().
enum class Fault {
    FullDisk,         // no room left at all
    FullDiskLater,    // room for the users file, not for the new profile's files
    ReadOnlyFolder,   // the folder of the file
    FileIsFolder,     // a folder, holding a file, where the file should be
    LinkToFile,       // the file is a symbolic link to a file outside every program folder
    NameIsFile,       // the new profile's folder name is taken by a file
    NameIsLink,       // ... by a symbolic link to an outside folder
    ProfileIsLink,    // the profile to delete is a symbolic link to an outside folder
};
// Each command has one entry in iniRow, which says how to drive it, and one in iniCommandDone,
// which says how to find its effect in the file. Keep the three in step.
enum class IniCommand { Modify, ModifyPassword, AddKey, DeleteKey, AddSection, DeleteSection };

// The base settings file holds no password, so the first opening of the editor in a test chooses
// this one and a later opening in the same test enters it again.
const QString kPassword = QStringLiteral("Secret1");
// The %1 is filled with the running program's SettingsPath, so the test also checks which path the
// user is told about.
const QString kIniFailure =
    QStringLiteral("Modification non enregistr\u00e9e : le fichier %1 n'a pas pu \u00eatre modifi\u00e9.");
// The users file is compared byte for byte: one name per line, CRLF ends, and the accented letter
// as the single byte E9. The editor lists that name as "invité".
const QByteArray kUsersBefore = "invit\xe9\r\ndupont\r\n";
const QByteArray kDupont = "base de dupont";
const QByteArray kOutsideFile = "fichier hors du dossier\r\n";

// A fault on `file` for its lifetime (or until remove()).
class InjectedFault {
public:
    // m_bytes is read in the initializer list, before the switch touches the file, because
    // remove() writes it back later. m_ok becomes true only if the whole setup succeeded, so a
    // test must check active() before it trusts the result.
    InjectedFault(Fault fault, const QString &file, FullFolder &disk, const QString &outside)
        : m_fault(fault), m_file(file), m_disk(disk), m_outside(outside), m_bytes(readFile(file))
    {
        const QString outsideTarget = QDir(outside).filePath(QFileInfo(file).fileName());
        switch (fault) {
        case Fault::FullDisk:
            m_ok = disk.fill(0);
            break;
        case Fault::FullDiskLater:
            // Enough room for the rewritten users file but not for a whole copy of the template
            // profile; addUserOnAFillingDisk depends on the failure falling between those two
            // steps.
            m_ok = disk.fill(4096);
            break;
        case Fault::ReadOnlyFolder:
            // The folder is made unwritable, not the file. The guard sits in a pointer so that it
            // exists for this fault alone and can be dropped before the object dies.
            m_readOnly = std::make_unique<Unwritable>(QFileInfo(file).path());
            m_ok = m_readOnly->active();
            break;
        case Fault::FileIsFolder:
            // The file must go first, because its name becomes the folder's. The file inside keeps
            // the folder from being empty and gives state() contents to compare.
            m_ok = QFile::remove(file) && writeFile(file + QStringLiteral("/dedans.txt"), kOutsideFile);
            break;
        case Fault::LinkToFile:
            // The contents are copied outside before the original is removed, so reading through
            // the link still gives the same bytes. A program that writes through the link changes
            // the outside copy, and state() shows it.
            m_ok = writeFile(outsideTarget, m_bytes) && QFile::remove(file) && QFile::link(outsideTarget, file);
            break;
        case Fault::NameIsFile:
            // Nothing stood under this name before, so remove() only has to free it again.
            m_ok = writeFile(file, kOutsideFile);
            break;
        case Fault::NameIsLink:
        case Fault::ProfileIsLink: {
            // An outside folder with a file in it; a profile to delete moves there.
            const QString folder = QDir(outside).filePath(QStringLiteral("profil"));
            // The file in the outside folder shows whether a command followed the link: a copy
            // into it or a recursive deletion would change the "dehors/" part of state().
            m_ok = writeFile(folder + QStringLiteral("/dehors.txt"), kOutsideFile);
            if (fault == Fault::ProfileIsLink)
                m_ok = m_ok && writeFile(folder + QStringLiteral("/donn\u00e9es.mdb"), readFile(file + QStringLiteral("/donn\u00e9es.mdb")))
                    && removeEntry(file);
            // The link comes last because its name must be free. For ProfileIsLink the real
            // profile folder has just been removed, and only after its database was copied
            // outside.
            m_ok = m_ok && QFile::link(folder, file);
            break;
        }
        }
    }
    // A test that stops early on a failed check still gets its files and disk space back, since
    // leaving the scope undoes the fault.
    ~InjectedFault() { remove(); }
    bool active() const { return m_ok; }

    void remove()
    {
        if (m_removed)
            return;
        // The destructor calls remove() again after an explicit call. Without this flag the second
        // run would write the old bytes over whatever the program has saved since.
        m_removed = true;
        switch (m_fault) {
        case Fault::FullDisk:
        case Fault::FullDiskLater:
            m_disk.empty();
            break;
        case Fault::ReadOnlyFolder:
            m_readOnly.reset();
            break;
        case Fault::FileIsFolder:
        case Fault::LinkToFile:
            // The entry is removed before the write. Otherwise the write would fail on the folder,
            // or go through the link into the outside file and leave the link in place.
            removeEntry(m_file);
            writeFile(m_file, m_bytes);
            break;
        case Fault::NameIsFile:
        case Fault::NameIsLink:
            removeEntry(m_file);
            break;
        case Fault::ProfileIsLink:
            break;   // the profile is gone from the list: nothing to give back
        }
    }

private:
    Fault m_fault;
    QString m_file;
    // Held by reference: the disk must outlive the fault, because remove() empties it.
    FullFolder &m_disk;
    QString m_outside;
    QByteArray m_bytes;
    std::unique_ptr<Unwritable> m_readOnly;
    bool m_ok = false;
    bool m_removed = false;
};

} // namespace

// The macro specializes a Qt template and so has to stand at global scope, outside the unnamed
// namespace that holds the enums.
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(IniCommand)

class TstFaultsSettings : public QObject {
    Q_OBJECT

    std::unique_ptr<RunningApp> m_run;
    // Set up over the fixture's application folder, so it has to be released before m_run, which
    // owns the fixture. Declaring it after m_run gives that order on destruction too.
    std::unique_ptr<FullFolder> m_disk;
    // Stands for everything outside the program's folders. Link faults lead here, and state()
    // includes it so that a write or deletion through a link is noticed.
    QTemporaryDir m_outside;
    // The three base values are read once in initTestCase, before the program starts, and
    // restoreBase() returns to them after each test row.
    QByteArray m_baseIni;
    QByteArray m_baseUsers;
    QStringList m_baseProfiles;
    // The answer given to the next InputBox. The callback reads it at the time of the call, so it
    // must be set before the command runs.
    QString m_inputAnswer;

    QString app(const QString &relative) const { return m_run->fixture.path(relative); }
    QString iniPath() const { return app(QStringLiteral("QORV.ini")); }
    QString usersPath() const { return app(QStringLiteral("Profils/utilisateurs.txt")); }

    // The application folder and the outside folder, the disk's filling aside.
    QMap<QString, QByteArray> state() const
    {
        QMap<QString, QByteArray> out;
        const auto inApp = snapshot(m_run->fixture.appDir());
        for (auto it = inApp.cbegin(); it != inApp.cend(); ++it)
            if (it.key() != QStringLiteral("remplissage"))
                out.insert(QStringLiteral("app/") + it.key(), it.value());
        // The prefixes keep equal relative names apart: with LinkToFile, "app/QORV.ini" is the
        // link and "dehors/QORV.ini" is the file it leads to.
        const auto outside = snapshot(m_outside.path());
        for (auto it = outside.cbegin(); it != outside.cend(); ++it)
            out.insert(QStringLiteral("dehors/") + it.key(), it.value());
        return out;
    }

    // Every message box shown since `from`, as "title|text|style".
    QStringList messages(qsizetype from) const
    {
        QStringList out;
        // Callers pass the size of the call list taken just before an action, so that only the
        // boxes of that action are compared. Input boxes are in the same list and are left out.
        for (qsizetype i = from; i < m_run->calls.size(); ++i) {
            const DialogCall &call = m_run->calls.at(i);
            if (call.kind == QLatin1String("MsgBox"))
                out << call.title + QLatin1Char('|') + call.text + QLatin1Char('|') + QString::number(call.style);
        }
        return out;
    }

    frmBrowser *window() const { return m_run->window(); }

    // "Options du navigateur", then the password typed in the dialog (twice
    // when none is set yet) and "OK".
    bool askPassword(frmPasse **dialog)
    {
        // The command loads the dialog before it returns, so the dialog can be looked up at once.
        // Null or an unexposed window ends the attempt, as typed keys need a shown dialog.
        if (!window()->runCommand(QStringLiteral("mnuOptions")))
            return false;
        *dialog = window()->windows().loaded<frmPasse>(QStringLiteral("frmPasse"));
        if (!*dialog || !QTest::qWaitForWindowExposed(*dialog))
            return false;
        (*dialog)->Text1->clear();
        QTest::keyClicks((*dialog)->Text1, kPassword);
        // Text2, the confirmation field, exists only while no password is set; it is null once the
        // file holds one.
        if ((*dialog)->Text2) {
            (*dialog)->Text2->clear();
            QTest::keyClicks((*dialog)->Text2, kPassword);
        }
        // The click on OK is left to the caller. passwordChoice needs this gap to inject its fault
        // after the typing and before the write.
        return true;
    }

    // Gives null if the dialog or the editor does not come up. With the base file this also saves
    // the chosen password's hash, so QORV.ini has already changed when it returns; take any
    // "before" state after this call.
    FrmIni *openEditor()
    {
        frmPasse *dialog = nullptr;
        if (!askPassword(&dialog))
            return nullptr;
        QTest::mouseClick(dialog->ComdOK, Qt::LeftButton);
        FrmIni *editor = window()->windows().loaded<FrmIni>(QStringLiteral("FrmIni"));
        return editor && QTest::qWaitForWindowExposed(editor) ? editor : nullptr;
    }

    bool closeEditor(FrmIni *editor)
    {
        QTest::mouseClick(editor->CmdAnnuler, Qt::LeftButton);
        // Deferred deletions normally wait for the event loop. Delivering them here makes the
        // closed editor really go, so that the lookup below does not find it and a new one can be
        // opened.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !window()->windows().loaded<FrmIni>(QStringLiteral("FrmIni"));
    }

    // An empty section gives the root and an empty key gives the section's own node. The result is
    // null if the name is not in the tree, which menuOn() turns into a failed command.
    static QTreeWidgetItem *node(FrmIni *editor, const QString &section, const QString &key = QString())
    {
        QTreeWidgetItem *root = editor->tv->topLevelItem(0);
        if (section.isEmpty() || !root)
            return root;
        for (int i = 0; i < root->childCount(); ++i) {
            QTreeWidgetItem *s = root->child(i);
            if (s->text(0) != section)
                continue;
            if (key.isEmpty())
                return s;
            // Key nodes are labelled "key=value". Comparing with the equals sign included keeps
            // "Url1" from matching "Url10=...".
            for (int k = 0; k < s->childCount(); ++k)
                if (s->child(k)->text(0).startsWith(key + QLatin1Char('=')))
                    return s->child(k);
        }
        return nullptr;
    }

    // A right click on the node, then a click on the menu item.
    static bool menuOn(FrmIni *editor, QTreeWidgetItem *item, QAction *action)
    {
        if (!item)
            return false;
        // An item under a collapsed parent has no visible rectangle, so the ancestors are opened
        // and the item is scrolled into view before its position is asked for.
        for (QTreeWidgetItem *up = item->parent(); up; up = up->parent())
            editor->tv->expandItem(up);
        editor->tv->scrollToItem(item);
        const QPoint at = editor->tv->visualItemRect(item).center();
        // visualItemRect gives viewport coordinates, so the click must go to the viewport and not
        // to the tree widget itself.
        QTest::mouseClick(editor->tv->viewport(), Qt::RightButton, {}, at);
        // A disabled item counts as a failure here, because a click on it would do nothing and the
        // test would then blame the command.
        if (!QTest::qWaitFor([&] { return editor->MnuMouse->isVisible(); }) || !action->isEnabled())
            return false;
        // The item is clicked at its place in the menu instead of being triggered directly, so the
        // test takes the user's path. A menu still open afterwards means that the click was not
        // taken.
        QTest::mouseClick(editor->MnuMouse, Qt::LeftButton, {}, editor->MnuMouse->actionGeometry(action).center());
        return !editor->MnuMouse->isVisible();
    }

    struct IniRow {
        QString section, key;
        // A pointer to member, because rows are made before an editor exists and the editor may be
        // replaced within a test. It is resolved with editor->*row.item at the time of the click.
        QAction *FrmIni::*item;
        QString typed;          // the label typed, or the input box's answer
        QStringList prompts;    // the message boxes the command itself shows
        // True for commands after which the tree is read from the file again, even when the write
        // failed. With a folder in place of the file, such a tree shrinks to its root.
        bool rebuilds;
    };
    // An empty section aims the menu at the root and an empty key at the section node, as node()
    // reads them. For a changed value, typed is the whole "key=value" label, not the value alone.
    static IniRow iniRow(IniCommand command)
    {
        const QString erase = QStringLiteral("Effacer...|Etes-vous s\u00fbr de vouloir effacer ");
        switch (command) {
        case IniCommand::Modify:
            return {"Moteurs", "Url1", &FrmIni::MnuModifyKey, "Url1=http://127.0.0.1/nouveau", {}, false};
        case IniCommand::ModifyPassword:
            return {"Profils", "Mot de passe", &FrmIni::MnuModifyKey, "Mot de passe=Nouveau2", {}, false};
        case IniCommand::AddKey:
            return {"Moteurs", "", &FrmIni::MnuAddKey, "Url37=http://127.0.0.1/?q=a=b", {}, true};
        case IniCommand::DeleteKey:
            return {"Moteurs", "Url1", &FrmIni::MnuDeleteKey, "", {erase + "le param\u00e8tre 'Url1'|4"}, true};
        case IniCommand::AddSection:
            return {"", "", &FrmIni::MnuAddSection, "Essai", {}, true};
        case IniCommand::DeleteSection:
            return {"Mod\u00e8les", "", &FrmIni::MnuDeleteSection, "",
                    {erase + "la section 'Mod\u00e8les'|4"}, true};
        }
        return {};
    }

    // Runs the command through the tree's menu; for a label, types it and ends the edit.
    bool runIniCommand(FrmIni *editor, const IniRow &row)
    {
        // Set before the menu click, since the input box is answered while that click is still
        // being handled.
        m_inputAnswer = row.typed;
        if (!menuOn(editor, node(editor, row.section, row.key), editor->*row.item))
            return false;
        // The other commands ask through an input box or a message box, which the callback
        // answers, so they are finished when the menu click returns. Only a change of value
        // continues in the tree's inline editor.
        if (row.item != &FrmIni::MnuModifyKey)
            return true;
        QLineEdit *line = nullptr;
        // The item view creates its line editor as a child of the viewport, and possibly only
        // after some events, hence the search inside a wait.
        if (!QTest::qWaitFor([&] { return (line = editor->tv->viewport()->findChild<QLineEdit *>()) != nullptr; }))
            return false;
        line->selectAll();
        QTest::keyClicks(line, row.typed);
        // A change of this text is the sign that the edit has been handled, for success and
        // failure alike. It works only if the new message differs from the one shown before, as a
        // failure followed by a success does.
        const QString status = editor->inistatus->text();
        QTest::keyClick(line, Qt::Key_Return);
        // The end of the edit runs once the view has closed its editor.
        return QTest::qWaitFor([&] { return editor->inistatus->text() != status; });
    }

    // Did the command's edit reach the file?
    bool iniCommandDone(IniCommand command) const
    {
        // The checks read the file on disk and not the editor's tree, which could show a change
        // that was never saved.
        const QString ini = iniPath();
        switch (command) {
        case IniCommand::Modify:
            return ReadIniKey(QStringLiteral("Moteurs"), QStringLiteral("Url1"), ini) == "http://127.0.0.1/nouveau";
        case IniCommand::ModifyPassword:
            // The file receives a salted hash and not the typed text, so the value can be verified
            // but not compared.
            return AdminPassword::verify(QStringLiteral("Nouveau2"),
                                         ReadIniKey(QStringLiteral("Profils"), QStringLiteral("Mot de passe"), ini));
        case IniCommand::AddKey:
            return ReadIniKey(QStringLiteral("Moteurs"), QStringLiteral("Url37"), ini) == "http://127.0.0.1/?q=a=b";
        case IniCommand::DeleteKey:
            // The default tells a missing key from one that is present but empty: only the missing
            // key gives "aucune".
            return ReadIniKeyWithDefault(QStringLiteral("Moteurs"), QStringLiteral("Url1"), QStringLiteral("aucune"),
                                         ini) == QLatin1String("aucune");
        case IniCommand::AddSection:
            return FrmIni::GetSectionNames(ini).contains(QStringLiteral("Essai"));
        case IniCommand::DeleteSection:
            // Another section must still be there. Without this second test, a file that had lost
            // all its contents would pass as a successful deletion.
            return !FrmIni::GetSectionNames(ini).contains(QStringLiteral("Mod\u00e8les"))
                && FrmIni::GetSectionNames(ini).contains(QStringLiteral("Moteurs"));
        }
        return false;
    }

    // The running program's settings as the shipped file gives them, and the
    // users and profiles as the row starts them.
    void restoreBase()
    {
        // Only editors and password dialogs are closed; the browser window stays, because one
        // running program serves all the tests.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<FrmIni *>(w) || qobject_cast<frmPasse *>(w))
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The space comes back first, as the writes below need it. Each path is then cleared
        // before it is written, in case a folder or a link is still there.
        m_disk->empty();
        removeEntry(iniPath());
        QVERIFY(writeFile(iniPath(), m_baseIni));
        removeEntry(usersPath());
        QVERIFY(writeFile(usersPath(), m_baseUsers));
        const QDir profiles(app(QStringLiteral("Profils")));
        // QDir::System also lists links whose target no longer exists, which the other filters
        // pass over. Anything not in the base list was made by a test and goes.
        for (const QString &name : profiles.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
            if (!m_baseProfiles.contains(name))
                QVERIFY(removeEntry(profiles.filePath(name)));
        // The temporary folder is emptied by removing and recreating it under the same path, which
        // m_outside keeps giving out.
        QDir(m_outside.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_outside.path()));
        // The program holds its settings in memory, so restoring the file is not enough: the
        // variables are reset and then loaded from the restored file.
        m_run->app->loader().InitVariables();
        m_run->app->loader().LoadSettings(m_run->app->settings().SettingsPath);
    }

    // One more user with a profile, for the deletions.
    void addDupont()
    {
        // Call this before openEditor(), because the tests expect the editor to list these users
        // when it opens. It replaces the whole users file, so exactly two users remain.
        QVERIFY(writeFile(usersPath(), kUsersBefore));
        QVERIFY(writeFile(app(QStringLiteral("Profils/dupont/donn\u00e9es.mdb")), kDupont));
        // An empty subfolder beside the database makes the deletion deal with nested folders as
        // well as files.
        QVERIFY(QDir().mkpath(app(QStringLiteral("Profils/dupont/Favoris"))));
    }

private slots:
    void initTestCase()
    {
        m_run = std::make_unique<RunningApp>();
        QVERIFY(m_run->fixture.isValid());
        QVERIFY(m_run->configure(QStringLiteral("page d'accueil"), QStringLiteral("non")));
        // Replaces the modal dialogs, which would otherwise wait for a user. The yes/no style is
        // tested as a bit because a box's style can carry other bits as well.
        m_run->answer = [this](const DialogCall &call) -> QVariant {
            if (call.kind == QLatin1String("InputBox"))
                return m_inputAnswer;
            if (call.style & vbYesNo)
                return int(vbYes);
            return int(vbOK);
        };
        // Set up before the program starts, so that its files are on the small disk from the
        // beginning. If that is impossible here, the skip in initTestCase leaves out all the
        // tests.
        m_disk = std::make_unique<FullFolder>(m_run->fixture.appDir(), 1024);
        if (!m_disk->active())
            QSKIP("no tmpfs can be mounted here");
        m_baseIni = readFile(iniPath());
        m_baseUsers = readFile(usersPath());
        m_baseProfiles = QDir(app(QStringLiteral("Profils"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // Every test counts on a base file without a password: askPassword() then fills both
        // fields, and passwordChoice can test the first choice.
        QVERIFY(ReadIniKey(QStringLiteral("Profils"), QStringLiteral("Mot de passe"), iniPath()).isEmpty());
        QVERIFY(m_run->start());
        QVERIFY(m_run->waitForFirstPage());
    }

    // Qt Test runs this after each data row, also after a failed one, so a row never starts from
    // the leftovers of another.
    void cleanup() { restoreBase(); }

    void cleanupTestCase()
    {
        // The order matters: the program goes first, while its folder still exists, then the disk
        // over that folder, and last the fixture that owns the folder.
        if (m_run)
            m_run->app.reset();
        m_disk.reset();
        m_run.reset();
    }

    // The editor's commands on the settings file.
    void iniEdit_data()
    {
        QTest::addColumn<IniCommand>("command");
        QTest::addColumn<Fault>("fault");
        const struct {
            const char *label;
            IniCommand command;
        } commands[] = {
            {"modify a value", IniCommand::Modify},     {"modify the password", IniCommand::ModifyPassword},
            {"add a key", IniCommand::AddKey},          {"delete a key", IniCommand::DeleteKey},
            {"add a section", IniCommand::AddSection},  {"delete a section", IniCommand::DeleteSection},
        };
        const struct {
            const char *label;
            Fault fault;
        } faults[] = {
            {"full disk", Fault::FullDisk},
            {"read-only application folder", Fault::ReadOnlyFolder},
            {"QORV.ini a folder", Fault::FileIsFolder},
            {"QORV.ini a link", Fault::LinkToFile},
        };
        // Each command meets each fault: 6 commands by 4 faults give 24 rows.
        for (const auto &c : commands)
            for (const auto &f : faults)
                QTest::addRow("%s, %s", c.label, f.label) << c.command << f.fault;
    }
    void iniEdit()
    {
        QFETCH(IniCommand, command);
        QFETCH(Fault, fault);
        const IniRow row = iniRow(command);
        FrmIni *editor = openEditor();
        QVERIFY(editor);
        // Taken before the fault, so that a failed command can be shown to leave the tree as it
        // was, with no unsaved value or section in it.
        const QStringList tree = treeDump(editor->tv);
        const QString settingsPath = m_run->app->settings().SettingsPath;

        {
            InjectedFault injected(fault, iniPath(), *m_disk, m_outside.path());
            QVERIFY(injected.active());
            // Taken after the fault is in place, so the folder or link that the fault itself
            // creates is part of the expected state.
            const auto before = state();
            const qsizetype calls = m_run->calls.size();
            QVERIFY(runIniCommand(editor, row));

            QCOMPARE(messages(calls), row.prompts);
            QCOMPARE(editor->inistatus->text(), kIniFailure.arg(settingsPath));
            // A rebuilding command reads a folder where the file should be and finds no sections,
            // so only the root is left. With the other faults the old file is still readable and
            // the tree comes back the same.
            QCOMPARE(treeDump(editor->tv),
                     fault == Fault::FileIsFolder && row.rebuilds ? QStringList{QStringLiteral("Sections")} : tree);
            QCOMPARE(state(), before);
        }

        // Without the fault the same command writes the file; in the same
        // editor, unless its tree lost the file.
        if (fault == Fault::FileIsFolder && row.rebuilds) {
            // The shrunken tree has no nodes left to click, so a fresh editor is opened to read
            // the file that the fault has given back.
            QVERIFY(closeEditor(editor));
            editor = openEditor();
            QVERIFY(editor);
        }
        const qsizetype calls = m_run->calls.size();
        QVERIFY(runIniCommand(editor, row));
        QCOMPARE(messages(calls), row.prompts);
        QVERIFY(iniCommandDone(command));
        // Only a changed value leaves a success message. For a password that message must show
        // asterisks in place of the text, and the remaining commands must clear the earlier
        // failure message.
        if (command == IniCommand::Modify)
            QCOMPARE(editor->inistatus->text(),
                     QStringLiteral("Param\u00e8tre pour: [Url1] Param\u00e8tre: [http://127.0.0.1/nouveau] maintenant "
                                    "enregistr\u00e9 dans le fichier: ") + settingsPath);
        else if (command == IniCommand::ModifyPassword)
            QVERIFY(QRegularExpression(QStringLiteral("^Param\u00e8tre pour: \\[Mot de passe\\] Param\u00e8tre: \\[\\*+\\] "
                                                      "maintenant enregistr\u00e9 dans le fichier: "))
                        .match(editor->inistatus->text()).hasMatch());
        else
            QVERIFY(editor->inistatus->text().isEmpty());
    }

    // The first password chosen in the password dialog is written to the file.
    void passwordChoice_data()
    {
        // A folder in place of QORV.ini is reported as a missing settings file and the dialog
        // closes. With the other faults the password could not be saved, and the dialog stays for
        // another try.
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("dialogStays");
        const QString unsaved = QStringLiteral("Mot de passe|Le mot de passe n'a pas pu \u00eatre enregistr\u00e9 dans le "
                                               "fichier 'QORV.ini'.|16");
        QTest::newRow("full disk") << Fault::FullDisk << unsaved << true;
        QTest::newRow("read-only application folder") << Fault::ReadOnlyFolder << unsaved << true;
        QTest::newRow("QORV.ini a folder")
            << Fault::FileIsFolder
            << QStringLiteral("Error ...|Le fichier d'initialisation 'QORV.ini' est absent du dossier de l'application.|0")
            << false;
        QTest::newRow("QORV.ini a link") << Fault::LinkToFile << unsaved << true;
    }
    void passwordChoice()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, message);
        QFETCH(bool, dialogStays);
        frmPasse *dialog = nullptr;
        QVERIFY(askPassword(&dialog));
        QVERIFY(dialog->Text2);   // no password yet: it is chosen here
        {
            InjectedFault injected(fault, iniPath(), *m_disk, m_outside.path());
            QVERIFY(injected.active());
            const auto before = state();
            const qsizetype calls = m_run->calls.size();
            QTest::mouseClick(dialog->ComdOK, Qt::LeftButton);
            // A dialog that closes itself is deleted later, so the deletion is delivered before
            // the lookups below ask which windows are still loaded.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(messages(calls), QStringList{message});
            QVERIFY(!window()->windows().loaded<FrmIni>(QStringLiteral("FrmIni")));
            // The pointers are compared, so the dialog that stays must be the same one, with the
            // typed entries still in it, and not a new one.
            QCOMPARE(window()->windows().loaded<frmPasse>(QStringLiteral("frmPasse")) == dialog, dialogStays);
            QCOMPARE(state(), before);
        }

        // If the dialog stayed, the second try presses OK without typing again, so it passes only
        // if both entries were kept. If it closed, it is opened and filled anew.
        if (!window()->windows().loaded<frmPasse>(QStringLiteral("frmPasse")))
            QVERIFY(askPassword(&dialog));
        QVERIFY(dialog->Text2);
        const qsizetype calls = m_run->calls.size();
        QTest::mouseClick(dialog->ComdOK, Qt::LeftButton);
        QVERIFY(messages(calls).isEmpty());
        QVERIFY(window()->windows().loaded<FrmIni>(QStringLiteral("FrmIni")));
        // The saved value must be in the hash form and must also match the password; a plain-text
        // value could pass the second check alone.
        QVERIFY(AdminPassword::isHash(ReadIniKey(QStringLiteral("Profils"), QStringLiteral("Mot de passe"), iniPath())));
        QVERIFY(AdminPassword::verify(kPassword,
                                      ReadIniKey(QStringLiteral("Profils"), QStringLiteral("Mot de passe"), iniPath())));
    }

    // "Ajouter un utilisateur": the users file and the new profile folder.
    void addUser_data()
    {
        // The first four rows strike the users file, the last two the name of the new profile
        // folder. In all six nothing may be added, neither the user nor a part of the profile.
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("file");   // where the fault is, in the application folder
        QTest::addColumn<QString>("message");
        const QString unsaved = QStringLiteral("Ajouter un utilisateur|Le fichier des utilisateurs n'a pas pu \u00eatre "
                                               "enregistr\u00e9 : l'utilisateur \u00ab martin \u00bb n'a pas "
                                               "\u00e9t\u00e9 ajout\u00e9.|48");
        const QString taken = QStringLiteral("Ajouter un utilisateur|Le nom \u00ab martin \u00bb est d\u00e9j\u00e0 pris "
                                             "dans le dossier des profils par un fichier ou un lien qui n'est pas un "
                                             "profil : choisissez un autre nom.|48");
        const QString users = QStringLiteral("Profils/utilisateurs.txt");
        QTest::newRow("full disk") << Fault::FullDisk << users << unsaved;
        QTest::newRow("read-only users folder") << Fault::ReadOnlyFolder << users << unsaved;
        QTest::newRow("users file a folder") << Fault::FileIsFolder << users << unsaved;
        QTest::newRow("users file a link") << Fault::LinkToFile << users << unsaved;
        QTest::newRow("profile name taken by a file") << Fault::NameIsFile << "Profils/martin" << taken;
        QTest::newRow("profile name taken by a link") << Fault::NameIsLink << "Profils/martin" << taken;
    }
    void addUser()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, file);
        QFETCH(QString, message);
        addDupont();
        FrmIni *editor = openEditor();
        QVERIFY(editor);
        const QStringList listed = editor->users();
        QTest::mouseClick(editor->CmdAjouter, Qt::LeftButton);
        // A guarded pointer, because the dialog may be deleted once the user is added; the checks
        // after the second try accept a deleted dialog as well as a hidden one.
        QPointer<frmUtil> dialog = qobject_cast<frmUtil *>(editor->addUserDialog());
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QTest::keyClicks(dialog->Text1, QStringLiteral("martin"));
        {
            InjectedFault injected(fault, app(file), *m_disk, m_outside.path());
            QVERIFY(injected.active());
            const auto before = state();
            const qsizetype calls = m_run->calls.size();
            QTest::mouseClick(dialog->ComdOK, Qt::LeftButton);
            QCOMPARE(messages(calls), QStringList{message});
            // The dialog must stay open with its entry, since the second try below only presses OK
            // again.
            QVERIFY(dialog && dialog->isVisible());
            QCOMPARE(editor->users(), listed);
            // Catches a half-done addition, such as a profile folder left behind after the users
            // file could not be written.
            QCOMPARE(state(), before);
        }

        const qsizetype calls = m_run->calls.size();
        QTest::mouseClick(dialog->ComdOK, Qt::LeftButton);
        QVERIFY(messages(calls).isEmpty());
        QVERIFY(!dialog || !dialog->isVisible());
        // The new name is appended with its own CRLF, and the earlier lines keep their exact
        // bytes.
        QCOMPARE(readFile(usersPath()), kUsersBefore + "martin\r\n");
        QCOMPARE(editor->users(), listed + QStringList{QStringLiteral("martin")});
        // Snapshots use relative names, so equality means that the new profile is a complete copy
        // of the template folder "modèle".
        QCOMPARE(snapshot(app(QStringLiteral("Profils/martin"))), snapshot(app(QStringLiteral("Profils/mod\u00e8le"))));
    }

    // A disk that holds the new users file but not the new profile's files: the
    // program says the profile is incomplete, and no file of it is cut short.
    void addUserOnAFillingDisk()
    {
        FrmIni *editor = openEditor();
        QVERIFY(editor);
        QTest::mouseClick(editor->CmdAjouter, Qt::LeftButton);
        QPointer<frmUtil> dialog = qobject_cast<frmUtil *>(editor->addUserDialog());
        QVERIFY(dialog);
        QTest::keyClicks(dialog->Text1, QStringLiteral("martin"));
        const auto before = state();
        // Here the state is taken before the fault, which works because state() leaves the filling
        // file out. The fault lasts to the end of the test, so the checks run on the full disk.
        InjectedFault injected(Fault::FullDiskLater, usersPath(), *m_disk, m_outside.path());
        QVERIFY(injected.active());
        const qsizetype calls = m_run->calls.size();
        QTest::mouseClick(dialog->ComdOK, Qt::LeftButton);
        QCOMPARE(messages(calls), QStringList{QStringLiteral(
            "Ajouter un utilisateur|L'utilisateur \u00ab martin \u00bb a \u00e9t\u00e9 ajout\u00e9, mais son dossier n'a "
            "pas pu \u00eatre cr\u00e9\u00e9 enti\u00e8rement.|48")});
        // The users file is written before the profile is copied, and a failed copy does not take
        // the user out again.
        QCOMPARE(readFile(usersPath()), m_baseUsers + "martin\r\n");
        // Whatever was copied is whole; nothing else changed.
        const auto made = snapshot(app(QStringLiteral("Profils/martin")));
        const auto templ = snapshot(app(QStringLiteral("Profils/mod\u00e8le")));
        // Proves that the disk did run out during the copy. If the template ever fits into the
        // room left, this check fails and the amount passed to fill() has to be reduced.
        QVERIFY(made.size() < templ.size());
        for (auto it = made.cbegin(); it != made.cend(); ++it)
            QCOMPARE(it.value(), templ.value(it.key()));
        auto after = state();
        // Drops the new profile's entries while walking the map; erase() returns the next
        // position, so the loop must not advance a second time.
        for (auto it = after.begin(); it != after.end();)
            it = it.key().startsWith(QLatin1String("app/Profils/martin")) ? after.erase(it) : std::next(it);
        // The users file is meant to change and was checked above, so it is taken out of both
        // sides before the rest is compared.
        after.remove(QStringLiteral("app/Profils/utilisateurs.txt"));
        auto expected = before;
        expected.remove(QStringLiteral("app/Profils/utilisateurs.txt"));
        QCOMPARE(after, expected);
    }

    // A left click on a user of the list: the users file, then the profile folder.
    void deleteUser_data()
    {
        // The first four rows must leave everything in place. The last fails only at the second
        // step: the user is already off the list when the folder turns out to be a link.
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        const QString unsaved = QStringLiteral("Effacer un profil|Le fichier des utilisateurs n'a pas pu \u00eatre "
                                               "enregistr\u00e9 : l'utilisateur \u00ab dupont \u00bb n'a pas "
                                               "\u00e9t\u00e9 supprim\u00e9.|48");
        const QString users = QStringLiteral("Profils/utilisateurs.txt");
        QTest::newRow("full disk") << Fault::FullDisk << users << unsaved;
        QTest::newRow("read-only users folder") << Fault::ReadOnlyFolder << users << unsaved;
        QTest::newRow("users file a folder") << Fault::FileIsFolder << users << unsaved;
        QTest::newRow("users file a link") << Fault::LinkToFile << users << unsaved;
        QTest::newRow("profile folder a link")
            << Fault::ProfileIsLink << "Profils/dupont"
            << QStringLiteral("Effacer un profil|L'utilisateur \u00ab dupont \u00bb a \u00e9t\u00e9 retir\u00e9 de la "
                              "liste, mais son dossier n'a pas \u00e9t\u00e9 supprim\u00e9.|48");
    }
    void deleteUser()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, file);
        QFETCH(QString, message);
        const QString question = QStringLiteral("Effacer un profil|Etes-vous s\u00fbr de vouloir effacer cet "
                                                "utilisateur ?|68");
        addDupont();
        FrmIni *editor = openEditor();
        QVERIFY(editor);
        const QStringList listed{QStringLiteral("invit\u00e9"), QStringLiteral("dupont")};
        QCOMPARE(editor->users(), listed);
        // Presses on the second list entry and returns the boxes shown since then, or an empty
        // list on a timeout. It also waits for the override cursor to go, because the question
        // alone does not mean that the command has ended.
        const auto pressDupont = [&] {
            QWidget *viewport = editor->List1->viewport();
            const QPoint at = editor->List1->visualItemRect(editor->List1->item(1)).center();
            const qsizetype calls = m_run->calls.size();
            QTest::mousePress(viewport, Qt::LeftButton, {}, at);
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
            // The question comes once the list has moved its selection.
            return QTest::qWaitFor([&] { return messages(calls).size() >= 1 && !QGuiApplication::overrideCursor(); })
                ? messages(calls) : QStringList{};
        };
        {
            InjectedFault injected(fault, app(file), *m_disk, m_outside.path());
            QVERIFY(injected.active());
            const auto before = state();
            // The inner parentheses are needed: the macro would otherwise split its arguments at
            // the comma inside the braces.
            QCOMPARE(pressDupont(), (QStringList{question, message}));
            if (fault == Fault::ProfileIsLink) {
                // Out of the list and the users file; the link and what it leads to stay.
                QCOMPARE(editor->users(), QStringList{QStringLiteral("invit\u00e9")});
                QCOMPARE(readFile(usersPath()), QByteArray("invit\xe9\r\n"));
                auto after = state();
                auto expected = before;
                // The users file rightly changed and was checked above. All the rest must be
                // equal, including the link and the outside folder behind it.
                after.remove(QStringLiteral("app/Profils/utilisateurs.txt"));
                expected.remove(QStringLiteral("app/Profils/utilisateurs.txt"));
                QCOMPARE(after, expected);
                // There is nothing to try again, as the user is off the list. The link stays until
                // restoreBase() removes it with the other entries that are not in the base list.
                return;
            }
            QCOMPARE(editor->users(), listed);
            QCOMPARE(state(), before);
        }

        // The same press now brings the question alone. An additional box would mean that the
        // program still reports a failure after the fault is gone.
        QCOMPARE(pressDupont(), QStringList{question});
        QCOMPARE(editor->users(), QStringList{QStringLiteral("invit\u00e9")});
        QCOMPARE(readFile(usersPath()), QByteArray("invit\xe9\r\n"));
        QVERIFY(!QFileInfo::exists(app(QStringLiteral("Profils/dupont"))));
    }
};

QORV_TEST_MAIN(TstFaultsSettings)
#include "tst_faults.moc"
