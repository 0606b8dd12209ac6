// Tests that no caption of any window or dialog is wider or taller than the room it is given.
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/frmBrowser.h"
#include "platform/WebBrowser.h"
#include "settings/AdminPassword.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyleOptionToolButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

#include <optional>

// Every window and dialog of the program, opened through its own command as
// the menus and buttons do, in a fresh program: no caption of a label, a
// button, a check box, a tab or an entry of a fixed list is wider (or, wrapped,
// taller) than the room the window gives it, at the fonts the program uses.
class TestCaptions : public QObject {
    Q_OBJECT

    // The text a control shows for `text`: "&&" is one "&", a single "&" marks
    // the mnemonic and is not drawn.
    static QString shown(const QString &text)
    {
        // The loop steps over a "&" and then copies the character after it without looking at it
        // again, so "&Fichier" gives "Fichier" and "A && B" gives "A & B". A "&" that ends the
        // text has nothing to mark and is copied as it stands.
        QString out;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
                ++i;
            out += text.at(i);
        }
        return out;
    }

    // The class and object name come first so that a failure points to one control. The finished
    // line also serves clipped() as the key for duplicates: the same caption with the same sizes
    // counts as one finding.
    static QString describe(const QWidget *w, const QString &text, const QSize &need, const QSize &room)
    {
        return QStringLiteral("%1 %2 \"%3\": needs %4x%5 px, has %6x%7")
            .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text)
            .arg(need.width()).arg(need.height()).arg(room.width()).arg(room.height());
    }

    // Every check ends here. An exact fit passes, and one pixel too many in either direction is a
    // finding: 120x16 in a room of 120x16 is accepted, 121x16 is reported.
    static void fits(QStringList &found, const QWidget *w, const QString &text, const QSize &need, const QSize &room)
    {
        if (need.width() > room.width() || need.height() > room.height())
            found << describe(w, text, need, room);
    }

    // A one-line (or several-line) text drawn in `room` with `flags`.
    static QSize textSize(const QFont &font, const QString &text, int flags, const QRect &room)
    {
        // The rectangle is not cut to the room, so a text that is too long comes back wider than
        // `room`. The room's width has an effect on line breaks when `flags` holds
        // Qt::TextWordWrap; a wrapped text that does not fit then shows up as too much height.
        return QFontMetrics(font).boundingRect(room, flags, text).size();
    }

    static void checkLabel(QStringList &found, const QLabel *l)
    {
        // A label with no text, such as one that holds a picture, has no caption to measure.
        if (l->text().isEmpty())
            return;
        // The margin lies inside the contents rectangle on all four sides, so a margin of 3 in a
        // label of 100x20 leaves 94x14 for the text.
        const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        // This is the choice QLabel makes itself: under AutoText the text decides whether it is
        // drawn as HTML. Measuring markup as plain text would count the tags as visible
        // characters.
        const bool rich = l->textFormat() == Qt::RichText
                          || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
        QSize need;
        if (rich) {
            QTextDocument doc;
            // A QTextDocument has a margin of its own by default, which would be added to the size
            // on every side and make fitting labels look too large.
            doc.setDocumentMargin(0);
            doc.setDefaultFont(l->font());
            doc.setHtml(l->text());
            if (l->wordWrap())
                doc.setTextWidth(room.width());
            // With a text width set, size() reflects that width, so idealWidth() is asked for what
            // the wrapped lines really use; a single word longer than the room still shows.
            // Fractions round up: 100.2 pixels need 101, and a room of 100 is reported.
            need = QSize(int(std::ceil(l->wordWrap() ? doc.idealWidth() : doc.size().width())),
                         int(std::ceil(doc.size().height())));
        } else {
            // A QLabel reads "&" as a mnemonic mark when it has a buddy. Without one the character
            // is drawn, so it must stay in the measured text.
            const QString text = l->buddy() ? shown(l->text()) : l->text();
            need = textSize(l->font(), text, int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0), room);
        }
        fits(found, l, l->text(), need, room.size());
    }

    // The style is asked for the room it leaves to the caption, since frame, indicator and menu
    // arrow take different space in each style. Each option is filled by hand from the button,
    // because what is left out of it cannot influence the rectangle that comes back. Buttons of
    // other classes are passed over.
    static void checkButton(QStringList &found, QAbstractButton *b)
    {
        const QString text = shown(b->text());
        if (text.isEmpty())
            return;
        QRect room;
        int spacing = 0;
        if (auto *push = qobject_cast<QPushButton *>(b)) {
            QStyleOptionButton opt;
            opt.initFrom(push);
            opt.text = push->text();
            opt.icon = push->icon();
            opt.iconSize = push->iconSize();
            // A style may keep a border free around a button that can become the default one,
            // which makes the contents rectangle smaller.
            if (push->autoDefault())
                opt.features |= QStyleOptionButton::AutoDefaultButton;
            room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, push);
            // The contents rectangle covers icon and text together, so the icon's width and a gap
            // of 4 pixels are charged to the text: an icon 16 wide adds 20 to the need.
            if (!push->icon().isNull())
                spacing = push->iconSize().width() + 4;
        } else if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b)) {
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            // These rectangles begin after the box or the round mark, so the indicator needs no
            // extra spacing here.
            room = b->style()->subElementRect(qobject_cast<QCheckBox *>(b) ? QStyle::SE_CheckBoxContents
                                                                          : QStyle::SE_RadioButtonContents,
                                              &opt, b);
        } else if (auto *tool = qobject_cast<QToolButton *>(b)) {
            // A button that shows its icon alone has no visible caption, though its action may
            // still carry a text. With ToolButtonFollowStyle the presence of an icon decides: with
            // one the button is skipped, without one its text is measured.
            if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly
                || (tool->toolButtonStyle() == Qt::ToolButtonFollowStyle && !tool->icon().isNull()))
                return;
            QStyleOptionToolButton opt;
            opt.initFrom(tool);
            opt.text = tool->text();
            opt.toolButtonStyle = tool->toolButtonStyle();
            if (tool->popupMode() == QToolButton::MenuButtonPopup)
                opt.subControls |= QStyle::SC_ToolButtonMenu;
            // With this feature set, the style takes the strip of the menu arrow off the
            // SC_ToolButton rectangle. Without it the caption would be granted the pixels under
            // the arrow.
            opt.features = tool->popupMode() == QToolButton::MenuButtonPopup ? QStyleOptionToolButton::MenuButtonPopup
                                                                             : QStyleOptionToolButton::None;
            room = tool->style()->subControlRect(QStyle::CC_ToolButton, &opt, QStyle::SC_ToolButton, tool);
            if (tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
                spacing = tool->iconSize().width() + 4;
        } else {
            return;
        }
        QSize need = textSize(b->font(), text, Qt::AlignCenter | Qt::TextShowMnemonic, room);
        need.rwidth() += spacing;
        if (qobject_cast<QToolButton *>(b) && static_cast<QToolButton *>(b)->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
            need.rheight() = 0;   // under the icon: the icon's row decides the height
        // The report quotes the text with its "&" marks, as the program set it, though the size
        // was taken without them.
        fits(found, b, b->text(), need, room.size());
    }

    static void checkCombo(QStringList &found, const QComboBox *c)
    {
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        opt.frame = c->hasFrame();
        // The edit field leaves out the frame and the drop-down arrow, which is the room a list
        // that cannot be edited has for its current entry.
        QRect room = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        if (c->isEditable() && c->lineEdit()) {
            // The line edit keeps a margin of its own on each side of its text.
            room = c->lineEdit()->contentsRect();
            const QMargins m = c->lineEdit()->textMargins();
            room.adjust(m.left() + 2, m.top(), -m.right() - 2, -m.bottom());
        }
        // Every entry is held against the closed box, not just the current one, because each of
        // them can be chosen and must then be readable there.
        for (int i = 0; i < c->count(); ++i) {
            const QString text = c->itemText(i);
            QSize need = textSize(c->font(), text, Qt::AlignLeft | Qt::AlignVCenter, room);
            if (!c->itemIcon(i).isNull())
                need.rwidth() += c->iconSize().width() + 4;
            fits(found, c, text, need, room.size());
        }
    }

    static void checkList(QStringList &found, const QListView *v)
    {
        const QAbstractItemModel *model = v->model();
        if (!model)
            return;
        // The viewport is what remains inside the frame and beside a visible scroll bar. Each row
        // is compared with all of it, so in practice the width is what counts: the height fails
        // when a single row is taller than the whole view.
        const QSize room = v->viewport()->size();
        for (int row = 0; row < model->rowCount(v->rootIndex()); ++row) {
            const QModelIndex index = model->index(row, v->modelColumn(), v->rootIndex());
            // The size hint comes from the view's delegate, so it includes the delegate's spacing
            // and any icon, not the bare text alone.
            fits(found, v, index.data().toString(), v->sizeHintForIndex(index), room);
        }
    }

    static void checkTabs(QStringList &found, const QTabBar *t)
    {
        // A tab needs its text and the style's space around it, as the tab bar sizes it.
        const int space = t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
        for (int i = 0; i < t->count(); ++i) {
            // The size is compared with the rectangle the tab really got, which can be smaller
            // than its wish when the bar is short of room. If a text takes 60 pixels and the
            // style's space is 24, a tab of 80 is reported, as 84 are needed.
            const QSize text = t->fontMetrics().size(Qt::TextShowMnemonic, t->tabText(i));
            fits(found, t, t->tabText(i), QSize(text.width() + space, text.height()), t->tabRect(i).size());
        }
    }

    static void checkGroupBox(QStringList &found, const QGroupBox *g)
    {
        if (g->title().isEmpty())
            return;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        // QRect::right() is the last column inside the rectangle, hence the 1: a label that starts
        // at 8 and is 100 wide has right() 107 and needs 108 pixels from the left edge of the box.
        // Its start is counted in because the indent uses up room too.
        const QSize need(label.right() + 1, label.height());
        fits(found, g, g->title(), need, g->rect().size());
    }

    static QStringList clippedAsShown(QWidget *top, const QStringList &data)
    {
        QStringList found;
        // findChildren() returns descendants and not the object itself, so `top` is added by hand.
        QList<QWidget *> widgets{top};
        widgets += top->findChildren<QWidget *>();
        for (QWidget *w : std::as_const(widgets)) {
            // A dialog or popup that is a child of `top` is a window of its own and is left out
            // here. isVisibleTo() asks whether a control would show if `top` did, so pages behind
            // the current tab are left out as well; clipped() brings them forward one after the
            // other.
            if (w->window() != top || !w->isVisibleTo(top) || data.contains(w->objectName()))
                continue;
            if (auto *l = qobject_cast<QLabel *>(w))
                checkLabel(found, l);
            else if (auto *b = qobject_cast<QAbstractButton *>(w))
                checkButton(found, b);
            else if (auto *c = qobject_cast<QComboBox *>(w))
                checkCombo(found, c);
            else if (auto *v = qobject_cast<QListView *>(w))
                checkList(found, v);
            else if (auto *t = qobject_cast<QTabBar *>(w))
                checkTabs(found, t);
            else if (auto *g = qobject_cast<QGroupBox *>(w))
                checkGroupBox(found, g);
        }
        return found;
    }

