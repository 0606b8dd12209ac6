// Faults on every write of the two editors, on the assembled program: the HTML
// editor's "Enregistrer" and "Enregistrer sous" (a new document, a document
// from a template, an opened one), the text editor's "Enregistrer" and
// "Enregistrer sous", and the save offered by "Quitter", "Nouveau", "Ouvrir",
// "Fermer un éditeur" and the cache's "Dans l'éditeur Html" before they go on.
// The file is the one
// the user chose: a full disk, a read-only folder, a folder in its place or a
// link whose folder is missing make the save fail with the save message; the
// document stays open and modified, nothing on disk changes, and a later save
// to a good place writes it whole. A symbolic link in place of the file is
// followed: the file it leads to is replaced whole (or made) and the link stays.
#include "TextEditorsApp.h"
#include "TestFiles.h"
#include "Faults.h"
#include "TestMain.h"

#include "browser/MainCommands.h"
#include "browser/WindowCommands.h"
#include "browser/frmOpen.h"
#include "platform/CommonDialog.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

enum class Command {
    HtmlSaveAsNew,
    HtmlSaveNew,
    HtmlSaveTemplate,
    HtmlSaveAsOpened,
    HtmlSaveOpened,
    TextSave,
    TextSaveAs,
    QuitText,
    QuitHtmlNew,
    QuitHtmlOpened,
    NewText,
    NewHtmlNew,
    OpenText,
    OpenHtmlOpened,
    CloseText,
    CloseHtmlNew,
    CloseHtmlOpened,
    CacheReaderHtmlOpened,
    CacheReaderText,
};
enum class Fault { FullDisk, ReadOnlyFolder, FileIsFolder, LinkToFile, DanglingLink, LinkToMissingFolder };

struct CommandInfo {
    const char *label;
    Command command;
    bool html;
    const char *trigger;    // the command the user runs
    bool opensTarget;       // the document was opened from the file it is saved to
    bool opensOther;        // the document was opened from another file
    bool fromTemplate;
    bool dialog;            // the save asks for a name
};

// The commands that ask whether to save first, and the question comes before the save.
bool asksFirst(const CommandInfo &c)
{
    return QLatin1String(c.trigger) != QLatin1String("FileSave") && QLatin1String(c.trigger) != QLatin1String("FileSaveAs");
}

const CommandInfo kCommands[] = {
    {"html Enregistrer sous, new", Command::HtmlSaveAsNew, true, "FileSaveAs", false, false, false, true},
    {"html Enregistrer, new", Command::HtmlSaveNew, true, "FileSave", false, false, false, true},
    {"html Enregistrer, from a template", Command::HtmlSaveTemplate, true, "FileSave", false, false, true, true},
    {"html Enregistrer sous, opened", Command::HtmlSaveAsOpened, true, "FileSaveAs", false, true, false, true},
    {"html Enregistrer, opened", Command::HtmlSaveOpened, true, "FileSave", true, false, false, false},
    {"text Enregistrer", Command::TextSave, false, "FileSave", false, false, false, true},
    {"text Enregistrer sous", Command::TextSaveAs, false, "FileSaveAs", false, false, false, true},
    {"Quitter, text", Command::QuitText, false, "mnu_Exit", false, false, false, true},
    {"Quitter, html new", Command::QuitHtmlNew, true, "mnu_Exit", false, false, false, true},
    {"Quitter, html opened", Command::QuitHtmlOpened, true, "mnu_Exit", true, false, false, false},
    {"Nouveau, text", Command::NewText, false, "FileNew", false, false, false, true},
    {"Nouveau, html new", Command::NewHtmlNew, true, "FileNew", false, false, false, true},
    {"Ouvrir, text", Command::OpenText, false, "FileOpen", false, false, false, true},
    {"Ouvrir, html opened", Command::OpenHtmlOpened, true, "FileOpen", true, false, false, false},
    {"Fermer un \u00e9diteur, text", Command::CloseText, false, "mnuEditeurClose", false, false, false, true},
    {"Fermer un \u00e9diteur, html new", Command::CloseHtmlNew, true, "mnuEditeurClose", false, false, false, true},
    {"Fermer un \u00e9diteur, html opened", Command::CloseHtmlOpened, true, "mnuEditeurClose", true, false, false, false},
    {"Dans l'\u00e9diteur Html, html opened", Command::CacheReaderHtmlOpened, true, "mnuCache4", true, false, false, false},
    {"Dans l'\u00e9diteur Html, text", Command::CacheReaderText, false, "mnuCache4", false, false, false, true},
};

