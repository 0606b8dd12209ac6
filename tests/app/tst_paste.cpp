// Every kind of clipboard pasted into every text box of the running program.
// Each window that has a text box is opened through its own command (the menu
// item, the tool bar key or the button that leads to it); the clipboard is
// emptied, given data without any format (what an emptied clipboard holds under
// X11), an image, rich text only or plain text; then Ctrl+V, or Shift+Insert,
// is pressed in each box that the window shows, one after the other. The
// program lives on, and each box holds its text followed by the clipboard's
// plain text, the text editor also taking the rich text's.
//
// One program runs for the whole table; a window opened for a row stays open
// for the next ones.
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/frmBrowser.h"
#include "editors/EditorDock.h"
#include "settings/FrmIni.h"
#include "settings/frmPasse.h"

#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

#include <functional>

namespace {

enum class Kind { Emptied, NoFormat, Image, RichText, PlainText };

const char *kindLabel(Kind kind)
{
    switch (kind) {
    case Kind::Emptied: return "emptied";
    case Kind::NoFormat: return "data without a format";
    case Kind::Image: return "an image only";
    case Kind::RichText: return "rich text only";
    case Kind::PlainText: return "plain text";
    }
    return "";
}

const QString kBefore = QStringLiteral("avant ");
const QString kPlain = QStringLiteral("coll\u00e9 ici");
const QString kRich = QStringLiteral("<b>gras</b> et <i>pench\u00e9</i>");
const QString kRichText = QStringLiteral("gras et pench\u00e9");
const QString kPassword = QStringLiteral("Prof2026!");

void fillClipboard(Kind kind)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    auto *data = new QMimeData;
    switch (kind) {
    case Kind::Emptied:
        delete data;
        return;
    case Kind::NoFormat:
        break;
    case Kind::Image: {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::red);
        data->setImageData(image);
        break;
    }
    case Kind::RichText:
        data->setHtml(kRich);
        break;
    case Kind::PlainText:
        data->setText(kPlain);
        break;
    }
    clipboard->setMimeData(data);
}

// A box's name: its own, or its list's for the text field of an editable list.
QString boxName(const QWidget *box)
{
    if (auto *list = qobject_cast<QComboBox *>(box->parentWidget()); list && list->lineEdit() == box)
        return list->objectName();
    return box->objectName();
}

QString textOf(const QWidget *box)
{
    if (auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(box))
        return plain->toPlainText();
    return static_cast<const QTextEdit *>(box)->toPlainText();
}

// Puts `text` in the box with the caret at its end.
void setText(QWidget *box, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        line->setText(text);
        line->end(false);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) {
        plain->setPlainText(text);
        plain->moveCursor(QTextCursor::End);
    } else if (auto *rich = qobject_cast<QTextEdit *>(box)) {
        rich->setPlainText(text);
        rich->moveCursor(QTextCursor::End);
    }
}

