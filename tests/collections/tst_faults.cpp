// Faults under the research collections' writes, on the running program as the
// pupil uses it: the notes page and the two site-list pages, the rubric file
// (a rubric deleted, a rubric added), a new favorite, the organise window
// (a new folder, a rename, a move, a deletion) and the bookmark import and
// export. The disk is full, the folder is read-only, a folder stands where the
// file should be, a symbolic link stands in place of the file or of its folder.
// Each command that cannot write says so in French; whatever stood
// there before is still there byte for byte, and so is what a link leads to
// (a file the user chose in the save dialog is written where its link leads,
// the rubric file through a link in place of its folder); with the fault gone
// the same command works again.
//
// One program runs for the whole table, on an application folder of its own
// on a small disk (its profiles, holding the database, on a roomy one); every
// row starts from the same files.
#include "TestFiles.h"
#include "Faults.h"
#include "AppFolder.h"
#include "RunningApp.h"
#include "SmallDiskFolder.h"
#include "TestMain.h"

#include "browser/frmBrowser.h"
#include "collections/Favorites.h"
#include "collections/FavoritesOrganizer.h"
#include "collections/frmFavoris.h"
#include "collections/frmListe.h"
#include "collections/frmRub.h"
#include "collections/frmUrl.h"
#include "platform/MsgBox.h"
#include "platform/TextFile.h"
#include "platform/WebBrowser.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>

#include <optional>

namespace {

enum class Fault { FullDisk, ReadOnlyFolder, FileIsFolder, LinkToFile, LinkToFolder, LinksInside };
// What the command does under the fault: refuses (the files as they were,
// then it works once the fault is gone), does it (the files as the command
// leaves them), or writes where the link leads.
enum class Outcome { Refused, Done, ThroughLink, Numbered };
enum class Op { NewFolder, Rename, Move, Delete, DeleteFolder };
enum class RubricOp { Delete, Add, AddListClosed };

const QByteArray kOld = "ancien contenu\r\n\xe9t\xe9\r\n";
const QByteArray kOutside = "fichier hors du dossier\r\n";
const QByteArray kRubrics = "Arts\r\nHistoire\r\nSciences\r\n";

QByteArray shortcut(const QString &address)
{
    return "[InternetShortcut]\r\nURL=" + address.toLatin1() + "\r\n";
}

void click(QTreeWidget *tree, QTreeWidgetItem *node)
{
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

QTreeWidgetItem *findNode(const QTreeWidget *tree, const QString &text)
{
    const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.constFirst();
}

// The entries that differ between two snapshots, each with what became of it.
// The watched files are as `expected` has them; what differs is shown.
#define QCOMPARE_FILES(expected)                                                            \
    do {                                                                                    \
        const QStringList changed_ = changedEntries(expected, watched());                      \
        QVERIFY2(changed_.isEmpty(), qPrintable(changed_.join(QStringLiteral(" ; "))));    \
    } while (false)

const char *faultLabel(Fault fault)
{
    switch (fault) {
    case Fault::FullDisk: return "full disk";
    case Fault::ReadOnlyFolder: return "read-only folder";
    case Fault::FileIsFolder: return "folder in place";
    case Fault::LinkToFile: return "link to a file";
    case Fault::LinkToFolder: return "link to a folder";
    case Fault::LinksInside: return "links inside";
    }
    return "";
}

const Fault kFileFaults[] = {Fault::FullDisk, Fault::ReadOnlyFolder, Fault::FileIsFolder, Fault::LinkToFile,
                             Fault::LinkToFolder};

} // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Op)
Q_DECLARE_METATYPE(RubricOp)

class TstFaultsCollections : public QObject {
    Q_OBJECT

    std::unique_ptr<RunningApp> m_run;
    std::unique_ptr<SmallDiskFolder> m_disk;
    QTemporaryDir m_outside;   // outside every folder of the program
    QTemporaryDir m_pages;     // the page shown and the bookmark file read
    QString m_page;
    QString m_bookmarks;
    QList<QVariant> m_inputs;  // the answers to the input boxes, in turn

    // The fault in place and what it put aside.
    std::unique_ptr<Unwritable> m_readOnly;
    std::optional<QByteArray> m_replaced;   // the file a folder or a link took the place of
    QString m_folderAside;                  // the folder a link took the place of

