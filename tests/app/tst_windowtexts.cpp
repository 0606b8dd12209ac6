// Every window and dialog of the assembled program, opened through its own
// command as the user opens it, and every text it shows: the title, labels,
// buttons, check boxes, frames, tabs, list headers and entries, tool tips. Each
// row lists one window's controls as "control|text", the control named as the
// program names it:
//   ""            the window's own title
//   "A/B"         control B inside control A
//   "X[i]"        the i-th tab, column header, list entry or combo entry of X
//   "X:label"     the label that names the box X
//   "QLabel#i"    the i-th label without a name (inside the control before it)
//   ".toolTip"    at the end: the control's tool tip instead of its text
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/frmBrowser.h"
#include "collections/FavoritesOrganizer.h"
#include "settings/AdminPassword.h"
#include "settings/FrmIni.h"
#include "settings/frmPasse.h"
#include "settings/frmUtil.h"
#include "guide/frmAbout.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

#include <memory>

namespace {

// Stored as a hash before the start and typed in clear into frmPasse, so the windows behind the
// password are reached by the real check.
const QString kPassword = QStringLiteral("Prof2026!");

// The control of that name inside `parent`: a widget before an action of the same name.
QObject *childNamed(QObject *parent, const QString &name)
{
    // The search goes through all levels below `parent`, which must not be null. A tool-bar entry
    // and the widget that stands for it may share a name, and the widget is what the user sees.
    // With no match, value(0) gives null and the caller reports "<missing>".
    const QList<QObject *> all = parent->findChildren<QObject *>(name);
    for (QObject *o : all)
        if (o->isWidgetType())
            return o;
    return all.value(0);
}

QString textOf(QObject *o)
{
    // Windows come first because an empty control name hands the window itself to this function,
    // and its text is its title. The other kinds follow as casts tried in turn, so a type derived
    // from one of them is read in the same way.
    if (auto *w = qobject_cast<QWidget *>(o); w && w->isWindow())
        return w->windowTitle();
    if (auto *a = qobject_cast<QAction *>(o))
        return a->text();
    if (auto *m = qobject_cast<QMenu *>(o))
        return m->title();
    if (auto *l = qobject_cast<QLabel *>(o))
        return l->text();
    if (auto *b = qobject_cast<QAbstractButton *>(o))
        return b->text();
    if (auto *g = qobject_cast<QGroupBox *>(o))
        return g->title();
    // An editable box with no entry chosen still has the text in its edit field, so the
    // placeholder is used only for a box that cannot be edited.
    if (auto *c = qobject_cast<QComboBox *>(o))   // with no entry chosen, a list shows its placeholder
        return c->currentIndex() < 0 && !c->isEditable() ? c->placeholderText() : c->currentText();
    if (auto *e = qobject_cast<QLineEdit *>(o))
        return e->text();
    // The marker carries the class name, so a control of a kind not handled above fails its row
    // with a visible cause instead of passing for an empty text.
    return QStringLiteral("<no text: %1>").arg(QString::fromLatin1(o->metaObject()->className()));
}

QString itemOf(QObject *o, int i)
{
    // Indexes count from 0, and one past the end gives a marker instead of an access out of range.
    // The markers differ by kind, so the failed comparison tells a missing tab from a missing list
    // entry.
    if (auto *tabs = qobject_cast<QTabWidget *>(o))
        return i < tabs->count() ? tabs->tabText(i) : QStringLiteral("<no tab>");
    if (auto *bar = qobject_cast<QTabBar *>(o))
        return i < bar->count() ? bar->tabText(i) : QStringLiteral("<no tab>");
    if (auto *combo = qobject_cast<QComboBox *>(o))
        return i < combo->count() ? combo->itemText(i) : QStringLiteral("<no entry>");
    if (auto *list = qobject_cast<QListWidget *>(o))
        return list->item(i) ? list->item(i)->text() : QStringLiteral("<no entry>");
    if (auto *tree = qobject_cast<QTreeWidget *>(o))
        return tree->topLevelItem(i) ? tree->topLevelItem(i)->text(0) : QStringLiteral("<no node>");
    if (auto *grid = qobject_cast<QTableView *>(o)) {
        // The columns the user sees, left to right.
        QHeaderView *header = grid->horizontalHeader();
        // The header is walked by visual position, because columns can be hidden or moved. If the
        // order on screen were 2, 0, 1 with column 0 hidden, index 0 would read column 2 and index
        // 1 column 1.
        QStringList shown;
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (!header->isSectionHidden(logical))
                shown << grid->model()->headerData(logical, Qt::Horizontal).toString();
        }
        return shown.value(i, QStringLiteral("<no column>"));
    }
    return QStringLiteral("<no items: %1>").arg(QString::fromLatin1(o->metaObject()->className()));
}