public:
    // Every clipped caption of the window `top` and of the controls it holds,
    // on each page of its tab widgets in turn; `data` names the controls that
    // show the user's data (addresses, the machine's font names, the profile's
    // rubrics), which are not the program's own texts.
    static QStringList clipped(QWidget *top, const QStringList &data = {})
    {
        QStringList found = clippedAsShown(top, data);
        // The first pass has covered the page in front. Now each page is made current in turn,
        // since the controls of a hidden page are skipped and may not have been laid out yet.
        for (QTabWidget *tabs : top->findChildren<QTabWidget *>()) {
            if (!tabs->isVisibleTo(top))
                continue;
            const int shown = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                // A page that has just come forward gets its layout through posted events.
                // Measured before they run, its controls could still have their old sizes.
                QCoreApplication::processEvents();
                // Captions outside the tab widget are measured again for every page, so a finding
                // already listed is not added twice.
                for (const QString &f : clippedAsShown(top, data))
                    if (!found.contains(f))
                        found << f;
            }
            // The page that was in front is put back, so the caller finds the window as it left
            // it.
            tabs->setCurrentIndex(shown);
        }
        return found;
    }

private:
    // The program on the empty page; the password of the settings editor is "Secret".
    struct Sweep : RunningApp {
        // The profile chooser, shown and checked while the start-up waits for its answer.
        std::optional<QStringList> splash;
        Sweep()
        {
            // The settings are made in the constructor, ahead of the call of start() in windows().
            configure(QStringLiteral("page d'accueil"), QStringLiteral("non"));
            // The password is stored as a hash, while open() types the plain "Secret" into
            // frmPasse; the two must be changed together.
            configure(QStringLiteral("Mot de passe"), AdminPassword::hash(QStringLiteral("Secret")), QStringLiteral("Profils"));
            // The responder in place is captured while the lambda is built, before install()
            // replaces it. Every call is still passed on to it, so the new responder measures the
            // chooser but does not change any answer.
            DialogResponder::install([this, answer = DialogResponder::current()](const DialogCall &call) {
                if (call.kind == QLatin1String("Splash") && !splash)
                    for (QWidget *top : QApplication::topLevelWidgets())
                        if (top->objectName() == QLatin1String("Splash")) {
                            top->show();
                            if (!QTest::qWaitForWindowExposed(top))
                                continue;
                            // The result is stored once, and the `!splash` test above keeps later
                            // calls from measuring again. If the window is never exposed, `splash`
                            // stays unset and the Splash row fails instead of passing unmeasured.
                            // An empty list, by contrast, means measured with no finding.
                            splash = clipped(top);
                            top->hide();
                        }
                return answer(call);
            });
        }
        frmBrowser *w() const { return window(); }
        QAction *item(const QString &name) const { return w()->findChild<QAction *>(name); }
        // An entry of the main tool bar's favorites drop-down, by key.
        QAction *favorites(const QString &key) const
        {
            for (QAction *a : w()->findChild<QMenu *>(QStringLiteral("FavoritesMenu"))->actions())
                if (a->objectName() == key)
                    return a;
            return nullptr;
        }
        // Polls for up to 10 seconds, running the event loop meanwhile, until the window is both
        // registered and visible. On timeout the result is nullptr, which click() and type()
        // accept, so the calls can be chained without a test in between.
        QWidget *shown(const QString &name) const
        {
            QWidget *win = nullptr;
            const bool up = QTest::qWaitFor([&] {
                win = w()->windows().loaded(name);
                return win && win->isVisible();
            }, 10000);
            return up ? win : nullptr;
        }
        // True means that the button was found and the click sent; it does not tell whether the
        // click had an effect. Callers wait for the next window with shown() to learn that.
        static bool click(QWidget *in, const QString &button)
        {
            auto *b = in ? in->findChild<QAbstractButton *>(button) : nullptr;
            if (!b)
                return false;
            QTest::mouseClick(b, Qt::LeftButton);
            return true;
        }
        // Sends single key strokes rather than setting the text, so the box reacts as it does to a
        // user, for example with its textEdited signal.
        static bool type(QWidget *in, const QString &box, const QString &text)
        {
            auto *edit = in ? in->findChild<QLineEdit *>(box) : nullptr;
            if (!edit)
                return false;
            QTest::keyClicks(edit, text);
            return true;
        }
    };

    // Opens the window of row `how` through its command; nullptr when it did not show.
    static QWidget *open(Sweep &s, const QString &how)
    {
        frmBrowser *w = s.w();
        // The chooser has been measured during start(), so its row needs no command here and just
        // gets a visible window back.
        if (how == QLatin1String("main window") || how == QLatin1String("Splash"))
            return w;
        if (how == QLatin1String("main window, favorites pane")) {
            s.favorites(QStringLiteral("Consulter"))->trigger();
            return w;
        }
        if (how == QLatin1String("main window, text editor")) {
            s.item(QStringLiteral("mnuEdiTxt"))->trigger();
            return w;
        }
        if (how == QLatin1String("main window, HTML editor")) {
            s.item(QStringLiteral("mnuEditeur"))->trigger();
            // The editor command brings up frmMod, which is dismissed so that the main window is
            // what gets measured.
            Sweep::click(s.shown(QStringLiteral("frmMod")), QStringLiteral("cmdCancel"));
            return w;
        }
        if (how == QLatin1String("frmHistory")) {
            s.item(QStringLiteral("mnu_EditViewHistory"))->trigger();
            return s.shown(how);
        }
        if (how == QLatin1String("frmAbout")) {
            s.item(QStringLiteral("mnu_About"))->trigger();
            return s.shown(how);
        }
        if (how == QLatin1String("frmPasse")) {
            s.item(QStringLiteral("mnuOptions"))->trigger();
            return s.shown(how);
        }
        if (how == QLatin1String("FrmIni") || how == QLatin1String("frmUtil")) {
            s.item(QStringLiteral("mnuOptions"))->trigger();
            // Both windows lie behind the password: mnuOptions shows frmPasse, "Secret" and ComdOK
            // lead to FrmIni, and CmdAjouter there leads on to frmUtil. Each step waits for its
            // window before it uses it.
            QWidget *password = s.shown(QStringLiteral("frmPasse"));
            if (!Sweep::type(password, QStringLiteral("Text1"), QStringLiteral("Secret"))
                || !Sweep::click(password, QStringLiteral("ComdOK")))
                return nullptr;
            QWidget *editor = s.shown(QStringLiteral("FrmIni"));
            if (how == QLatin1String("FrmIni") || !editor)
                return editor;
            if (!Sweep::click(editor, QStringLiteral("CmdAjouter")))
                return nullptr;
            return s.shown(how);
        }
        if (how == QLatin1String("frmEnotes")) {
            s.item(QStringLiteral("mnu_Enotes"))->trigger();
            return s.shown(how);
        }
        if (how == QLatin1String("frmFavs")) {
            s.item(QStringLiteral("mnuBase1"))->trigger();
            return s.shown(how);
        }
        if (how == QLatin1String("frmListe") || how == QLatin1String("frmRub")) {
            s.item(QStringLiteral("mnuBase1"))->trigger();
            // The way leads from frmFavs through Command7 to frmListe, and from there through
            // CmdAjouter to frmRub.
            if (!Sweep::click(s.shown(QStringLiteral("frmFavs")), QStringLiteral("Command7")))
                return nullptr;
            QWidget *list = s.shown(QStringLiteral("frmListe"));
            if (how == QLatin1String("frmListe") || !Sweep::click(list, QStringLiteral("CmdAjouter")))
                return list;
            QWidget *dialog = s.shown(how);
            // The path label shows once a name is typed.
            Sweep::type(dialog, QStringLiteral("Text1"), QStringLiteral("Histoire"));
            return dialog;
        }
        if (how == QLatin1String("frmUrl")) {
            s.favorites(QStringLiteral("Ajouter"))->trigger();
            return s.shown(how);
        }
        if (how == QLatin1String("FavoritesOrganizer")) {
            // Not a window of the registry: a dialog of the window that opened it.
            s.favorites(QStringLiteral("Organiser"))->trigger();
            QWidget *dialog = nullptr;
            const bool up = QTest::qWaitFor([&] {
                dialog = w->findChild<QWidget *>(how);
                return dialog && dialog->isVisible();
            }, 10000);
            return up ? dialog : nullptr;
        }
        if (how == QLatin1String("frmFavoris")) {
            s.favorites(QStringLiteral("Importer"))->trigger();
            return s.shown(how);
        }
        if (how == QLatin1String("frmMod")) {
            s.item(QStringLiteral("mnuEditeur"))->trigger();
            return s.shown(how);
        }
        if (how == QLatin1String("frmFind")) {
            s.item(QStringLiteral("mnuEdiTxt"))->trigger();
            s.item(QStringLiteral("EditSub(8)"))->trigger();
            return s.shown(how);
        }
        if (how == QLatin1String("InsertTableDlg")) {
            s.item(QStringLiteral("mnuEditeur"))->trigger();
            Sweep::click(s.shown(QStringLiteral("frmMod")), QStringLiteral("cmdCancel"));
            QToolBar *bar = w->Toolbar1();
            // An action has no place on the screen, so the mouse click goes to the widget that the
            // tool bar made for it.
            QTest::mouseClick(bar->widgetForAction(bar->findChild<QAction *>(QStringLiteral("Tableau"))), Qt::LeftButton);
            return s.shown(how);
        }
        // A row name without a branch above ends here and makes windows() fail with that name, so
        // a new row in windows_data() needs a branch of its own.
        return nullptr;
    }