    frmBrowser *w() const { return m_run->window(); }
    QString app() const { return m_run->fixture.appDir(); }
    QString favorites() const { return app() + QStringLiteral("/Favoris"); }
    QString rubricFile() const { return app() + QStringLiteral("/Rubriques/rubriques.txt"); }
    QString exportFile() const { return app() + QStringLiteral("/Export/signets.htm"); }
    QString outside(const QString &name) const { return m_outside.filePath(name); }

    QStringList messages() const
    {
        QStringList out;
        for (const DialogCall &c : m_run->calls)
            if (c.kind == QLatin1String("MsgBox"))
                out << c.text;
        return out;
    }

    // The application folder (the profiles, the disk's filler and what a row put
    // aside left out) and, under "dehors/", the folder outside.
    QMap<QString, QByteArray> watched() const
    {
        QMap<QString, QByteArray> out;
        const QMap<QString, QByteArray> inside = snapshot(app());
        for (auto it = inside.cbegin(); it != inside.cend(); ++it) {
            const QString top = it.key().section(QLatin1Char('/'), 0, 0);
            if (top != QLatin1String("Profils") && top != QLatin1String("remplissage") && top != QLatin1String(".reserve"))
                out.insert(it.key(), it.value());
        }
        const QMap<QString, QByteArray> beyond = snapshot(m_outside.path());
        for (auto it = beyond.cbegin(); it != beyond.cend(); ++it)
            out.insert(QStringLiteral("dehors/") + it.key(), it.value());
        return out;
    }

    QString relative(const QString &path) const { return QDir(app()).relativeFilePath(path); }