// The widget a click into the box lands on.
QWidget *clickTarget(QWidget *box)
{
    if (auto *area = qobject_cast<QAbstractScrollArea *>(box))
        return area->viewport();
    return box;
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class TstPaste : public QObject {
    Q_OBJECT

    std::unique_ptr<RunningApp> m_run;

    frmBrowser *w() const { return m_run->window(); }
    QWidget *loaded(const char *name) const { return w()->windows().loaded(QLatin1String(name)); }
    static QWidget *shown(QWidget *window) { return window && window->isVisible() ? window : nullptr; }
    QPushButton *button(QWidget *window, const char *name) const
    {
        return window ? window->findChild<QPushButton *>(QLatin1String(name)) : nullptr;
    }

    // A window that has text boxes, opened as the user opens it, and the boxes it must show.
    struct Place {
        const char *label;
        std::function<QWidget *()> open;
        QStringList boxes;
    };

    QWidget *command(const char *key, const char *window)
    {
        if (!shown(loaded(window)))
            w()->runCommand(QLatin1String(key));
        return shown(loaded(window));
    }

    QWidget *textEditor()
    {
        EditorDock *dock = m_run->parts().editors;
        if (!dock || !dock->Rtf() || !dock->Rtf()->isVisible())
            w()->runCommand(QStringLiteral("mnuEdiTxt"));
        return dock && dock->Rtf() && dock->Rtf()->isVisible() ? w() : nullptr;
    }

    QWidget *rubricDialog()
    {
        if (QWidget *dialog = shown(loaded("frmRub")))
            return dialog;
        QWidget *sites = command("mnuBase1", "frmFavs");
        if (!sites)
            return nullptr;
        QTest::mouseClick(button(sites, "Command7"), Qt::LeftButton);
        QPushButton *add = button(shown(loaded("frmListe")), "CmdAjouter");
        if (!add)
            return nullptr;
        QTest::mouseClick(add, Qt::LeftButton);
        return shown(loaded("frmRub"));
    }

    QWidget *passwordWindow()
    {
        if (!shown(loaded("frmPasse")))
            w()->runCommand(QStringLiteral("mnuOptions"));
        return shown(loaded("frmPasse"));
    }

    // The settings editor's user window: the administrator password chosen (or
    // given), then "Ajouter un utilisateur".
    QWidget *userWindow()
    {
        if (QWidget *users = shown(loaded("frmUtil")))
            return users;
        if (!shown(loaded("FrmIni"))) {
            frmPasse *pass = qobject_cast<frmPasse *>(passwordWindow());
            if (!pass)
                return nullptr;
            for (QLineEdit *box : {pass->Text1, pass->Text2})
                if (box) {
                    box->setText(QString());
                    QTest::keyClicks(box, kPassword);
                }
            QTest::mouseClick(pass->ComdOK, Qt::LeftButton);
            if (!QTest::qWaitFor([this] { return shown(loaded("FrmIni")); }, 5000))
                return nullptr;
        }
        QTest::mouseClick(button(loaded("FrmIni"), "CmdAjouter"), Qt::LeftButton);
        return shown(loaded("frmUtil"));
    }

    // "Tableau" › "Insérer un tableau" in the HTML editor, once its first document is ready.
    QWidget *tableDialog()
    {
        if (QWidget *dialog = shown(loaded("InsertTableDlg")))
            return dialog;
        EditorDock *dock = m_run->parts().editors;
        if (!dock)
            return nullptr;
        w()->runCommand(QStringLiteral("mnuEditeur"));
        if (!QTest::qWaitFor([dock] { return dock->BlockFormatsLoaded == -1; }, 30000))
            return nullptr;
        w()->runCommand(QStringLiteral("TableSub(0)"));
        return shown(loaded("InsertTableDlg"));
    }

    QList<Place> places()
    {
        return {
            {"find in the page", [this] { w()->runCommand(QStringLiteral("mnu_EditFind")); return w(); },
             {QStringLiteral("cboAddress"), QStringLiteral("FindText")}},
            {"history", [this] { return command("mnu_EditViewHistory", "frmHistory"); }, {QStringLiteral("tbHist")}},
            {"notes", [this] { return command("mnu_Enotes", "frmEnotes"); },
             {QStringLiteral("txtField(0)"), QStringLiteral("txtField(1)"), QStringLiteral("txtField(2)"),
              QStringLiteral("txtField(3)"), QStringLiteral("txtField(4)")}},
            {"site list", [this] { return command("mnuBase1", "frmFavs"); },
             {QStringLiteral("txtField(0)"), QStringLiteral("txtField(1)"), QStringLiteral("txtField(2)"),
              QStringLiteral("txtField(3)"), QStringLiteral("Text1")}},
            {"new rubric", [this] { return rubricDialog(); }, {QStringLiteral("Text1")}},
            {"add favorite", [this] { return command("Ajouter", "frmUrl"); },
             {QStringLiteral("txtFav"), QStringLiteral("txtFolder")}},
            {"text editor", [this] { return textEditor(); },
             {QStringLiteral("cboAddress"), QStringLiteral("Rtf")}},
            {"find in the text", [this] { return textEditor() ? command("EditSub(8)", "frmFind") : nullptr; },
             {QStringLiteral("Text1")}},
            {"administrator password", [this] { return passwordWindow(); },
             {QStringLiteral("Text1"), QStringLiteral("Text2")}},
            {"users", [this] { return userWindow(); }, {QStringLiteral("Text1")}},
            {"insert table", [this] { return tableDialog(); },
             {QStringLiteral("Rows"), QStringLiteral("Cols"), QStringLiteral("TableAttrs")}},
        };
    }

    // The text boxes that `window` shows and that take typing.
    static QList<QWidget *> boxesOf(QWidget *window)
    {
        QList<QWidget *> out;
        for (QWidget *box : window->findChildren<QWidget *>()) {
            const bool writable = (qobject_cast<QLineEdit *>(box) && !static_cast<QLineEdit *>(box)->isReadOnly())
                || (qobject_cast<QPlainTextEdit *>(box) && !static_cast<QPlainTextEdit *>(box)->isReadOnly())
                || (qobject_cast<QTextEdit *>(box) && !static_cast<QTextEdit *>(box)->isReadOnly());
            if (writable && box->window() == window && box->isVisible() && box->isEnabled())
                out << box;
        }
        return out;
    }

    // What a box holds after the paste of `kind` into "avant ".
    static QString expected(const QWidget *box, Kind kind)
    {
        if (kind == Kind::PlainText)
            return kBefore + kPlain;
        if (kind == Kind::RichText && qobject_cast<const QTextEdit *>(box)
            && static_cast<const QTextEdit *>(box)->acceptRichText())
            return kBefore + kRichText;
        return kBefore;
    }

private slots:
    void initTestCase()
    {
        m_run = std::make_unique<RunningApp>();
        QVERIFY(m_run->configure(QStringLiteral("page d'accueil"), QStringLiteral("non")));
        QVERIFY(m_run->start());
        QVERIFY(m_run->waitForFirstPage());
    }

    void cleanupTestCase()
    {
        m_run.reset();
        QGuiApplication::clipboard()->clear();
    }

    void paste_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const QList<Place> all = places();
        for (int p = 0; p < all.size(); ++p)
            for (const Kind kind : {Kind::Emptied, Kind::NoFormat, Kind::Image, Kind::RichText, Kind::PlainText}) {
                QTest::addRow("%s, %s, Ctrl+V", all[p].label, kindLabel(kind))
                    << p << kind << int(Qt::Key_V) << int(Qt::ControlModifier);
                QTest::addRow("%s, %s, Shift+Insert", all[p].label, kindLabel(kind))
                    << p << kind << int(Qt::Key_Insert) << int(Qt::ShiftModifier);
            }
    }

    void paste()
    {
        QFETCH(int, place);
        QFETCH(Kind, kind);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        const Place where = places().at(place);
        QPointer<QWidget> window = where.open();
        QVERIFY2(window, "the window does not open");
        const QList<QWidget *> boxes = boxesOf(window);
        QStringList names;
        for (const QWidget *box : boxes)
            names << boxName(box);
        for (const QString &name : where.boxes)
            QVERIFY2(names.contains(name), qPrintable(name + QStringLiteral(" is not among ") + names.join(QLatin1Char(','))));

        for (QWidget *box : boxes) {
            const QString name = boxName(box);
            QPointer<QWidget> alive(box);
            window->raise();
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            QTest::mouseClick(clickTarget(box), Qt::LeftButton, {}, QPoint(4, 4));
            QTRY_VERIFY2(box->hasFocus(), qPrintable(name));
            setText(box, kBefore);
            fillClipboard(kind);
            QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QVERIFY2(alive && window, qPrintable(name));
            QCOMPARE(textOf(box), expected(box, kind));
        }
    }
};

QORV_TEST_MAIN(TstPaste)
#include "tst_paste.moc"