private slots:
    void windows_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("data");
        // The address bar, the editors' lists of the machine's fonts, the tab
        // strip (page titles) show data; the list of rubrics is the profile's.
        const QStringList mainData{u"cboAddress"_qs, u"FontCombo"_qs, u"Combo1"_qs, u"TabStrip1"_qs};
        for (const char *how : {"main window", "main window, favorites pane", "main window, text editor",
                                "main window, HTML editor"})
            QTest::newRow(how) << QString::fromLatin1(how) << mainData;
        QTest::newRow("Splash") << u"Splash"_qs << QStringList();
        for (const char *how : {"frmHistory", "frmAbout", "frmPasse", "FrmIni", "frmUtil", "frmEnotes", "frmListe",
                                "frmRub", "frmUrl", "FavoritesOrganizer", "frmFavoris", "frmMod", "frmFind",
                                "InsertTableDlg"})
            QTest::newRow(how) << QString::fromLatin1(how) << QStringList();
        // Here Combo1 is the list of rubrics and is left out by name; the other controls of the
        // window are still checked.
        QTest::newRow("frmFavs") << u"frmFavs"_qs << QStringList{u"Combo1"_qs};
    }
    void windows()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, data);
        // Each row has its own program, which ends with this object, so no window or setting made
        // by one row is carried into the next.
        Sweep s;
        QVERIFY(s.start());
        QVERIFY(s.waitForFirstPage());
        QWidget *win = open(s, how);
        QVERIFY2(win, qPrintable(how));
        QTRY_VERIFY(win->isVisible());
        QCoreApplication::processEvents();
        if (how == QLatin1String("Splash"))
            QVERIFY2(s.splash, "the profile chooser was not shown");
        // The optional may be read because the check above has left the function if it was empty.
        const QStringList found = how == QLatin1String("Splash") ? *s.splash : clipped(win, data);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        // Reached when all captions fit, since a failed QVERIFY2 returns from the function; a row
        // with findings leaves no pictures.
        takeShots(s, win, how);
    }

