// Tests of a pupil's use of the HTML editor: typing, bold, a link, a table, the bar at the caret.
#include "EditorsApp.h"
#include "TestMain.h"

#include "editors/InsertTableDlg.h"
#include "editors/frmMod.h"
#include "platform/MsgBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

// A pupil's use of the HTML editor in the running program: open it, type a
// heading and a paragraph, make a word bold and two words a link, insert a
// 3 x 2 table, then read the document back. The tool bar follows the caret.
class TstHtmlEditorUse : public QObject {
    Q_OBJECT

    EditorsApp *t = nullptr;

    QWidget *page() const { return t->edit->focusProxy() ? t->edit->focusProxy() : t->edit; }
    // A value read in the editor's own world.
    QString js(const QString &expression)
    {
        QString value;
        bool done = false;
        t->edit->page()->runJavaScript(expression, QWebEngineScript::ApplicationWorld, [&](const QVariant &v) {
            value = v.toString();
            done = true;
        });
        QDeadlineTimer deadline(10000);
        while (!done && !deadline.hasExpired())
            QTest::qWait(10);
        return value;
    }
    QString selected() { return js(QStringLiteral("String(document.getSelection())")); }
    QString beforeCaret()
    {
        return js(QStringLiteral("(function(){var s=document.getSelection(),r=document.createRange();"
                                 "var n=s.focusNode,e=n.nodeType===1?n:n.parentElement;"
                                 "r.setStart(e.closest('p,h1,td,div')||document.body,0);"
                                 "r.setEnd(s.focusNode,s.focusOffset);return String(r);})()"));
    }
    // Presses keys in the editor; the caller waits for what they do.
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(page(), k, m);
    }
    // Types the text and waits until the document holds it.
    void type(const QString &text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(page(), c.toLatin1());
            else   // a key of its own, as on a French keyboard
                QTest::sendKeyEvent(QTest::Click, page(), Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        }
        QTRY_VERIFY_WITH_TIMEOUT(beforeCaret().endsWith(text), 10000);
        settle();
    }
    // The editor answers every event in order: once a fresh report arrives, every key before it is done.
    void settle()
    {
        QSignalSpy changed(t->edit, &HtmlEditing::DisplayChanged);
        t->edit->page()->runJavaScript(QStringLiteral("qorvEdit.refresh('test')"), QWebEngineScript::ApplicationWorld);
        QVERIFY(changed.wait(10000));
    }
    void click(const QString &key)
    {
        QWidget *button = t->w->Toolbar1()->widgetForAction(t->bar->button(key));
        QVERIFY(button && button->isVisible() && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    bool pressed(const QString &key) const { return t->bar->button(key)->isChecked(); }
    // What the pupil can use on the editor tool bar: its enabled buttons and lists.
    QStringList usable() const
    {
        QStringList keys;
        for (const QString &key : EditorToolBar::keys())
            if (t->bar->button(key)->isEnabled())
                keys << key;
        if (t->bar->FontCombo->isEnabled())
            keys << QStringLiteral("FontCombo");
        if (t->bar->FontSizeCombo->isEnabled())
            keys << QStringLiteral("FontSizeCombo");
        return keys;
    }
    // Editeurs > Ouvrir un éditeur > Editeur Html, "&Annuler" in the template
    // chooser, a click in the empty page, then the text typed there.
    void startWriting(const QString &text)
    {
        t->menus->mnuEditeur->trigger();
        auto *chooser = t->w->windows().loaded<frmMod>(QStringLiteral("frmMod"));
        QVERIFY(chooser);
        QTest::mouseClick(chooser->cmdCancel, Qt::LeftButton);
        QTRY_VERIFY(!t->w->windows().loaded(QStringLiteral("frmMod")));
        QTRY_VERIFY_WITH_TIMEOUT(t->edit->isReady(), 30000);
        t->w->activateWindow();   // as the desktop does when the chooser goes
        QVERIFY(QTest::qWaitForWindowActive(t->w));
        QTest::mouseClick(page(), Qt::LeftButton, {}, QPoint(40, 20));
        QTRY_VERIFY(page()->hasFocus());
        settle();
        type(text);
    }

private slots:
    void init()
    {
        t = new EditorsApp;
        QVERIFY(t->start());
        t->w->resize(1280, 900);
        QVERIFY(QTest::qWaitForWindowExposed(t->w));
        t->w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(t->w));
    }
    void cleanup()
    {
        delete t;
        t = nullptr;
    }

    void writeAPage()
    {
        frmBrowser *w = t->w;
        // Editeurs > Ouvrir un éditeur > Editeur Html.
        t->menus->mnuEditeur->trigger();
        QVERIFY(t->edit->isVisible());
        QVERIFY(w->Toolbar1()->isVisible());
        QCOMPARE(w->StatusBar()->panelText(2), QStringLiteral("Editeur Html actif"));
        QVERIFY(t->edit->isReady());

        QTest::mouseClick(page(), Qt::LeftButton, {}, QPoint(40, 20));
        QTRY_VERIFY(page()->hasFocus());
        settle();
        QVERIFY(!pressed(QStringLiteral("Bold")));

        // A heading: "Format" > "Titre 1", then its text.
        emit t->menus->Format->aboutToShow();
        QCOMPARE(t->menus->FormatSub[3]->text(), QStringLiteral("Titre 1"));
        t->menus->FormatSub[3]->trigger();
        type(QStringLiteral("Mon expos\u00e9"));
        emit t->menus->Format->aboutToShow();
        QVERIFY(t->menus->FormatSub[3]->isChecked());
        key(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(js(QStringLiteral("(function(){var n=document.getSelection().focusNode;"
                                                     "return (n.nodeType===1?n:n.parentElement).closest('h1')?'h1':'';})()")).isEmpty(), 10000);
        settle();
        t->menus->FormatSub[0]->trigger();   // "Normal"
        type(QStringLiteral("Le texte important est ici, voir le site."));

        // "le site" becomes a link: selected with the keyboard, then "Lien" with its address.
        t->app.answer = [](const DialogCall &call) -> QVariant {
            if (call.kind == QLatin1String("InputBox"))
                return QStringLiteral("http://127.0.0.1/site");
            return int(vbOK);
        };
        key(Qt::Key_Left);
        key(Qt::Key_Left, Qt::ShiftModifier, 7);
        QTRY_COMPARE_WITH_TIMEOUT(selected(), QStringLiteral("le site"), 10000);
        settle();
        QVERIFY(t->bar->button(QStringLiteral("Couper"))->isEnabled());   // something is selected
        click(QStringLiteral("Lien"));
        settle();

        // "important" in bold: the button then shows pressed there, and not elsewhere.
        QTRY_VERIFY_WITH_TIMEOUT(t->body().contains(QLatin1String("<a href=")), 10000);
        key(Qt::Key_Home);
        key(Qt::Key_Right, Qt::NoModifier, 9);
        QTRY_COMPARE_WITH_TIMEOUT(beforeCaret(), QStringLiteral("Le texte "), 10000);
        settle();
        QVERIFY(!t->bar->button(QStringLiteral("Couper"))->isEnabled());   // nothing is selected
        key(Qt::Key_Right, Qt::ShiftModifier, 9);
        QTRY_COMPARE_WITH_TIMEOUT(selected(), QStringLiteral("important"), 10000);
        settle();
        QVERIFY(!pressed(QStringLiteral("Bold")));
        click(QStringLiteral("Bold"));
        QTRY_VERIFY_WITH_TIMEOUT(pressed(QStringLiteral("Bold")), 10000);
        key(Qt::Key_End);
        QTRY_VERIFY_WITH_TIMEOUT(selected().isEmpty() && beforeCaret().endsWith(QLatin1String("site.")), 10000);
        settle();
        QVERIFY(!pressed(QStringLiteral("Bold")));
        key(Qt::Key_Home);
        key(Qt::Key_Right, Qt::NoModifier, 12);
        QTRY_COMPARE_WITH_TIMEOUT(beforeCaret(), QStringLiteral("Le texte imp"), 10000);
        settle();
        QVERIFY(pressed(QStringLiteral("Bold")));
        QCOMPARE(w->Combo3()->currentText(), QStringLiteral("en 1/2 page"));

        // A 3 x 2 table after the paragraph.
        key(Qt::Key_End);
        key(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(beforeCaret().isEmpty(), 10000);
        settle();
        emit t->menus->Table->aboutToShow();
        QVERIFY(!t->menus->TableSub[2]->isEnabled());   // no table under the caret yet
        click(QStringLiteral("Tableau"));
        auto *dlg = qobject_cast<InsertTableDlg *>(w->windows().loaded(QStringLiteral("InsertTableDlg")));
        QVERIFY(dlg && dlg->isVisible());
        dlg->Rows->selectAll();
        QTest::keyClicks(dlg->Rows, QStringLiteral("3"));
        dlg->Cols->selectAll();
        QTest::keyClicks(dlg->Cols, QStringLiteral("2"));
        QSignalSpy changed(t->edit, &HtmlEditing::DisplayChanged);
        QTest::mouseClick(dlg->OkCmd, Qt::LeftButton);
        QVERIFY(changed.wait(10000));
        QTRY_VERIFY(!w->windows().loaded(QStringLiteral("InsertTableDlg")));
        settle();
        // The caret is in the first cell: the table items are enabled.
        emit t->menus->Table->aboutToShow();
        QVERIFY(t->menus->TableSub[2]->isEnabled());
        QVERIFY(t->menus->TableSub[7]->isEnabled());
        type(QStringLiteral("A1"));

        // A right click in the table: the editor's own menu, with the table's items.
        const QStringList at = js(QStringLiteral("(function(){var b=document.querySelector('td').getBoundingClientRect();"
                                                 "return Math.round(b.left+b.width/2)+','+Math.round(b.top+b.height/2);})()"))
                                   .split(QLatin1Char(','));
        QSignalSpy asked(t->edit, &HtmlEditing::ShowContextMenu);
        QTest::mouseClick(page(), Qt::RightButton, {}, QPoint(at.value(0).toInt(), at.value(1).toInt()));
        QVERIFY(asked.wait(10000));
        QStringList items;
        for (QAction *a : t->edit->contextMenu()->actions())
            items << (a->isSeparator() ? QString() : a->text());
        QCOMPARE(items.size(), 18);
        QCOMPARE(items.at(12), QStringLiteral("Ins\u00e9rer une ligne"));
        t->edit->contextMenu()->close();

        const QString html = t->body();
        auto has = [&html](const QString &pattern) {
            return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption).match(html).hasMatch();
        };
        QVERIFY2(has(QStringLiteral("<h1>Mon expos\u00e9</h1>")), qPrintable(html));
        QVERIFY2(has(QStringLiteral("<p>Le texte <b>important</b> est ici, voir <a href=\"http://127.0.0.1/site\">le site</a>\\.</p>")),
                 qPrintable(html));
        QVERIFY2(has(QStringLiteral("<table[^>]*><tbody><tr><td[^>]*>A1(<br>)?</td><td[^>]*><br></td></tr>"
                                    "(<tr>(<td[^>]*><br></td>){2}</tr>){2}</tbody></table>")),
                 qPrintable(html));
        QVERIFY(t->edit->IsDirty());

        // What it looks like (a picture for the record, under a real display).
        const QString picture = QCoreApplication::applicationDirPath() + QStringLiteral("/html-editor.png");
        QFile::remove(picture);
        QVERIFY(w->grab().save(picture));
    }

    // "Insérer" > "Bouton" with the caret between two words: the button goes
    // in there, and the blank before the caret stays.
    void buttonAtTheCaret()
    {
        startWriting(QStringLiteral("un mot"));
        if (QTest::currentTestFailed())
            return;
        key(Qt::Key_Left, Qt::NoModifier, 3);
        QTRY_COMPARE_WITH_TIMEOUT(beforeCaret(), QStringLiteral("un "), 10000);
        settle();
        QSignalSpy changed(t->edit, &HtmlEditing::DisplayChanged);
        t->menus->InsertButton->trigger();
        QVERIFY(changed.wait(10000));
        QString html = t->body();
        QVERIFY2(QRegularExpression(QStringLiteral("<p>un(&nbsp;| )<button title=\"Button\">Bouton</button>mot</p>"))
                     .match(html)
                     .hasMatch(),
                 qPrintable(html));
        // The caret is after the button: what is typed next follows it.
        type(QStringLiteral("X"));
        html = t->body();
        QVERIFY2(QRegularExpression(QStringLiteral("<p>un(&nbsp;| )<button title=\"Button\">Bouton</button>Xmot</p>"))
                     .match(html)
                     .hasMatch(),
                 qPrintable(html));
    }

    // "Rechercher": the text found is selected, so that "Gras" makes it bold at
    // once, and the bar stays as usable as the selection allows.
    void findSelectsTheMatch()
    {
        startWriting(QStringLiteral("Le chat et le chien."));
        if (QTest::currentTestFailed())
            return;
        key(Qt::Key_Home);
        QTRY_VERIFY_WITH_TIMEOUT(beforeCaret().isEmpty(), 10000);
        settle();
        QStringList asked;
        t->app.answer = [&asked](const DialogCall &call) -> QVariant {
            asked << call.kind;
            return call.kind == QLatin1String("InputBox") ? QVariant(QStringLiteral("chien")) : QVariant(int(vbOK));
        };
        t->menus->EditSub[8]->trigger();
        QCOMPARE(asked, QStringList{QStringLiteral("InputBox")});
        QTRY_COMPARE_WITH_TIMEOUT(selected(), QStringLiteral("chien"), 10000);
        settle();
        const QStringList live = usable();
        for (const char *key : {"Couper", "Copier", "Bold", "Italic", "Color", "FontCombo", "FontSizeCombo"})
            QVERIFY2(live.contains(QLatin1String(key)), key);
        click(QStringLiteral("Bold"));
        QTRY_VERIFY_WITH_TIMEOUT(t->body().contains(QLatin1String("le <b>chien</b>.")), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(pressed(QStringLiteral("Bold")), 10000);
    }

    // "Enregistrer" and "Ouvrir" grey the bar while their dialog is up; after
    // it, whatever came of it, the bar is as usable as before at the caret.
    void barAfterTheFileDialog_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("answer");   // the file chosen, under the program's folder; "" cancels
        QTest::addColumn<QString>("message");  // the start of the error shown, if any
        QTest::newRow("save cancelled") << "Enregistrer" << "" << "";
        QTest::newRow("save failed") << "Enregistrer" << "absent/page.htm"
                                     << "Erreur lors de l'enregistrement du document";
        QTest::newRow("open cancelled") << "Ouvrir" << "" << "";
        QTest::newRow("open failed") << "Ouvrir" << "Html/absent.htm" << "Erreur de chargement du document.";
    }
    void barAfterTheFileDialog()
    {
        QFETCH(QString, button);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        startWriting(QStringLiteral("un mot"));
        if (QTest::currentTestFailed())
            return;
        const QStringList before = usable();
        for (const char *key : {"Bold", "Nouveau", "Ouvrir", "Enregistrer", "FontCombo", "FontSizeCombo"})
            QVERIFY2(before.contains(QLatin1String(key)), key);
        const QString chosen = answer.isEmpty() ? QString() : t->app.fixture.path(answer);
        QStringList errors;
        t->app.answer = [&](const DialogCall &call) -> QVariant {
            if (call.kind == QLatin1String("FileSave") || call.kind == QLatin1String("FileOpen"))
                return chosen.isEmpty() ? QVariant() : QVariant(chosen);
            if (call.kind == QLatin1String("MsgBox") && (call.style & 0x0F) == vbYesNo)
                return int(vbNo);   // the changes are not kept
            if (call.kind == QLatin1String("MsgBox"))
                errors << call.text;
            return int(vbOK);
        };
        click(button);
        QTRY_COMPARE_WITH_TIMEOUT(usable(), before, 10000);
        QCOMPARE(errors.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QVERIFY2(errors.first().startsWith(message), qPrintable(errors.first()));
    }
};

QORV_TEST_MAIN(TstHtmlEditorUse)
#include "tst_htmleditoruse.moc"