    // Every row's starting point.
    bool resetFiles()
    {
        const QString system = Favorites::systemFavoritesRoot();
        for (const QString &path : {favorites(), QFileInfo(rubricFile()).path(), QFileInfo(exportFile()).path(), system,
                                    app() + QStringLiteral("/.reserve"), app() + QStringLiteral("/notes.htm"),
                                    app() + QStringLiteral("/Liste.htm")})
            if (!removeEntry(path))
                return false;
        for (const QString &name : QDir(m_outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            if (!removeEntry(outside(name)))
                return false;
        return writeFile(favorites() + QStringLiteral("/Liens/Exemple.url"), shortcut(QStringLiteral("http://127.0.0.1/exemple")))
               && QDir().mkpath(favorites() + QStringLiteral("/Liens/Sous"))
               && QDir().mkpath(favorites() + QStringLiteral("/Autre"))
               && writeFile(favorites() + QStringLiteral("/Accueil.url"), shortcut(QStringLiteral("http://127.0.0.1/")))
               && writeFile(rubricFile(), kRubrics) && writeFile(exportFile(), kOld)
               && writeFile(system + QStringLiteral("/Liens/Exemple.url"), shortcut(QStringLiteral("http://127.0.0.1/systeme")))
               && writeFile(system + QStringLiteral("/Accueil.url"), shortcut(QStringLiteral("http://127.0.0.1/")))
               && writeFile(app() + QStringLiteral("/notes.htm"), kOld) && writeFile(app() + QStringLiteral("/Liste.htm"), kOld);
    }

    // Puts the fault in place for a command that writes `target`.
    bool plant(Fault fault, const QString &target)
    {
        const QString folder = QFileInfo(target).path();
        const QString name = QFileInfo(target).fileName();
        m_replaced.reset();
        if ((fault == Fault::FileIsFolder || fault == Fault::LinkToFile) && QFileInfo(target).isFile())
            m_replaced = readFile(target);
        switch (fault) {
        case Fault::FullDisk:
            return m_disk->fill();
        case Fault::ReadOnlyFolder:
            m_readOnly = std::make_unique<Unwritable>(folder);
            return m_readOnly->active();
        case Fault::FileIsFolder:
            return removeEntry(target) && writeFile(target + QStringLiteral("/dedans.txt"), kOld);
        case Fault::LinkToFile:
            return removeEntry(target) && writeFile(outside(name), kOutside) && QFile::link(outside(name), target);
        case Fault::LinkToFolder:
            m_folderAside = app() + QStringLiteral("/.reserve/") + QFileInfo(folder).fileName();
            return QDir().mkpath(app() + QStringLiteral("/.reserve")) && QDir().rename(folder, m_folderAside)
                   && AppFolder::copyTree(m_folderAside, outside(QStringLiteral("dossier")))
                   && QFile::link(outside(QStringLiteral("dossier")), folder);
        case Fault::LinksInside:
            return writeFile(outside(QStringLiteral("dossier/garder.txt")), kOutside)
                   && writeFile(outside(QStringLiteral("Lien.url")), kOutside)
                   && QFile::link(outside(QStringLiteral("dossier")), folder + QStringLiteral("/Dehors"))
                   && QFile::link(outside(QStringLiteral("Lien.url")), folder + QStringLiteral("/Lien.url"));
        }
        return false;
    }

    // Takes the fault away again: the old file back where a folder or a link took its place.
    bool removeFault(Fault fault, const QString &target)
    {
        const QString folder = QFileInfo(target).path();
        switch (fault) {
        case Fault::FullDisk:
            return m_disk->empty();
        case Fault::ReadOnlyFolder:
            m_readOnly.reset();
            return true;
        case Fault::FileIsFolder:
        case Fault::LinkToFile:
            return removeEntry(target) && (!m_replaced || writeFile(target, *m_replaced));
        case Fault::LinkToFolder:
            return QFile::remove(folder) && QDir().rename(m_folderAside, folder);
        case Fault::LinksInside:
            return true;
        }
        return false;
    }

    // The page address as a tab shows it, and whether some tab shows it.
    bool tabShows(const QString &file) const
    {
        const QString address = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
        for (int tab = 1; tab <= w()->TabCount(); ++tab)
            if (w()->browser(w()->tabTag(tab))->LocationURL() == address)
                return true;
        return false;
    }

    bool gone(const QString &window) const
    {
        return QTest::qWaitFor([&] { return !w()->windows().loaded(window); }, 5000);
    }

    FavoritesOrganizer *organizer() const { return w()->findChild<FavoritesOrganizer *>(); }

    // Opens the organise window, as the tool bar's "Organiser" does.
    FavoritesOrganizer *openOrganizer() const
    {
        w()->runCommand(QStringLiteral("Organiser"));
        FavoritesOrganizer *o = organizer();
        return o && o->isVisible() ? o : nullptr;
    }

    void closeOrganizer() const
    {
        if (FavoritesOrganizer *o = organizer()) {
            o->close();
            (void)QTest::qWaitFor([this] { return !organizer(); }, 5000);
        }
    }

    // Runs `op` in the organise window as the user does: the node clicked, the
    // button pressed, the name typed into the input box, "Oui" to the question.
    bool runOp(Op op)
    {
        FavoritesOrganizer *o = organizer();
        if (!o)
            return false;
        const QString node = op == Op::NewFolder || op == Op::DeleteFolder ? QStringLiteral("Liens") : QStringLiteral("Exemple");
        QTreeWidgetItem *item = findNode(o->treeFavorites, node);
        if (!item)
            return false;
        click(o->treeFavorites, item);
        if (o->treeFavorites->selectedItems() != QList<QTreeWidgetItem *>{item})
            return false;
        switch (op) {
        case Op::NewFolder:
            m_inputs = {QStringLiteral("Nouveau")};
            QTest::mouseClick(o->cmdNewFolder, Qt::LeftButton);
            break;
        case Op::Rename:
            m_inputs = {QStringLiteral("Bienvenue")};
            QTest::mouseClick(o->cmdRename, Qt::LeftButton);
            break;
        case Op::Move:
            m_inputs = {QStringLiteral("Autre")};
            QTest::mouseClick(o->cmdMove, Qt::LeftButton);
            break;
        case Op::Delete:
        case Op::DeleteFolder:
            QTest::mouseClick(o->cmdDelete, Qt::LeftButton);
            break;
        }
        return m_inputs.isEmpty();
    }

    // What `op` leaves in the files when it is done.
    static QMap<QString, QByteArray> afterOp(Op op, QMap<QString, QByteArray> files)
    {
        const QString exemple = QStringLiteral("Favoris/Liens/Exemple.url");
        switch (op) {
        case Op::NewFolder:
            files.insert(QStringLiteral("Favoris/Liens/Nouveau"), "<dossier>");
            break;
        case Op::Rename:
            files.insert(QStringLiteral("Favoris/Liens/Bienvenue.url"), files.take(exemple));
            break;
        case Op::Move:
            files.insert(QStringLiteral("Favoris/Autre/Exemple.url"), files.take(exemple));
            break;
        case Op::Delete:
            files.remove(exemple);
            break;
        case Op::DeleteFolder:
            for (const QString &key : files.keys())
                if (key == QLatin1String("Favoris/Liens") || key.startsWith(QLatin1String("Favoris/Liens/")))
                    files.remove(key);
            break;
        }
        return files;
    }

    void teardown()
    {
        m_readOnly.reset();
        if (m_run)
            m_run->app.reset();   // the program ends before its disk goes
        m_disk.reset();
        m_run.reset();
    }

public:
    ~TstFaultsCollections() override { teardown(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_outside.isValid() && m_pages.isValid());
        m_run = std::make_unique<RunningApp>();
        QVERIFY(m_run->fixture.isValid());
        m_disk = std::make_unique<SmallDiskFolder>(m_run->fixture, 2048);
        if (!m_disk->active())
            QSKIP("no tmpfs can be mounted here");
        // The engine's own favorites, which the bookmark window imports into, on the small disk too.
        qputenv("XDG_DATA_HOME", QFile::encodeName(app() + QStringLiteral("/Donnees")));
        QVERIFY(Favorites::systemFavoritesRoot().startsWith(app() + QLatin1Char('/')));
        QVERIFY(m_run->configure(QStringLiteral("page d'accueil"), QStringLiteral("non")));
        QVERIFY(m_run->configure(QStringLiteral("liste de rubriques"), rubricFile(), QStringLiteral("Profils")));
        QVERIFY(m_run->configure(QStringLiteral("favoris"), favorites() + QLatin1Char('/'), QStringLiteral("Profils")));
        m_page = m_pages.filePath(QStringLiteral("page.htm"));
        QVERIFY(writeFile(m_page, "<html><head><title>Ma page</title></head><body><p>Texte</p></body></html>"));
        m_bookmarks = m_pages.filePath(QStringLiteral("signets.htm"));
        QVERIFY(writeFile(m_bookmarks, "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                                       "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
                                       "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n"
                                       "    <DT><H3>Liens</H3>\n    <DL><p>\n"
                                       "        <DT><A HREF=\"http://127.0.0.1/nouvelle\">Exemple</A>\n"
                                       "    </DL><p>\n</DL><p>\n"));
        m_run->answer = [this](const DialogCall &call) -> QVariant {
            if (call.kind == QLatin1String("InputBox"))
                return m_inputs.isEmpty() ? QVariant() : m_inputs.takeFirst();
            if (call.kind == QLatin1String("FileOpen"))
                return m_bookmarks;
            if (call.kind == QLatin1String("FileSave"))
                return exportFile();
            return int(vbYes);
        };
        QVERIFY(resetFiles());
        QVERIFY(m_run->start());
        QVERIFY(m_run->waitForFirstPage());
    }

    void cleanupTestCase() { teardown(); }

    void init()
    {
        QVERIFY(m_disk && m_disk->active());
        if (w()->TabCount() > 1)
            QVERIFY(m_run->closeOtherTabs());
        if (w()->browser(0)->LocationURL() != QUrl::fromLocalFile(m_page).toString(QUrl::FullyEncoded))
            QVERIFY(m_run->load(0, m_page));
        QTRY_COMPARE(w()->tabCaption(w()->CurrentTab()), QStringLiteral("Ma page"));
        QVERIFY(resetFiles());
        m_run->calls.clear();
        m_inputs.clear();
    }

    void cleanup()
    {
        m_readOnly.reset();
        m_disk->empty();
        closeOrganizer();
        for (const char *name : {"frmRub", "frmListe", "frmFavs", "frmEnotes", "frmUrl", "frmFavoris"})
            w()->windows().unload(QString::fromLatin1(name));
    }

    // "Afficher en Html" in the notes window and in the two site-list windows:
    // a page that cannot be written is not opened, and the window says so.
    void page_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<Fault>("fault");
        const struct {
            const char *label, *item, *window, *page, *head;
        } commands[] = {
            {"notes page", "mnu_Enotes", "frmEnotes", "notes.htm", "<HTML><TITLE>Prise de notes</TITLE>"},
            {"personal site list", "mnuBase1", "frmFavs", "Liste.htm", "<HTML><TITLE>Liste de sites web</TITLE>"},
            {"general site list", "mnuBase2", "frmFavs", "Liste.htm", "<HTML><TITLE>Liste de sites web</TITLE>"},
        };
        // The pages lie in the application folder itself, which no link stands in for.
        for (const auto &c : commands)
            for (const Fault f : kFileFaults)
                if (f != Fault::LinkToFolder)
                    QTest::addRow("%s, %s", c.label, faultLabel(f))
                        << QString::fromLatin1(c.item) << QString::fromLatin1(c.window) << QString::fromLatin1(c.page)
                        << QByteArray(c.head) << f;
    }

    void page()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, page);
        QFETCH(QByteArray, head);
        QFETCH(Fault, fault);
        const QString target = app() + QLatin1Char('/') + page;
        const int tabs = w()->TabCount();
        QVERIFY(plant(fault, target));
        const QMap<QString, QByteArray> before = watched();