private:
    // Whether the widget shows more than one colour on the screen.
    static bool painted(QWidget *view)
    {
        const QRect place(view->mapToGlobal(QPoint(0, 0)), view->size());
        const QImage image = view->screen()->grabWindow(0, place.x(), place.y(), place.width(), place.height()).toImage();
        // Every fourth pixel in both directions is compared with the top left one, which is 200 x
        // 150 samples for a view of 800 x 600. The first difference ends the search; an empty
        // image counts as not painted.
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4)
                if (image.pixel(x, y) != image.pixel(0, 0))
                    return true;
        return false;
    }

    // For a look at the windows: QORV_SCREENSHOTS names a folder (Xvfb runs
    // only, on a screen of 1280 x 1024 at least). The main window is laid out
    // at 1280 x 1024 and at 800 x 600, the window of the row over it, in its
    // middle as on a screen of that size; each picture is the screen under the
    // main window, one for each tab of a window with tabs.
    static void takeShots(Sweep &s, QWidget *win, const QString &how)
    {
        static const QHash<QString, QString> names{
            {u"main window, favorites pane"_qs, u"main-favorites-pane"_qs},
            {u"main window, text editor"_qs, u"main-text-editor-first"_qs},
            {u"main window, HTML editor"_qs, u"main-html-editor"_qs},
            {u"frmEnotes"_qs, u"notes-window"_qs},
            {u"frmUrl"_qs, u"add-favorite"_qs},
            {u"frmFavoris"_qs, u"bookmarks"_qs},
            {u"frmFind"_qs, u"find"_qs},
            {u"frmMod"_qs, u"template-chooser"_qs}};
        // Without the variable, or for a row that has no entry in `names`, nothing is resized or
        // saved.
        const QString folder = qEnvironmentVariable("QORV_SCREENSHOTS");
        if (folder.isEmpty() || !names.contains(how))
            return;
        frmBrowser *w = s.w();
        auto *tabs = win == w ? nullptr : win->findChild<QTabWidget *>();
        for (const QSize &size : {QSize(1280, 1024), QSize(800, 600)}) {
            w->setGeometry(QRect(QPoint(0, 0), size));
            // A window manager may apply the new size later, so the size is awaited before
            // anything is placed by it.
            QTRY_COMPARE(w->size(), size);
            if (win != w) {
                // The two centres are brought together: a main window of 800x600 at the origin has
                // its centre at (399, 299), a dialog of 400x300 at (199, 149), so the dialog moves
                // to (200, 150).
                win->move(w->geometry().center() - win->rect().center());
                win->raise();
            }
            QVERIFY(QTest::qWaitForWindowExposed(win));
            for (WebBrowser *page : w->findChildren<WebBrowser *>())
                QTRY_VERIFY(!page->Busy());
            // A window without tabs goes through the loop once, with no tab number in the file
            // name.
            for (int tab = 0; tab < (tabs ? tabs->count() : 1); ++tab) {
                if (tabs)
                    tabs->setCurrentIndex(tab);
                // A preview of the window shows its document.
                for (WebBrowser *preview : win->findChildren<WebBrowser *>())
                    if (win != w && preview->isVisible() && !QTest::qWaitFor([&] { return painted(preview); }, 10000))
                        qWarning("%s: the preview stays blank", qPrintable(preview->objectName()));
                QCoreApplication::processEvents();
                const QRect area = w->frameGeometry();
                // The screen is grabbed rather than the widget, because a picture of the main
                // window alone would not contain the separate window lying over it.
                const QPixmap shot = w->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
                // Tab numbers in file names start at 1: the second tab of a window named "find"
                // would give "find-tab2-800x600.png".
                const QString name = names.value(how) + (tabs ? QStringLiteral("-tab%1").arg(tab + 1) : QString());
                QVERIFY(shot.save(QDir(folder).filePath(
                    QStringLiteral("%1-%2x%3.png").arg(name).arg(size.width()).arg(size.height()))));
            }
            if (tabs)
                tabs->setCurrentIndex(0);
        }
    }
};

QORV_TEST_MAIN(TestCaptions)
#include "tst_captions.moc"