// The text that `control` (named as the head comment says) shows in `window`.
QString textAt(QWidget *window, QString control)
{
    // The suffix is cut off before the path is split: "tbToolBar/Back.toolTip" becomes the steps
    // "tbToolBar" and "Back", with the flag remembered for the end. Left in place, it would be
    // searched for as part of the name.
    bool toolTip = false;
    if (control.endsWith(QLatin1String(".toolTip"))) {
        toolTip = true;
        control.chop(int(qstrlen(".toolTip")));
    }
    // Only square brackets mark an index. "Tab1[0]" is read as the name "Tab1" and the number 0,
    // while "lblField(5)" does not match and is looked up whole, its parentheses being part of the
    // name.
    static const QRegularExpression indexed(QStringLiteral("^(.+)\\[(\\d+)\\]$"));
    static const QRegularExpression unnamedLabel(QStringLiteral("^QLabel#(\\d+)$"));
    // The walk starts at the window and narrows with each step. An empty control name must give no
    // steps at all, since split() would return one empty step; `at` then stays on the window, and
    // its title is read.
    QObject *at = window;
    const QStringList steps = control.isEmpty() ? QStringList() : control.split(QLatin1Char('/'));
    for (int s = 0; s < steps.size(); ++s) {
        const QString &step = steps[s];
        const bool last = s == steps.size() - 1;
        if (const auto m = indexed.match(step); m.hasMatch()) {
            QObject *list = childNamed(at, m.captured(1));
            if (!list)
                return QStringLiteral("<missing>");
            const int i = m.captured(2).toInt();
            // As the last step an index names an entry and its text is the answer. Before the last
            // it can only name a tab page to go into: "Tab1[1]/QLabel#0" goes to the second page
            // and reads its first unnamed label. Another kind of control there gives "<missing>".
            if (last)
                return itemOf(list, i);
            auto *tabs = qobject_cast<QTabWidget *>(list);
            at = tabs ? tabs->widget(i) : nullptr;
        } else if (const auto l = unnamedLabel.match(step); l.hasMatch()) {
            // Labels are counted from 0 through all levels below the current control, so
            // "QLabel#6" asked of the window itself is the seventh unnamed label, those inside the
            // tab pages included. Adding an unnamed label ahead of others, or naming one, shifts
            // the numbers in the rows.
            QList<QLabel *> unnamed;
            for (QLabel *label : at->findChildren<QLabel *>())
                if (label->objectName().isEmpty())
                    unnamed << label;
            at = unnamed.value(l.captured(1).toInt());
        } else if (step.endsWith(QLatin1String(":label"))) {
            // The label is found through its buddy, the box it is tied to for its keyboard
            // shortcut. The search covers the whole window and not just `at`, because such a label
            // stands beside its box and not inside it. If no label has the box as its buddy, the
            // row reads "<missing>".
            QObject *box = childNamed(at, step.chopped(int(qstrlen(":label"))));
            QObject *named = nullptr;
            for (QLabel *label : window->findChildren<QLabel *>())
                if (box && label->buddy() == box)
                    named = label;
            at = named;
        } else {
            at = childNamed(at, step);
        }
        // Tested after each step and not only at the end, since the next step searches below `at`
        // and would fail on a null pointer.
        if (!at)
            return QStringLiteral("<missing>");
    }
    if (toolTip) {
        // Qt answers with the action's own text when no tool tip was set, so a tool-tip row on an
        // action can also be satisfied by that text.
        if (auto *a = qobject_cast<QAction *>(at))
            return a->toolTip();
        if (auto *w = qobject_cast<QWidget *>(at))
            return w->toolTip();
        return QStringLiteral("<no tool tip>");
    }
    return textOf(at);
}

// `expected` ("control|text" each) read back from `window`.
QStringList textsOf(QWidget *window, const QStringList &expected)
{
    // Only the part before the first "|" of each row is used, to know what to read; the expected
    // text after it never influences the result. The list has the same length and order as
    // `expected`, so comparing the two points to the row that differs.
    QStringList shown;
    for (const QString &row : expected) {
        const QString control = row.section(QLatin1Char('|'), 0, 0);
        shown << control + QLatin1Char('|') + (window ? textAt(window, control) : QStringLiteral("<no window>"));
    }
    return shown;
}

// Needed for the profile chooser, which is shown before there is a main window to ask for its
// loaded windows. Returns null when no top-level widget bears the name, which textsOf() turns into
// "<no window>" rows.
QWidget *topLevel(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

} // namespace

// One running program serves many rows, as a start is slow. Each row opens its window through
// open(), which notes what it opened; cleanup() closes that again, so the next row begins from the
// main window alone. Only the Splash row needs a program of its own and replaces the shared one.
class TestWindowTexts : public QObject {
    Q_OBJECT

    std::unique_ptr<RunningApp> run;
    // What the row opened, closed again in reverse order after it.
    QList<QPointer<QWidget>> opened;
    // Set by the rows that open the HTML editor, which is closed by a menu command and not as one
    // of the windows in `opened`.
    bool editorOpen = false;

    frmBrowser *w() const { return run->window(); }

    // Lets any row be run alone: without the Splash row before it, the program is started here.
    // The password hash must be configured before start(), or frmPasse would not accept kPassword.
    bool ensureStarted()
    {
        if (run)
            return true;
        run = std::make_unique<RunningApp>();
        run->configure(QStringLiteral("Mot de passe"), AdminPassword::hash(kPassword), QStringLiteral("Profils"));
        return run->start();
    }