const struct {
    const char *label;
    Fault fault;
    const char *reason;     // nullptr: the save goes through the link
} kFaults[] = {
    {"full disk", Fault::FullDisk, "Disque plein !"},
    {"read-only folder", Fault::ReadOnlyFolder, "Acc\u00e8s refus\u00e9 !"},
    {"a folder in place of the file", Fault::FileIsFolder, "Acc\u00e8s refus\u00e9 !"},
    {"link in place of the file", Fault::LinkToFile, nullptr},
    {"dangling link", Fault::DanglingLink, nullptr},
    {"link into a missing folder", Fault::LinkToMissingFolder, "Chemin non trouv\u00e9 !"},
};

const QByteArray kOld = "<html><body><p>ancien contenu \xe9t\xe9</p></body></html>\r\n";
const QByteArray kOutside = "<html><body><p>fichier hors du dossier</p></body></html>\r\n";
// Larger than what the full disk leaves.
const QString kFiller(40000, QLatin1Char('n'));
const QString kEnd = QStringLiteral(" fin du devoir");

QString quitQuestion() { return QStringLiteral("Etes-vous s\u00fbr de vouloir quitter ?|68|Quitter Qorv"); }
QString htmlQuestion()
{
    return QStringLiteral("Le document a \u00e9t\u00e9 modifi\u00e9.\r\n\r\nVoulez-vous enregistrer ces changements ?|52|Qorv");
}
QString textQuestion() { return QStringLiteral("Voulez-vous enregistrer les modifications apport\u00e9es au document ?|4|Qorv"); }
QString saveMessage(const QString &reason)
{
    return QStringLiteral("Erreur lors de l'enregistrement du document ") + reason + QStringLiteral(".|16|Qorv");
}

QStringList shown(const QList<DialogCall> &calls)
{
    QStringList out;
    for (const DialogCall &c : calls)
        out << (c.kind == QLatin1String("MsgBox") ? QStringLiteral("%1|%2|%3").arg(c.text).arg(c.style).arg(c.title) : c.kind);
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Fault)

// One program serves the rows; a row whose "Quitter" ended it gets a new one.
class TstFaultsEditors : public QObject {
    Q_OBJECT
    std::unique_ptr<TextEditorsApp> m_h;
    QList<int> m_exits;

    bool startProgram()
    {
        m_h = std::make_unique<TextEditorsApp>();
        if (!m_h->start() || !m_h->app.waitForFirstPage())
            return false;
        m_exits.clear();
        QObject::connect(&m_h->app.parts().mainCommands->windowCommands(), &WindowCommands::ended, [this](int code) { m_exits << code; });
        m_h->takeCalls();
        return true;
    }

    // The user's text in the open editor, larger than the full disk leaves.
    bool typeDocument(bool html)
    {
        TextEditorsApp &h = *m_h;
        if (html) {
            h.html().pasteHtml(QStringLiteral("<p>d\u00e9but ") + kFiller + kEnd + QStringLiteral("</p>"));
            return QTest::qWaitFor([&] { return h.html().IsDirty() && h.html().DocumentHTML().contains(kEnd); }, 30000);
        }
        QGuiApplication::clipboard()->setText(QStringLiteral("d\u00e9but ") + kFiller + kEnd);
        h.rtf().setFocus();
        h.click(QStringLiteral("Coller"));
        return h.rtf().toPlainText().endsWith(kEnd);
    }

    bool openHtmlFile(const QString &path)
    {
        TextEditorsApp &h = *m_h;
        h.answers << path;
        return h.afterDocument([&] { h.run(QStringLiteral("FileOpen")); }) && h.html().CurrentDocumentPath() == path
               && h.html().DocumentHTML().contains(QLatin1String("ancien contenu"));
    }

    // "&Ok" in the template chooser at once: "Fiche vierge" is loaded.
    bool startFromTemplate()
    {
        TextEditorsApp &h = *m_h;
        h.run(QStringLiteral("mnuEditeur"));
        QWidget *chooser = h.window().windows().loaded(QStringLiteral("frmMod"));
        if (!chooser)
            return false;
        auto *ok = chooser->findChild<QPushButton *>(QStringLiteral("cmdOK"));
        if (!ok)
            return false;
        return h.afterDocument([&] { QTest::mouseClick(ok, Qt::LeftButton); })
               && QTest::qWaitFor([&] { return !h.window().windows().loaded(QStringLiteral("frmMod")); }, 10000)
               && !h.html().DocumentHTML().isEmpty();
    }

private slots:
    void initTestCase() { QVERIFY(startProgram()); }