        QVERIFY(w()->runCommand(item));
        QWidget *form = w()->windows().loaded(window);
        QVERIFY(form);
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("Command3")), Qt::LeftButton);
        QVERIFY(gone(window));
        QCOMPARE(messages(), QStringList{QStringLiteral("La page n'a pas pu \u00eatre enregistr\u00e9e dans le fichier \u00ab ")
                                         + target + QStringLiteral(" \u00bb.")});
        QCOMPARE(m_run->calls.constLast().style, int(vbCritical));
        QCOMPARE_FILES(before);
        // No tab shows the old page, or what the link leads to, as the new one.
        QCOMPARE(int(w()->TabCount()), tabs);
        QVERIFY(!tabShows(target));

        QVERIFY(removeFault(fault, target));
        m_run->calls.clear();
        QVERIFY(w()->runCommand(item));
        form = w()->windows().loaded(window);
        QVERIFY(form);
        QVERIFY(m_run->after([&] { QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("Command3")), Qt::LeftButton); }));
        QVERIFY(readFile(target).startsWith(head));
        QCOMPARE(int(w()->TabCount()), tabs + 1);
        QVERIFY(tabShows(target));
        QCOMPARE(messages(), QStringList());
    }

    // The rubric file written again from the list window: a rubric deleted by a
    // click ("Oui" to the question), a rubric added through "Ajouter une
    // rubrique", also once the list window is closed under the open dialog.
    void rubrics_data()
    {
        QTest::addColumn<RubricOp>("op");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<Outcome>("outcome");
        const struct {
            const char *label;
            RubricOp op;
        } ops[] = {{"delete", RubricOp::Delete}, {"add", RubricOp::Add}, {"add, list window closed", RubricOp::AddListClosed}};
        for (const auto &o : ops)
            for (const Fault f : kFileFaults)
                QTest::addRow("%s, %s", o.label, faultLabel(f))
                    << o.op << f << (f == Fault::LinkToFolder ? Outcome::ThroughLink : Outcome::Refused);
    }

    void rubrics()
    {
        QFETCH(RubricOp, op);
        QFETCH(Fault, fault);
        QFETCH(Outcome, outcome);
        const QString question = QStringLiteral("Etes-vous s\u00fbr de vouloir effacer cette rubrique ?");
        const QString unsaved = QStringLiteral("La liste des rubriques n'a pas pu \u00eatre enregistr\u00e9e dans le fichier \u00ab ")
                                + rubricFile() + QStringLiteral(" \u00bb.");
        QPointer<frmListe> list;
        auto openList = [&] {
            QVERIFY(w()->runCommand(QStringLiteral("mnuBase1")));
            QWidget *sites = w()->windows().loaded(QStringLiteral("frmFavs"));
            QVERIFY(sites);
            QTest::mouseClick(sites->findChild<QPushButton *>(QStringLiteral("Command7")), Qt::LeftButton);
            list = w()->windows().loaded<frmListe>(QStringLiteral("frmListe"));
            QVERIFY(list);
        };
        auto entries = [&list] {
            QStringList out;
            for (int i = 0; i < list->List1->count(); ++i)
                out << list->List1->item(i)->text();
            return out;
        };
        openList();
        QCOMPARE(entries(), (QStringList{"Arts", "Histoire", "Sciences"}));
        // Changed under the open list window, which keeps its own copy.
        QVERIFY(plant(fault, rubricFile()));
        QMap<QString, QByteArray> expected = watched();

        auto change = [&](const QString &rubric) {
            if (!list)
                openList();
            if (op == RubricOp::Delete) {
                const QList<QListWidgetItem *> found = list->List1->findItems(rubric, Qt::MatchExactly);
                QCOMPARE(found.size(), 1);
                QTest::mouseClick(list->List1->viewport(), Qt::LeftButton, {},
                                  list->List1->visualItemRect(found.constFirst()).center());
                return;
            }
            QTest::mouseClick(list->CmdAjouter, Qt::LeftButton);
            auto *dialog = w()->windows().loaded<frmRub>(QStringLiteral("frmRub"));
            QVERIFY(dialog);
            if (op == RubricOp::AddListClosed) {
                QTest::mouseClick(list->CmdOK, Qt::LeftButton);
                QVERIFY(gone(QStringLiteral("frmListe")));
                QVERIFY(w()->windows().loaded<frmRub>(QStringLiteral("frmRub")) == dialog);
            }
            QTest::keyClicks(dialog->Text1, rubric);
            QTest::mouseClick(dialog->ComdOK, Qt::LeftButton);
            QVERIFY(gone(QStringLiteral("frmRub")));
        };
        change(op == RubricOp::Delete ? QStringLiteral("Histoire") : QStringLiteral("Geographie"));
        const QStringList changed = op == RubricOp::Delete ? QStringList{"Arts", "Sciences"}
                                                           : QStringList{"Arts", "Geographie", "Histoire", "Sciences"};
        if (op != RubricOp::AddListClosed)
            QCOMPARE(entries(), changed);   // the list changed, whatever became of the file
        QStringList said = op == RubricOp::Delete ? QStringList{question} : QStringList();
        if (outcome == Outcome::Refused)
            said << unsaved;
        QCOMPARE(messages(), said);
        if (outcome == Outcome::Refused)
            QCOMPARE(m_run->calls.constLast().style, int(vbExclamation));
        const QByteArray written = TextFile::encode(changed.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        if (outcome == Outcome::ThroughLink) {
            QVERIFY(QFileInfo(QFileInfo(rubricFile()).path()).isSymLink());
            expected.insert(QStringLiteral("dehors/dossier/rubriques.txt"), written);
            QCOMPARE_FILES(expected);
            return;
        }
        QCOMPARE_FILES(expected);

        QVERIFY(removeFault(fault, rubricFile()));
        m_run->calls.clear();
        change(op == RubricOp::Delete ? QStringLiteral("Sciences") : QStringLiteral("Musique"));
        // The open list keeps what the file lost; a closed one reads the file again.
        const QStringList again = op == RubricOp::Delete ? QStringList{"Arts"}
                                  : op == RubricOp::Add  ? QStringList{"Arts", "Geographie", "Histoire", "Musique", "Sciences"}
                                                         : QStringList{"Arts", "Histoire", "Musique", "Sciences"};
        if (op != RubricOp::AddListClosed)
            QCOMPARE(entries(), again);
        QCOMPARE(messages(), op == RubricOp::Delete ? QStringList{question} : QStringList());
        QCOMPARE(readFile(rubricFile()), TextFile::encode(again.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }

    // OK in "Ajouter un favori" with the folder "Liens" typed in.
    void addFavorite_data()
    {
        QTest::addColumn<Fault>("fault");
        for (const Fault f : kFileFaults)
            QTest::addRow("%s", faultLabel(f)) << f;
    }

    void addFavorite()
    {
        QFETCH(Fault, fault);
        const QString target = favorites() + QStringLiteral("/Liens/Ma page.url");
        QVERIFY(w()->runCommand(QStringLiteral("Ajouter")));
        auto *dialog = w()->windows().loaded<frmUrl>(QStringLiteral("frmUrl"));
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->txtFav->text(), QStringLiteral("Ma page"));
        QVERIFY(plant(fault, target));
        const QMap<QString, QByteArray> before = watched();
        QTest::keyClicks(dialog->txtFolder, QStringLiteral("Liens"));
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        QCOMPARE(messages(), QStringList{QStringLiteral(
                                 "Le favori \u00ab Ma page \u00bb n'a pas pu \u00eatre enregistr\u00e9 dans le dossier "
                                 "\u00ab Liens \u00bb. V\u00e9rifiez le nom du favori et le dossier choisi.")});
        QVERIFY(w()->windows().loaded(QStringLiteral("frmUrl")) == dialog && dialog->isVisible());
        QCOMPARE_FILES(before);

        QVERIFY(removeFault(fault, target));
        const QString address = w()->cboAddress()->currentText();
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        QVERIFY(gone(QStringLiteral("frmUrl")));
        QCOMPARE(readFile(target), shortcut(address));
        QVERIFY(findNode(w()->treeFavorites(), QStringLiteral("Ma page")));
    }

    // The organise window ("Organiser" on the tool bar's "Favoris"). The fault
    // is put in place once the window shows the tree: at the name the command
    // makes (the new folder, the new name, the name in the folder moved to),
    // at the favorite deleted, or at the folder it all happens in.
    void organize_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QString>("target");   // below the favorites root
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QStringList>("said");
        const QString question = QStringLiteral("Supprimer \u00ab Exemple \u00bb ?");
        const struct {
            const char *label;
            Op op;
            const char *target;
            QStringList refused;
        } ops[] = {
            {"new folder", Op::NewFolder, "Liens/Nouveau",
             {QStringLiteral("Le dossier \u00ab Nouveau \u00bb n'a pas pu \u00eatre cr\u00e9\u00e9.")}},
            {"rename", Op::Rename, "Liens/Bienvenue.url",
             {QStringLiteral("\u00ab Exemple \u00bb n'a pas pu \u00eatre renomm\u00e9.")}},
            {"move", Op::Move, "Autre/Exemple.url",
             {QStringLiteral("\u00ab Exemple \u00bb n'a pas pu \u00eatre d\u00e9plac\u00e9.")}},
            {"delete", Op::Delete, "Liens/Exemple.url",
             {question, QStringLiteral("\u00ab Exemple \u00bb n'a pas pu \u00eatre supprim\u00e9.")}},
        };
        for (const auto &o : ops)
            for (const Fault f : kFileFaults) {
                // Folders, names and deletions take no room; a folder already
                // there is the folder asked for.
                const bool done = f == Fault::FullDisk || (o.op == Op::NewFolder && f == Fault::FileIsFolder);
                QStringList said = done ? QStringList() : o.refused;
                if (done && o.op == Op::Delete)
                    said = QStringList{question};
                QTest::addRow("%s, %s", o.label, faultLabel(f))
                    << o.op << QString::fromLatin1(o.target) << f << (done ? Outcome::Done : Outcome::Refused) << said;
            }
        // A folder deleted with links inside it: the links go, not what they lead to.
        QTest::addRow("delete folder, links inside")
            << Op::DeleteFolder << "Liens/Lien.url" << Fault::LinksInside << Outcome::Done
            << QStringList{QStringLiteral("Supprimer \u00ab Liens \u00bb ?")};
    }

    void organize()
    {
        QFETCH(Op, op);
        QFETCH(QString, target);
        QFETCH(Fault, fault);
        QFETCH(Outcome, outcome);
        QFETCH(QStringList, said);
        const QString path = favorites() + QLatin1Char('/') + target;
        QVERIFY(openOrganizer());
        QVERIFY(plant(fault, path));
        const QMap<QString, QByteArray> before = watched();
        QVERIFY(runOp(op));
        QCOMPARE(messages(), said);
        if (outcome == Outcome::Done) {
            const QMap<QString, QByteArray> expected = afterOp(op, before);
            QCOMPARE_FILES(expected);
            return;
        }
        QCOMPARE_FILES(before);

        // Once the fault is gone, the window opened again does it.
        closeOrganizer();
        QVERIFY(removeFault(fault, path));
        m_run->calls.clear();
        const QMap<QString, QByteArray> restored = watched();
        QVERIFY(openOrganizer());
        QVERIFY(runOp(op));
        const QMap<QString, QByteArray> expected = afterOp(op, restored);
        QCOMPARE_FILES(expected);
        QCOMPARE(messages(), op == Op::Delete ? QStringList{said.constFirst()} : QStringList());
    }

    // "Importer des signets en favoris" and "Exporter des favoris en signets" in
    // the bookmark window. The import writes the bookmark file's Liens/Exemple
    // into the engine's favorites; the export writes the file the save dialog
    // named, which already exists.
    void bookmarks_data()
    {
        QTest::addColumn<bool>("import");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<Outcome>("outcome");
        for (const bool import : {true, false})
            for (const Fault f : kFileFaults) {
                const bool inPlace = f == Fault::FileIsFolder || f == Fault::LinkToFile || f == Fault::LinkToFolder;
                // The import never writes over nor through what stands at the name:
                // it takes the next free name. The export follows a link, as a file
                // the user chose.
                const Outcome outcome = !inPlace ? Outcome::Refused
                                        : import ? Outcome::Numbered
                                        : f == Fault::FileIsFolder ? Outcome::Refused
                                                                   : Outcome::ThroughLink;
                QTest::addRow("%s, %s", import ? "import" : "export", faultLabel(f)) << import << f << outcome;
            }
    }

    void bookmarks()
    {
        QFETCH(bool, import);
        QFETCH(Fault, fault);
        QFETCH(Outcome, outcome);
        const QString target = import ? Favorites::systemFavoritesRoot() + QStringLiteral("/Liens/Exemple.url") : exportFile();
        // What the command asks, then what it says when the fault stops it.
        const QStringList asked = import ? QStringList()
                                         : QStringList{QStringLiteral("Le fichier \u00ab %1 \u00bb existe d\u00e9j\u00e0. "
                                                                      "Voulez-vous le remplacer ?")
                                                           .arg(exportFile())};
        QStringList said = asked;
        if (outcome == Outcome::Refused)
            said << (import ? QStringLiteral("Le fichier de signets \u00ab %1 \u00bb n'a pas \u00e9t\u00e9 import\u00e9 "
                                             "enti\u00e8rement : 1 \u00e9l\u00e9ment(s) n'ont pas pu \u00eatre "
                                             "enregistr\u00e9(s) dans les favoris.")
                                  .arg(m_bookmarks)
                            : QStringLiteral("Les favoris n'ont pas pu \u00eatre export\u00e9s dans le fichier \u00ab %1 \u00bb.")
                                  .arg(exportFile()));
        QVERIFY(w()->runCommand(QStringLiteral("Importer")));
        auto *dialog = w()->windows().loaded<frmFavoris>(QStringLiteral("frmFavoris"));
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(plant(fault, target));
        QMap<QString, QByteArray> expected = watched();
        QPushButton *command = import ? dialog->Command1 : dialog->Command2;
        QTest::mouseClick(command, Qt::LeftButton);
        QCOMPARE(messages(), said);
        QVERIFY(dialog->isVisible());
        if (outcome == Outcome::ThroughLink) {
            const QString reached = outside(fault == Fault::LinkToFile ? QStringLiteral("signets.htm")
                                                                       : QStringLiteral("dossier/signets.htm"));
            const QByteArray written = readFile(reached);
            QVERIFY(written.startsWith("<!DOCTYPE NETSCAPE-Bookmark-file-1>"));
            QVERIFY(written.contains("HREF=\"http://127.0.0.1/systeme\""));
            expected.insert(QStringLiteral("dehors/") + QDir(m_outside.path()).relativeFilePath(reached), written);
            QCOMPARE_FILES(expected);
            return;
        }
        // The import's bookmark "Exemple" has another address than the favorite
        // "Exemple" already there: it goes beside it under the next free name.
        const QString numbered = Favorites::systemFavoritesRoot()
                                 + (fault == Fault::LinkToFolder ? QStringLiteral("/Liens (2)/Exemple.url")
                                                                 : QStringLiteral("/Liens/Exemple (2).url"));
        if (outcome == Outcome::Numbered) {
            const QByteArray written = readFile(numbered);
            QCOMPARE(written, shortcut(QStringLiteral("http://127.0.0.1/nouvelle")));
            expected.insert(QDir(app()).relativeFilePath(numbered), written);
            if (fault == Fault::LinkToFolder)
                expected.insert(QDir(app()).relativeFilePath(QFileInfo(numbered).path()), "<dossier>");
            QCOMPARE_FILES(expected);
            QVERIFY(removeEntry(numbered));
            if (fault == Fault::LinkToFolder)
                QVERIFY(QDir().rmdir(QFileInfo(numbered).path()));
            QVERIFY(removeFault(fault, target));
            return;
        }
        QCOMPARE(m_run->calls.constLast().style, int(vbExclamation));
        QCOMPARE_FILES(expected);

        QVERIFY(removeFault(fault, target));
        m_run->calls.clear();
        QTest::mouseClick(command, Qt::LeftButton);
        if (import) {
            QCOMPARE(readFile(numbered), shortcut(QStringLiteral("http://127.0.0.1/nouvelle")));
            QVERIFY(removeEntry(numbered));
        } else {
            QVERIFY(readFile(target).startsWith("<!DOCTYPE NETSCAPE-Bookmark-file-1>"));
            QVERIFY(readFile(target).contains("HREF=\"http://127.0.0.1/systeme\""));
        }
        QCOMPARE(messages(), asked);
    }
};

QORV_TEST_MAIN(TstFaultsCollections)
#include "tst_faults.moc"