    // Runs the menu item or tool-bar button `name`, as a click on it does.
    void trigger(const QString &name)
    {
        // The check leaves this helper only, not the row that called it. open() carries on after a
        // missing action, and windowTexts() then checks the window it gets back.
        QAction *a = w()->findChild<QAction *>(name);
        QVERIFY2(a, qPrintable(name));
        a->trigger();
    }

    void click(QAbstractButton *button)
    {
        // Callers pass the result of a search by name straight in, so null is possible; the check
        // stops before the mouse event is sent to it.
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Keeps a window the row opened; it is closed after the row.
    QWidget *keep(QWidget *window)
    {
        // A QPointer becomes null when its window is deleted, so a window that destroys itself on
        // closing leaves nothing dangling for cleanup(). A null argument is passed back without
        // being noted, which lets open() return keep(...) directly.
        if (window)
            opened << window;
        return window;
    }
    QWidget *loaded(const QString &name) const { return w()->windows().loaded(name); }

    // Opens `window` as the user does and returns it, shown.
    QWidget *open(const QString &window)
    {
        // Windows that are reached from another one are opened by calling this function again for
        // that one. For frmUtil the chain is mnuOptions, frmPasse, FrmIni, frmUtil, and `opened`
        // ends up holding the three windows in that order. The main window is returned without
        // keep(), because it must stay open for the following rows.
        if (window == QLatin1String("frmBrowser"))
            return w();
        if (window == QLatin1String("frmPasse")) {
            trigger(QStringLiteral("mnuOptions"));
            return keep(loaded(QStringLiteral("frmPasse")));
        }
        if (window == QLatin1String("FrmIni")) {
            // The cast rests on the name alone, so each name must keep its class. A failed open
            // gives null, which the cast preserves, and null is passed up through each level of
            // the chain.
            auto *pass = static_cast<frmPasse *>(open(QStringLiteral("frmPasse")));
            if (!pass)
                return nullptr;
            pass->Text1->setFocus();
            // Typed key by key into the field and confirmed by the button, so the window behind it
            // opens only if the password matches the hash stored at the start.
            QTest::keyClicks(pass->Text1, kPassword);
            click(pass->ComdOK);
            return keep(loaded(QStringLiteral("FrmIni")));
        }
        if (window == QLatin1String("frmUtil")) {
            auto *editor = static_cast<FrmIni *>(open(QStringLiteral("FrmIni")));
            if (!editor)
                return nullptr;
            click(editor->CmdAjouter);
            // Looked up as a child of the editor that opened it, unlike most windows here, which
            // are asked for by name with loaded().
            return keep(editor->findChild<frmUtil *>());
        }
        if (window == QLatin1String("frmHistory")) {
            trigger(QStringLiteral("mnu_EditViewHistory"));
            return keep(loaded(window));
        }
        if (window == QLatin1String("frmAbout")) {
            trigger(QStringLiteral("mnu_About"));
            return keep(loaded(window));
        }
        if (window == QLatin1String("frmEnotes")) {
            trigger(QStringLiteral("mnu_Enotes"));
            return keep(loaded(window));
        }
        if (window == QLatin1String("frmFavs")) {
            trigger(QStringLiteral("mnuBase1"));
            return keep(loaded(window));
        }
        if (window == QLatin1String("frmListe")) {
            QWidget *sites = open(QStringLiteral("frmFavs"));
            if (!sites)
                return nullptr;
            // The list of rubrics has no menu command used here: it opens from the "Modifier..."
            // button of frmFavs, which therefore stays open behind it until cleanup().
            click(sites->findChild<QAbstractButton *>(QStringLiteral("Command7")));
            return keep(loaded(window));
        }
        if (window == QLatin1String("frmRub")) {
            QWidget *rubrics = open(QStringLiteral("frmListe"));
            if (!rubrics)
                return nullptr;
            click(rubrics->findChild<QAbstractButton *>(QStringLiteral("CmdAjouter")));
            return keep(loaded(window));
        }
        if (window == QLatin1String("frmUrl")) {
            trigger(QStringLiteral("Ajouter"));
            return keep(loaded(window));
        }
        if (window == QLatin1String("FavoritesOrganizer")) {
            trigger(QStringLiteral("Organiser"));
            return keep(w()->findChild<FavoritesOrganizer *>());
        }
        if (window == QLatin1String("frmFavoris")) {
            trigger(QStringLiteral("Importer"));
            return keep(loaded(window));
        }
        if (window == QLatin1String("frmMod")) {
            // Set before the command runs, so cleanup() closes the editor even when the chooser
            // fails to appear.
            editorOpen = true;
            trigger(QStringLiteral("mnuEditeur"));
            return keep(loaded(window));
        }
        if (window == QLatin1String("InsertTableDlg")) {
            QWidget *chooser = open(QStringLiteral("frmMod"));
            if (!chooser)
                return nullptr;
            // The table dialog needs the editor without its template chooser, so the chooser is
            // cancelled and its unloading awaited for up to 5 s before the command is sent. It is
            // still listed in `opened`; cleanup() then meets a null pointer or a window no longer
            // visible and goes on.
            click(chooser->findChild<QAbstractButton *>(QStringLiteral("cmdCancel")));
            if (!QTest::qWaitFor([&] { return !loaded(QStringLiteral("frmMod")); }, 5000))
                return nullptr;
            trigger(QStringLiteral("TableSub(0)"));
            return keep(loaded(window));
        }
        if (window == QLatin1String("frmFind")) {
            editorOpen = true;
            trigger(QStringLiteral("mnuEdiTxt"));
            // The menu entry of the find window belongs to the editor, so mnuEdiTxt has to open
            // that first; this route shows no template chooser to cancel.
            trigger(QStringLiteral("EditSub(8)"));
            return keep(loaded(window));
        }
        // A row name without a branch above ends here, and windowTexts() fails with that name. A
        // new window therefore needs both a row and a branch.
        return nullptr;
    }

private slots:
    void cleanup()
    {
        // Qt Test calls this after each row, also after a failed one. Closing from the end takes
        // frmUtil before FrmIni and FrmIni before frmPasse, so no window is closed while one
        // opened from it is still up. Each must be gone or hidden before the next is touched.
        while (!opened.isEmpty()) {
            QPointer<QWidget> window = opened.takeLast();
            if (window)
                window->close();
            QTRY_VERIFY(!window || !window->isVisible());
        }
        if (editorOpen) {
            // The editor goes last, after the dialogs that work on it. The flag is cleared first,
            // so a failure of the command is not repeated after each later row.
            editorOpen = false;
            trigger(QStringLiteral("mnuEditeurClose"));
        }
    }
    // Ends the program while the test's application object still exists, since widgets must not
    // outlive it.
    void cleanupTestCase() { run.reset(); }

    void windowTexts_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("texts");
        // Shown by the start itself, before the main window: the first row starts the program.
        QTest::newRow("Splash") << QStringLiteral("Splash") << QStringList{
            QStringLiteral("|"),
            QStringLiteral("lblProductName|Navigateur \u00e9ducatif Qorv"),
            QStringLiteral("lblVersion|Version 1.0"),
            QStringLiteral("Label1|Profil utilisateur :"),
            QStringLiteral("Combo1|invit\u00e9"),
            QStringLiteral("cmdOK|OK"),
        };
        // The bar is named before the button because names recur: "Print" exists in both tbToolBar
        // and Toolbar1. Texts are compared exactly, so the space at the end of the tool tip of
        // Back counts.
        QTest::newRow("frmBrowser") << QStringLiteral("frmBrowser") << QStringList{
            QStringLiteral("AddressCaption|Adresse"),
            QStringLiteral("FavoritesCoolBar|Favoris"),
            QStringLiteral("cmdCloseFavorites|X"),
            QStringLiteral("tbToolBar/Back.toolTip|Pr\u00e9c\u00e9dent "),
            QStringLiteral("tbToolBar/Forward.toolTip|Suivant"),
            QStringLiteral("tbToolBar/Stop.toolTip|Arr\u00eater"),
            QStringLiteral("tbToolBar/Refresh.toolTip|Actualiser"),
            QStringLiteral("tbToolBar/Home.toolTip|D\u00e9marrage"),
            QStringLiteral("tbToolBar/Search.toolTip|Rechercher"),
            QStringLiteral("tbToolBar/History.toolTip|Historique"),
            QStringLiteral("tbToolBar/Favorites.toolTip|Favoris"),
            QStringLiteral("tbToolBar/Mel.toolTip|Envoyer un message"),
            QStringLiteral("tbToolBar/Print.toolTip|Imprimer"),
            QStringLiteral("Toolbar1/Nouveau.toolTip|Nouveau"),
            QStringLiteral("Toolbar1/Ouvrir.toolTip|Ouvrir"),
            QStringLiteral("Toolbar1/Enregistrer.toolTip|Enregistrer sous"),
            QStringLiteral("Toolbar1/Couper.toolTip|Couper"),
            QStringLiteral("Toolbar1/Copier.toolTip|Copier"),
            QStringLiteral("Toolbar1/Coller.toolTip|Coller"),
            QStringLiteral("Toolbar1/Tableau.toolTip|Ins\u00e9rer un tableau"),
            QStringLiteral("Toolbar1/Image.toolTip|Ins\u00e9rer une image"),
            QStringLiteral("Toolbar1/Lien.toolTip|Ins\u00e9rer un lien"),
            QStringLiteral("Toolbar1/Bold.toolTip|Gras"),
            QStringLiteral("Toolbar1/Italic.toolTip|Italique"),
            QStringLiteral("Toolbar1/Underline.toolTip|Soulign\u00e9"),
            QStringLiteral("Toolbar1/Color.toolTip|Couleurs"),
            QStringLiteral("Toolbar1/Numbers.toolTip|Num\u00e9rotation"),
            QStringLiteral("Toolbar1/Bullets.toolTip|Puces"),
            QStringLiteral("Toolbar1/Outdent.toolTip|R\u00e9duire le retrait"),
            QStringLiteral("Toolbar1/Indent.toolTip|Augmenter le retrait"),
            QStringLiteral("Toolbar1/LeftJustify.toolTip|Align\u00e9 \u00e0 gauche"),
            QStringLiteral("Toolbar1/Center.toolTip|Centrer"),
            QStringLiteral("Toolbar1/RightJustify.toolTip|Align\u00e9 \u00e0 droite"),
            QStringLiteral("Toolbar1/Print.toolTip|Imprimer"),
            QStringLiteral("Toolbar1/FontCombo.toolTip|Style de police"),
            QStringLiteral("Toolbar1/Combo1.toolTip|Style de police"),
            QStringLiteral("Toolbar1/FontSizeCombo.toolTip|Taille de police"),
            QStringLiteral("Toolbar1/Combo2.toolTip|Taille de police"),
            QStringLiteral("Toolbar1/color1.toolTip|Couleur de police"),
            QStringLiteral("Toolbar1/Combo3.toolTip|Taille de l'\u00e9diteur"),
            QStringLiteral("Toolbar1/Combo3[0]|en 1/4 page"),
            QStringLiteral("Toolbar1/Combo3[1]|en 1/2 page"),
            QStringLiteral("Toolbar1/Combo3[2]|en 3/4 page"),
            QStringLiteral("Toolbar1/Combo3[3]|en 1 page"),
            QStringLiteral("Toolbar1/Combo3[4]|fermer"),
        };
        QTest::newRow("frmPasse") << QStringLiteral("frmPasse") << QStringList{
            QStringLiteral("|Mot de passe"),
            QStringLiteral("Label1|Entrez le mot de passe pour acc\u00e9der aux param\u00e8tres et aux profils du "
                           "navigateur QORV :"),
            QStringLiteral("ComdOK|OK"),
            QStringLiteral("ComdAnnuler|Annuler"),
        };
        // The entries below MnuMouse are actions of a context menu and are read without opening
        // it. "tv[0]" is the first top-level node of the tree, and the frame before Label3 narrows
        // the search to the label inside it.
        QTest::newRow("FrmIni") << QStringLiteral("FrmIni") << QStringList{
            QStringLiteral("|Options du navigateur QORV "),
            QStringLiteral("fraTitle/Label3|Tout changement dans le fichier ini ne prend effet qu'apr\u00e8s "
                           "red\u00e9marrage du programme."),
            QStringLiteral("Label6|QORV stocke les informations de vos sessions, de vos notes, de vos favoris et de "
                           "vos fichiers en m\u00e9moire dans votre profil personnel. Pour ce faire, chaque "
                           "utilisateur doit cr\u00e9er son compte. Vous pouvez ensuite d\u00e9placer ce profil dans "
                           "un autre r\u00e9pertoire ou sur un autre ordinateur en modifiant le chemin d'acc\u00e8s "
                           "dans les Options (rubrique Profils) :"),
            QStringLiteral("Label2|Liste des utilisateurs :"),
            QStringLiteral("CmdAjouter|Ajouter un utilisateur"),
            QStringLiteral("Label5|Cliquer sur un utilisateur pour le supprimer"),
            QStringLiteral("Label4|Options :"),
            QStringLiteral("tv[0]|Sections"),
            QStringLiteral("Label1|D\u00e9ployer l'arborescence et cliquer du bouton droit pour modifier un "
                           "param\u00e8tre. Il est conseill\u00e9 de faire une copie de sauvegarde du fichier "
                           "'qorv.ini' avant de modifier les param\u00e8tres (sinon l'application pourrait ne plus "
                           "d\u00e9marrer)."),
            QStringLiteral("CmdOK|Ok"),
            QStringLiteral("CmdAnnuler|Annuler"),
            QStringLiteral("MnuMouse/MnuAddKey|Ajouter un param\u00e8tre"),
            QStringLiteral("MnuMouse/MnuModifyKey|Modifier un param\u00e8tre"),
            QStringLiteral("MnuMouse/MnuDeleteKey|Effacer un param\u00e8tre"),
            QStringLiteral("MnuMouse/MnuAddSection|Ajouter une section"),
            QStringLiteral("MnuMouse/MnuDeleteSection|Effacer une section"),
        };
        // The search starts at this window and not at the editor that owns it, so "Label1" and
        // "Label2" here are not confused with the editor's labels of the same names.
        QTest::newRow("frmUtil") << QStringLiteral("frmUtil") << QStringList{
            QStringLiteral("|Ajouter un utilisateur"),
            QStringLiteral("Label1|Saisir le nom du nouvel utilisateur (10 caract\u00e8res maximum, sans espace et en "
                           "minuscules)"),
            QStringLiteral("Label2|Vos param\u00e8tres seront enregistr\u00e9s dans le dossier ci-dessous :"),
            QStringLiteral("ComdOK|OK"),
            QStringLiteral("ComdAnnuler|Annuler"),
        };
        QTest::newRow("frmHistory") << QStringLiteral("frmHistory") << QStringList{
            QStringLiteral("|Historique"),
            QStringLiteral("Command1|Ajouter"),
            QStringLiteral("Command3|Retirer"),
            QStringLiteral("Command4|Effacer la liste"),
            QStringLiteral("Command2|D\u00e9tails"),
            QStringLiteral("Frame1/Label1|Tous les sites consult\u00e9s sont enregistr\u00e9s dans un fichier "
                           "'Historique.txt' qui figure dans le profil de chaque utilisateur et qui peut \u00eatre "
                           "consult\u00e9 pour retrouver des adresses ou v\u00e9rifier la tra\u00e7abilit\u00e9 de "
                           "l'utilisateur sur Internet. Cliquez sur une adresse URL pour consulter le site dans le "
                           "navigateur."),
            QStringLiteral("Frame1/lblHist|Fichier o\u00f9 sont enregistr\u00e9es toutes les adresses URL :"),
            QStringLiteral("Fermer|Fermer"),
        };
        // An ampersand marks the keyboard shortcut and is part of what text() returns, so it is
        // written in the rows as well. Double and trailing spaces count too.
        QTest::newRow("frmAbout") << QStringLiteral("frmAbout") << QStringList{
            QStringLiteral("|Support technique"),
            QStringLiteral("lblTitle|Navigateur \u00e9ducatif Qorv"),
            QStringLiteral("lblDescription|Qorvena"),
            QStringLiteral("lblVersion|1.0"),
            QStringLiteral("Label1|Mel  :"),
            QStringLiteral("Label2|Site web  :"),
            QStringLiteral("cmdOK|OK"),
            QStringLiteral("cmdSysInfo|&Info syst\u00e8me "),
        };
        // Without an index a combo box gives its current entry, with one the entry at that place.
        // "Combo2|Date" together with "Combo2[2]|Date" thus states that sorting by date is chosen
        // when the window opens. The title contains the name of the profile in use.
        QTest::newRow("frmEnotes") << QStringLiteral("frmEnotes") << QStringList{
            QStringLiteral("|Prise de notes (invit\u00e9)"),
            QStringLiteral("DataGrid1[0]|Titre"),
            QStringLiteral("DataGrid1[1]|URL"),
            QStringLiteral("DataGrid1[2]|Date"),
            QStringLiteral("DataGrid1[3]|S\u00e9lection"),
            QStringLiteral("DataGrid1[4]|Commentaire"),
            QStringLiteral("DataGrid1[5]|Int\u00e9r\u00eat"),
            QStringLiteral("Adodc1/Caption|Consulter la base"),
            QStringLiteral("Label3|Classer par :"),
            QStringLiteral("Combo2|Date"),
            QStringLiteral("Combo2[0]|Titre"),
            QStringLiteral("Combo2[1]|URL"),
            QStringLiteral("Combo2[2]|Date"),
            QStringLiteral("Combo2[3]|S\u00e9lection"),
            QStringLiteral("Combo2[4]|Commentaire"),
            QStringLiteral("Combo2[5]|Int\u00e9r\u00eat"),
            QStringLiteral("Command1|Editer"),
            QStringLiteral("Command2|Effacer"),
            QStringLiteral("lblField(5)|Titre"),
            QStringLiteral("lblField(0)|URL"),
            QStringLiteral("lblField(2)|Date"),
            QStringLiteral("lblField(1)|S\u00e9lection"),
            QStringLiteral("lblField(3)|Commentaire"),
            QStringLiteral("lblField(4)|Int\u00e9r\u00eat"),
            QStringLiteral("Combo1[0]|hors sujet"),
            QStringLiteral("Combo1[1]|exploitable"),
            QStringLiteral("Combo1[2]|pertinent"),
            QStringLiteral("Combo1[3]|tr\u00e8s pertinent"),
            QStringLiteral("cmdOK(0)|Ajouter cette note"),
            QStringLiteral("Command3|Afficher en Html"),
            QStringLiteral("cmdAnnuler(5)|&Quitter"),
        };
        // "Combo1|Afficher tout" checks the state at opening: no rubric is chosen as a filter yet.
        // The numbers in lblField(5), (2), (0) and (1) belong to the names and do not follow the
        // order on screen.
        QTest::newRow("frmFavs") << QStringLiteral("frmFavs") << QStringList{
            QStringLiteral("|Liste des sites web (invit\u00e9)"),
            QStringLiteral("DataGrid1[0]|Nom"),
            QStringLiteral("DataGrid1[1]|Adresse URL"),
            QStringLiteral("DataGrid1[2]|Rubrique"),
            QStringLiteral("DataGrid1[3]|Commentaires"),
            QStringLiteral("Adodc1/Caption|Consulter la base"),
            QStringLiteral("Command1|Editer"),
            QStringLiteral("Command2|Effacer"),
            QStringLiteral("Command6|Afficher tout"),
            QStringLiteral("Command3|Afficher en Html"),
            QStringLiteral("Label1|Filtrer les r\u00e9sultats :"),
            QStringLiteral("Label3|Par rubrique :"),
            QStringLiteral("Combo1|Afficher tout"),
            QStringLiteral("Command7|Modifier..."),
            QStringLiteral("Label2|Par nom  :"),
            QStringLiteral("Command5|OK"),
            QStringLiteral("lblField(5)|Nom du site"),
            QStringLiteral("lblField(2)|URL"),
            QStringLiteral("lblField(0)|Rubrique"),
            QStringLiteral("lblField(1)|Commentaires"),
            QStringLiteral("Command4|Ajouter un site"),
            QStringLiteral("cmdOK(0)|&Quitter"),
        };
        QTest::newRow("frmListe") << QStringLiteral("frmListe") << QStringList{
            QStringLiteral("|Rubriques de sites"),
            QStringLiteral("Label2|Liste des rubriques :"),
            QStringLiteral("CmdAjouter|Ajouter une rubrique"),
            QStringLiteral("Label5|Cliquer sur une rubrique pour la supprimer."),
            QStringLiteral("CmdOK|Ok"),
        };
        QTest::newRow("frmRub") << QStringLiteral("frmRub") << QStringList{
            QStringLiteral("|Ajouter une rubrique"),
            QStringLiteral("Label1|Saisir le nom d'une nouvelle rubrique :"),
            QStringLiteral("Label2|La nouvelle rubrique sera enregistr\u00e9e dans le fichier ci-dessous :"),
            QStringLiteral("ComdOK|OK"),
            QStringLiteral("ComdAnnuler|Annuler"),
        };
        QTest::newRow("frmUrl") << QStringLiteral("frmUrl") << QStringList{
            QStringLiteral("|Ajouter un favori"),
            QStringLiteral("Label1|Nom du favori :"),
            QStringLiteral("Label2|Dossier :"),
            QStringLiteral("Command3|Organiser"),
            QStringLiteral("Label3|Choisir un dossier pour ranger votre favori, en double-cliquant sur une icone au "
                           "choix."),
            QStringLiteral("Command1|OK"),
            QStringLiteral("Command2|Annuler"),
        };
        // The organise window stands for the system's own dialog: it bears the
        // name of the command that opens it; its buttons are this program's own.
        QTest::newRow("FavoritesOrganizer") << QStringLiteral("FavoritesOrganizer") << QStringList{
            QStringLiteral("|Organiser les favoris"),
        };
        // Frame1 serves twice: alone it gives its own title, including the leading space, and
        // before a slash it limits the search to the buttons inside it.
        QTest::newRow("frmFavoris") << QStringLiteral("frmFavoris") << QStringList{
            QStringLiteral("|Gestion des favoris/signets"),
            QStringLiteral("Frame1| Favoris d'Explorer <-> Signets de Netscape"),
            QStringLiteral("Frame1/Command1|Importer des signets en favoris"),
            QStringLiteral("Frame1/Command2|Exporter des favoris en signets"),
            QStringLiteral("Label4|ATTENTION : il est conseill\u00e9 de sauvegarder vos favoris avant de "
                           "proc\u00e9der \u00e0 l'importation d'un fichier de signets (\"Bookmarks\"). Cela vous "
                           "\u00e9vitera d'effacer les favoris d\u00e9j\u00e0 existants."),
        };
        // Never shown: it stands behind the open-file dialog of "Ouvrir un document".
        QTest::newRow("frmOpen") << QStringLiteral("frmOpen") << QStringList{
            QStringLiteral("|Ouvrir"),
            QStringLiteral("optNewBrowserTab|Cocher la case pour ouvrir dans une nouvelle fen\u00eatre."),
            QStringLiteral("cmdBrowse|&Parcourir"),
        };
        // The first unnamed label of each tab page is number 0 again, because counting starts at
        // the page. The last label is asked of the window, where the six labels of the three pages
        // are counted before it, hence number 6.
        QTest::newRow("frmMod") << QStringLiteral("frmMod") << QStringList{
            QStringLiteral("|Mod\u00e8les pour \u00e9diteur HTML"),
            QStringLiteral("Tab1[0]|Recherche documentaire"),
            QStringLiteral("Tab1[1]|Grilles d'analyse"),
            QStringLiteral("Tab1[2]|Pages web"),
            QStringLiteral("Tab1[0]/QLabel#0|Mod\u00e8les de pr\u00e9sentation :"),
            QStringLiteral("Tab1[0]/QLabel#1|Cliquer sur un mod\u00e8le pour en avoir un aper\u00e7u ci-contre :"),
            QStringLiteral("Tab1[1]/QLabel#0|Mod\u00e8les de pr\u00e9sentation :"),
            QStringLiteral("Tab1[1]/QLabel#1|Cliquer sur un mod\u00e8le pour en avoir un aper\u00e7u ci-contre :"),
            QStringLiteral("Tab1[2]/QLabel#0|Mod\u00e8les de pr\u00e9sentation :"),
            QStringLiteral("Tab1[2]/QLabel#1|Cliquer sur un mod\u00e8le pour en avoir un aper\u00e7u ci-contre :"),
            QStringLiteral("List1[0]|Fiche vierge"),
            QStringLiteral("List1[1]|Fiche documentaire"),
            QStringLiteral("List1[2]|Fiche analyse de sites"),
            QStringLiteral("List1[3]|Fiche bibliographie"),
            QStringLiteral("List1[4]|Fiche personnalis\u00e9e 1"),
            QStringLiteral("List1[5]|Fiche personnalis\u00e9e 2"),
            QStringLiteral("List1[6]|Fiche personnalis\u00e9e 3"),
            QStringLiteral("List2[0]|Grille d'\u00e9valuation d\u00e9taill\u00e9e"),
            QStringLiteral("List2[1]|Grille d'\u00e9valuation simplifi\u00e9e"),
            QStringLiteral("List2[2]|Grille d\u00e9coder un site"),
            QStringLiteral("List2[3]|Grille personnalis\u00e9e 1"),
            QStringLiteral("List2[4]|Grille personnalis\u00e9e 2"),
            QStringLiteral("List2[5]|Grille personnalis\u00e9e 3"),
            QStringLiteral("List3[0]|Page web type Qorv"),
            QStringLiteral("List3[1]|Page web type rubriques"),
            QStringLiteral("List3[2]|Page web type tableau"),
            QStringLiteral("List3[3]|Page personnalis\u00e9e 1"),
            QStringLiteral("List3[4]|Page personnalis\u00e9e 2"),
            QStringLiteral("List3[5]|Page personnalis\u00e9e 3"),
            QStringLiteral("QLabel#6|Chaque mod\u00e8le peut \u00eatre \u00e9dit\u00e9 et r\u00e9-enregistr\u00e9 "
                           "sous forme de mod\u00e8le personnalis\u00e9."),
            QStringLiteral("cmdOK|&Ok"),
            QStringLiteral("cmdCancel|&Annuler"),
        };
        // The captions have no usable names of their own, so each is reached through the box it
        // describes. These rows also fail if a label loses its tie to the box, even with the text
        // unchanged.
        QTest::newRow("InsertTableDlg") << QStringLiteral("InsertTableDlg") << QStringList{
            QStringLiteral("|Ins\u00e9rer un tableau"),
            QStringLiteral("Rows:label|Nombre de lignes : "),
            QStringLiteral("Cols:label|Nombre de colonnes :"),
            QStringLiteral("TableAttrs:label|Propri\u00e9t\u00e9s du tableau :"),
            QStringLiteral("CellAttrs:label|Propri\u00e9t\u00e9s des cellules"),
            QStringLiteral("TableCaption:label|Titre :"),
            QStringLiteral("OkCmd|OK"),
            QStringLiteral("CancelCmd|Annuler"),
        };
        QTest::newRow("frmFind") << QStringLiteral("frmFind") << QStringList{
            QStringLiteral("|Rechercher"),
            QStringLiteral("Check1|&Respecter la casse"),
            QStringLiteral("cmdFind|&Rechercher"),
        };
    }