    void init()
    {
        if (!m_h || !m_h->app.window() || !m_exits.isEmpty())
            QVERIFY(startProgram());
        TextEditorsApp &h = *m_h;
        QCOMPARE(h.dock().HtmlEditorOpen(), qint16(0));
        QCOMPARE(h.dock().TextEditorOpen(), qint16(0));
        QTRY_VERIFY_WITH_TIMEOUT(h.html().isReady(), 30000);
        QVERIFY(!h.html().IsDirty());
        QCOMPARE(h.rtf().toPlainText(), QString());
    }

    void cleanup()
    {
        if (!m_h || !m_h->app.window() || !m_exits.isEmpty()) {
            m_h.reset();
            return;
        }
        TextEditorsApp &h = *m_h;
        QVERIFY(h.reset());
        h.takeCalls();
    }

    void cleanupTestCase() { m_h.reset(); }

    void save_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("reason");
        for (const CommandInfo &c : kCommands)
            for (const auto &f : kFaults)
                QTest::addRow("%s, %s", c.label, f.label)
                    << c.command << f.fault << (f.reason ? QString::fromUtf8(f.reason) : QString());
    }

    void save()
    {
        QFETCH(Command, command);
        QFETCH(Fault, fault);
        QFETCH(QString, reason);
        const CommandInfo &c = *std::find_if(std::begin(kCommands), std::end(kCommands),
                                             [&](const CommandInfo &i) { return i.command == command; });
        const bool fails = !reason.isEmpty();
        TextEditorsApp &h = *m_h;

        QTemporaryDir base;
        QVERIFY(base.isValid());
        const QDir root(base.path());
        for (const char *folder : {"dossier", "dehors", "bon"})
            QVERIFY(root.mkdir(QLatin1String(folder)));
        const QString folder = root.filePath(QStringLiteral("dossier"));
        const QString outside = root.filePath(QStringLiteral("dehors"));
        const QString target = folder + (c.html ? QStringLiteral("/document.htm") : QStringLiteral("/document.rtf"));
        const QString linkTarget = fault == Fault::LinkToFile      ? outside + QStringLiteral("/dehors.htm")
                                   : fault == Fault::DanglingLink ? outside + QStringLiteral("/absent.htm")
                                                                  : outside + QStringLiteral("/nulle part/absent.htm");
        const QString good = root.filePath(c.html ? QStringLiteral("bon/bon.htm") : QStringLiteral("bon/bon.rtf"));
        std::unique_ptr<FullDisk> disk;
        if (fault == Fault::FullDisk) {
            disk = std::make_unique<FullDisk>(folder, 256);
            if (!disk->active())
                QSKIP("no tmpfs can be mounted here");
        }
        QVERIFY(writeFile(target, kOld));
        QVERIFY(writeFile(outside + QStringLiteral("/dehors.htm"), kOutside));
        QVERIFY(writeFile(outside + QStringLiteral("/ouvert.htm"), kOld));
        const QString templateFile = h.app.fixture.path(QStringLiteral("Html/fiche_vierge.htm"));
        const QByteArray templateBytes = readFile(templateFile);
        QVERIFY(!templateBytes.isEmpty());

        // The document, as the user makes it.
        if (c.html) {
            if (c.fromTemplate)
                QVERIFY(startFromTemplate());
            else
                QVERIFY(h.openHtmlEditor());
            if (c.opensTarget)
                QVERIFY(openHtmlFile(target));
            if (c.opensOther)
                QVERIFY(openHtmlFile(outside + QStringLiteral("/ouvert.htm")));
        } else {
            h.openTextEditor();
        }
        QVERIFY(typeDocument(c.html));
        // The text document as RTF writes it (Liberation Sans 12 pt, the editor's own).
        const QByteArray rtfBefore = c.html ? QByteArray()
                                            : "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl{\\f0\\fnil\\fcharset0 "
                                              "Liberation Sans;}}\r\n\\viewkind4\\uc1\\pard\\ql {\\f0\\fs24 d\\'e9but "
                                                  + (kFiller + kEnd).toLatin1() + "}\\par\r\n}";

        // The fault, where the file is.
        std::unique_ptr<Unwritable> readOnly;
        switch (fault) {
        case Fault::FullDisk:
            QVERIFY(disk->fill(8192));
            break;
        case Fault::ReadOnlyFolder:
            readOnly = std::make_unique<Unwritable>(folder);
            if (!readOnly->active())
                QSKIP("the folder cannot be made read-only here");
            break;
        case Fault::FileIsFolder:
            QVERIFY(QFile::remove(target));
            QVERIFY(QDir().mkdir(target));
            QVERIFY(writeFile(target + QStringLiteral("/dedans.txt"), kOld));
            break;
        case Fault::LinkToFile:
        case Fault::DanglingLink:
        case Fault::LinkToMissingFolder:
            QVERIFY(QFile::remove(target));
            QVERIFY(QFile::link(linkTarget, target));
            break;
        }
        const QMap<QString, QByteArray> folderBefore = snapshot(folder);
        const QMap<QString, QByteArray> outsideBefore = snapshot(outside);

        // The command, its questions answered Yes and its dialog with the file.
        QStringList expected;
        const bool quits = QLatin1String(c.trigger) == QLatin1String("mnu_Exit");
        if (quits) {
            h.answers << int(vbYes);
            expected << quitQuestion();
        }
        if (asksFirst(c)) {
            h.answers << int(vbYes);
            expected << (c.html ? htmlQuestion() : textQuestion());
        }
        if (c.dialog) {
            h.answers << target;
            expected << QStringLiteral("FileSave");
        }
        if (fails) {
            expected << saveMessage(reason);
        } else if (QLatin1String(c.trigger) == QLatin1String("FileOpen") || QLatin1String(c.trigger) == QLatin1String("mnuCache4")) {
            // Saved: the open dialog follows, and is cancelled.
            h.answers << QString();
            expected << QStringLiteral("FileOpen");
        }
        const QString pathBefore = h.html().CurrentDocumentPath();
        h.takeCalls();
        h.run(QLatin1String(c.trigger));
        QCOMPARE(shown(h.takeCalls()), expected);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        readOnly.reset();

        // Nothing on disk changed but the file a link leads to, replaced (or made) whole.
        QCOMPARE(snapshot(folder), folderBefore);
        QCOMPARE(readFile(templateFile), templateBytes);
        QMap<QString, QByteArray> outsideAfter = snapshot(outside);
        if (!fails) {
            const QString written = QDir(outside).relativeFilePath(linkTarget);
            QVERIFY(outsideAfter.contains(written));
            const QByteArray bytes = outsideAfter.take(written);
            if (c.html)
                QVERIFY(bytes.contains((kFiller + kEnd).toLatin1()));
            else
                QCOMPARE(bytes, rtfBefore + (command == Command::TextSave ? "" : "\r\n"));
            // Everything else there is as it was.
            if (outsideBefore.contains(written))
                outsideAfter.insert(written, outsideBefore.value(written));
        }
        QCOMPARE(outsideAfter, outsideBefore);
        QCOMPARE(QFileInfo(target).isSymLink(), fault >= Fault::LinkToFile);

        if (quits) {
            // A save that did not happen keeps the program running.
            QCOMPARE(m_exits, fails ? QList<int>{} : QList<int>{0});
            if (!fails)
                return;
        }
        if (!fails) {
            if (c.html)
                QVERIFY(!h.html().IsDirty());
            return;
        }

        // Nothing lost: the editor is open on the modified document...
        if (c.html) {
            QCOMPARE(h.dock().HtmlEditorOpen(), qint16(-1));
            QVERIFY(h.html().IsDirty());
            QCOMPARE(h.html().CurrentDocumentPath(), pathBefore);
            QVERIFY(h.html().DocumentHTML().contains(kFiller + kEnd));
        } else {
            QCOMPARE(h.dock().TextEditorOpen(), qint16(-1));
            QCOMPARE(h.dock().TextModified, qint16(-1));
            QCOMPARE(h.rtf().TextRTF(), rtfBefore);
        }
        // ... and a save to a good place writes it whole.
        disk.reset();
        h.answers << good;
        h.run(QStringLiteral("FileSaveAs"));
        QCOMPARE(shown(h.takeCalls()), QStringList{QStringLiteral("FileSave")});
        if (c.html) {
            QVERIFY(readFile(good).contains((kFiller + kEnd).toLatin1()));
            QVERIFY(!h.html().IsDirty());
            QCOMPARE(h.html().CurrentDocumentPath(), good);
        } else {
            QCOMPARE(readFile(good), rtfBefore + "\r\n");
        }
    }
};

QORV_TEST_MAIN(TstFaultsEditors)
#include "tst_faults.moc"