    void windowTexts()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, texts);
        QStringList shown;
        if (window == QLatin1String("Splash")) {
            // The chooser exists only while the start asks it.
            run.reset();
            // The previous program is ended by the reset before this one is created, so two never
            // exist side by side. The new one stays in `run` and serves the rows that follow.
            run = std::make_unique<RunningApp>();
            run->configure(QStringLiteral("Mot de passe"), AdminPassword::hash(kPassword), QStringLiteral("Profils"));
            // start() waits for the choice of a profile, so the texts have to be read from inside
            // that call. If the chooser never appears, `shown` stays empty and the comparison
            // fails.
            run->whileChoosing = [&] { shown = textsOf(topLevel(QStringLiteral("Splash")), texts); };
            QVERIFY(run->start());
            QCOMPARE(shown, texts);
            return;
        }
        QVERIFY(ensureStarted());
        if (window == QLatin1String("frmOpen")) {
            // The window lives while its open-file dialog is up: read it then, and cancel.
            run->answer = [&](const DialogCall &call) -> QVariant {
                // Called from within the trigger() below, while the file dialog is being asked
                // for. The texts are read at that moment, and the empty QVariant returned
                // afterwards stands for a cancelled dialog, so no document is opened.
                if (call.kind == QLatin1String("FileOpen"))
                    shown = textsOf(loaded(window), texts);
                return QVariant();
            };
            trigger(QStringLiteral("mnu_Open1"));
            // The handler refers to local variables of this row, while the program lives on into
            // the next ones; it must be removed before the row returns.
            run->answer = nullptr;
            QCOMPARE(shown, texts);
            // Checks the other half of the rule as well: once the dialog is cancelled, the window
            // behind it is unloaded and does not linger hidden.
            QVERIFY(!loaded(window));
            return;
        }
        QWidget *shownWindow = open(window);
        QVERIFY2(shownWindow, qPrintable(window));
        // A window may be created a moment before it is shown, so visibility is awaited; the texts
        // are then read in the state the user meets.
        QTRY_VERIFY(shownWindow->isVisible());
        QCOMPARE(textsOf(shownWindow, texts), texts);
    }
};

QORV_TEST_MAIN(TestWindowTexts)
#include "tst_windowtexts.moc"
