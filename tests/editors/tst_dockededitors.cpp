// Tests of opening, closing and sizing the docked editors, and the menus and tool bar following them.
#include "EditorsApp.h"
#include "TestMain.h"

#include <QFontDatabase>
#include <QTextEdit>

// Opening, closing and sizing the docked editors in the running program, and
// how the menus and the tool bar follow the open editor.
class TstDockedEditors : public QObject {
    Q_OBJECT

    EditorsApp *t = nullptr;

    // The things UpdateEditorMenus sets, in one order: '1' set on, '0' set off, '-' left as it was.
    static constexpr int Things = 13;
    QList<bool> read() const
    {
        return {t->bar->button(QStringLiteral("Tableau"))->isVisible() && t->bar->button(QStringLiteral("Image"))->isVisible()
                    && t->bar->button(QStringLiteral("Lien"))->isVisible(),
                t->bar->button(QStringLiteral("Bold"))->isEnabled() && t->bar->button(QStringLiteral("Ouvrir"))->isEnabled(),
                t->menus->FileNew->isEnabled() && t->menus->FileSaveAs->isEnabled(),
                t->menus->EditSub[0]->isEnabled() && t->menus->EditSub[6]->isEnabled(),
                t->menus->EditSub[8]->isEnabled(),
                t->menus->ViewSub[0]->isEnabled(),
                t->menus->mnuInserer->menuAction()->isEnabled() && t->menus->Table->menuAction()->isEnabled(),
                t->bar->isShown(t->bar->FontCombo) && t->bar->isShown(t->bar->FontSizeCombo),
                t->bar->isShown(t->bar->Combo1) && t->bar->isShown(t->bar->Combo2),
                t->bar->isShown(t->bar->Combo3),
                t->menus->FormatSub[0]->isChecked(),
                t->menus->FormatSub[1]->isChecked(),
                t->bar->button(QStringLiteral("Print"))->isEnabled()};
    }
    void put(bool on)
    {
        for (const char *key : {"Tableau", "Image", "Lien"})
            t->bar->button(QLatin1String(key))->setVisible(on);
        for (const QString &key : EditorToolBar::keys())
            t->bar->button(key)->setEnabled(on);
        for (QAction *a : {t->menus->FileNew, t->menus->FileOpen, t->menus->FileSave, t->menus->FileSaveAs})
            a->setEnabled(on);
        for (QAction *a : std::as_const(t->menus->EditSub))
            a->setEnabled(on);
        for (QAction *a : std::as_const(t->menus->ViewSub))
            a->setEnabled(on);
        for (QMenu *m : {t->menus->mnuInserer, t->menus->Format, t->menus->Table})
            m->menuAction()->setEnabled(on);
        for (QObject *c : {(QObject *)t->bar->FontCombo, (QObject *)t->bar->FontSizeCombo, (QObject *)t->bar->Combo1,
                           (QObject *)t->bar->Combo2, (QObject *)t->bar->Combo3})
            t->bar->setShown(c, on);
        for (int i = 0; i < 4; ++i)
            t->menus->FormatSub[i]->setChecked(on);
    }

private slots:
    void init()
    {
        t = new EditorsApp;
        QVERIFY(t->start());
    }
    void cleanup()
    {
        delete t;
        t = nullptr;
    }

    void startsClosed()
    {
        QCOMPARE(t->dock->HtmlEditorOpen(), qint16(0));
        QCOMPARE(t->dock->TextEditorOpen(), qint16(0));
        QVERIFY(!t->w->Toolbar1()->isVisible());
        QVERIFY(t->menus->mnuEd->menuAction()->isEnabled());
        QVERIFY(!t->menus->mnuEditeurClose->isEnabled());
        for (QAction *a : {t->menus->FileNew, t->menus->EditSub[0], t->menus->ViewSub[0], t->menus->Format->menuAction()})
            QVERIFY(!a->isEnabled());
        QCOMPARE(t->bar->FontSizeCombo->count(), 7);
        QCOMPARE(t->bar->FontSizeCombo->itemText(0), QStringLiteral("1"));
        QCOMPARE(t->bar->FontSizeCombo->itemText(6), QStringLiteral("7"));
        QCOMPARE(t->bar->FontCombo->count(), QFontDatabase::families().size());
        // Every item of the menu in its place, the separators included.
        QStringList shown;
        for (QAction *a : t->w->mnuEditeurs()->actions())
            shown << a->objectName();
        QCOMPARE(shown, (QStringList{u"mnuEd"_qs, u"mnuEditeurClose"_qs, u"FileNew"_qs, u"FileOpen"_qs, u"FileSave"_qs,
                                     u"FileSaveAs"_qs, u"EditSub(0)"_qs, u"EditSub(1)"_qs, u"EditSub(2)"_qs,
                                     u"EditSub(3)"_qs, u"EditSub(4)"_qs, u"EditSub(5)"_qs, u"EditSub(6)"_qs,
                                     u"EditSub(7)"_qs, u"EditSub(8)"_qs, u"EditSub(9)"_qs, u"ViewSub(0)"_qs,
                                     u"ViewSub(1)"_qs, u"mnuInserer"_qs, u"Format"_qs, u"Table"_qs}));
        QCOMPARE(t->menus->mnuEd->title(), QStringLiteral("Ouvrir un \u00e9diteur "));
        QCOMPARE(t->menus->EditSub[6]->text(), QStringLiteral("S\u00e9lectionner tout"));
        QVERIFY(t->menus->EditSub[2]->isSeparator() && t->menus->EditSub[7]->isSeparator() && t->menus->EditSub[9]->isSeparator());
        QCOMPARE(t->menus->TableSub[10]->text(), QStringLiteral("Espacement des cellules"));
        // The tool bar's buttons, left to right.
        QStringList keys;
        for (QAction *a : t->w->Toolbar1()->actions())
            if (!a->objectName().isEmpty() && EditorToolBar::keys().contains(a->objectName()))
                keys << a->objectName();
        QCOMPARE(keys, (QStringList{u"Nouveau"_qs, u"Ouvrir"_qs, u"Enregistrer"_qs, u"Couper"_qs, u"Copier"_qs, u"Coller"_qs,
                                    u"Tableau"_qs, u"Image"_qs, u"Lien"_qs, u"Bold"_qs, u"Italic"_qs, u"Underline"_qs,
                                    u"Color"_qs, u"Numbers"_qs, u"Bullets"_qs, u"Outdent"_qs, u"Indent"_qs,
                                    u"LeftJustify"_qs, u"Center"_qs, u"RightJustify"_qs, u"Print"_qs}));
        QCOMPARE(t->bar->button(QStringLiteral("Enregistrer"))->toolTip(), QStringLiteral("Enregistrer sous"));
        QCOMPARE(t->w->Combo3()->toolTip(), QStringLiteral("Taille de l'\u00e9diteur"));
        QCOMPARE(t->w->Combo3()->itemData(4).toInt(), 0);
        QCOMPARE(t->w->Combo3()->itemData(1).toInt(), 2);
    }

    void UpdateEditorMenus_data()
    {
        QTest::addColumn<bool>("htmlOpen");
        QTest::addColumn<bool>("textOpen");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("panel");
        // Columns: Tableau/Image/Lien shown, keyed buttons enabled, document items, edit items,
        // "Rechercher", view items, "Insérer"/"Tableau", HTML lists, text lists, Combo3, FormatSub(0)
        // checked, FormatSub(1) checked, Print enabled.
        QTest::newRow("HTML") << true << false << "1-111111-1--1" << "Editeur Html actif";
        QTest::newRow("text") << false << true << "011-1---111-1" << "Editeur Texte actif";
        QTest::newRow("none") << false << false << "--0000000000-" << "avant";
        QTest::newRow("both") << true << true << "1-111111-1--1" << "Editeur Html actif";
    }
    void UpdateEditorMenus()
    {
        QFETCH(bool, htmlOpen);
        QFETCH(bool, textOpen);
        QFETCH(QString, expected);
        QFETCH(QString, panel);
        QCOMPARE(expected.size(), Things);
        for (const bool before : {false, true}) {
            put(before);
            t->w->setStatusPanel2(QStringLiteral("avant"));
            t->dock->setHtmlEditorOpen(htmlOpen);
            t->dock->setTextEditorOpen(textOpen);
            t->docked->UpdateEditorMenus();
            const QList<bool> now = read();
            for (int i = 0; i < Things; ++i) {
                const QChar c = expected.at(i);
                const bool want = c == QLatin1Char('-') ? before : c == QLatin1Char('1');
                QVERIFY2(now.at(i) == want, qPrintable(QStringLiteral("column %1, before %2").arg(i).arg(before)));
            }
            QCOMPARE(t->w->StatusBar()->panelText(2), panel);
        }
        if (htmlOpen)
            QCOMPARE(t->html->ToolbarKeys[11], QStringLiteral("Color"));
    }

    void textEditorOpenCloseReopen()
    {
        t->w->runCommand(QStringLiteral("mnuEdiTxt"));
        QCOMPARE(t->dock->TextEditorOpen(), qint16(-1));
        QCOMPARE(t->w->StatusBar()->panelText(2), QStringLiteral("Editeur Texte actif"));
        QCOMPARE(t->w->Combo3()->currentText(), QStringLiteral("en 1/2 page"));
        QVERIFY(t->w->Toolbar1()->isVisible());
        QVERIFY(t->dock->Rtf()->isVisible());
        QVERIFY(!t->menus->mnuEd->menuAction()->isEnabled());
        QVERIFY(t->menus->mnuEditeurClose->isEnabled());
        QVERIFY(!t->bar->button(QStringLiteral("Tableau"))->isVisible());
        QVERIFY(!t->menus->Format->menuAction()->isEnabled());
        QCOMPARE(t->bar->Combo2->count(), 64);
        QCOMPARE(t->bar->Combo2->itemText(0), QStringLiteral(" 9"));
        QCOMPARE(t->bar->Combo2->itemText(63), QStringLiteral(" 72"));
        t->w->runCommand(QStringLiteral("mnuEditeurClose"));
        QCOMPARE(t->dock->TextEditorOpen(), qint16(0));
        QVERIFY(!t->w->Toolbar1()->isVisible());
        QVERIFY(t->w->StatusBar()->panelText(2).isEmpty());
        t->w->runCommand(QStringLiteral("mnuEdiTxt"));
        QCOMPARE(t->bar->Combo1->count(), QFontDatabase::families().size());
        QCOMPARE(t->bar->Combo2->count(), 64);
        // Then the HTML editor, once the text editor is closed.
        t->w->runCommand(QStringLiteral("mnuEditeurClose"));
        t->w->runCommand(QStringLiteral("mnuEditeur"));
        QVERIFY(t->bar->isShown(t->bar->FontCombo) && t->bar->isShown(t->bar->FontSizeCombo));
        QVERIFY(!t->bar->isShown(t->bar->Combo1) && !t->bar->isShown(t->bar->Combo2));
        for (int i = 0; i < 4; ++i)
            QVERIFY(!t->menus->FormatSub[i]->isChecked());
        QVERIFY(t->dock->DHTMLEdit1()->isVisible());
    }

    void textSizePreselection_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("shown");
        QTest::newRow("12") << 12.0 << " 12";
        QTest::newRow("12.5") << 12.5 << " 12";
        QTest::newRow("9") << 9.0 << " 9";
        QTest::newRow("72") << 72.0 << " 72";
        QTest::newRow("8.5") << 8.5 << "";
        QTest::newRow("73") << 73.0 << "";
    }
    void textSizePreselection()
    {
        QFETCH(double, points);
        QFETCH(QString, shown);
        int clicks = 0;
        t->dock->setTextAction(QStringLiteral("Combo2"), [&clicks] { ++clicks; });
        QTextCharFormat f;
        f.setFontPointSize(points);
        t->dock->Rtf()->setCurrentCharFormat(f);
        t->w->runCommand(QStringLiteral("mnuEdiTxt"));
        QCOMPARE(t->bar->Combo2->currentIndex() < 0 ? QString() : t->bar->Combo2->currentText(), shown);
        QCOMPARE(clicks, shown.isEmpty() ? 0 : 1);
    }

    void closingFollowsTheSaveQuestion()
    {
        t->w->runCommand(QStringLiteral("mnuEdiTxt"));
        t->dock->Rtf()->setPlainText(QStringLiteral("texte"));
        bool saved = false;
        int asked = 0;
        t->dock->setSaveQuestion(false, [&] { ++asked; return saved; });
        t->w->Combo3()->setCurrentText(QStringLiteral("en 3/4 page"));
        emit t->w->Combo3()->activated(t->w->Combo3()->currentIndex());
        // "fermer" with a save that did not happen: the editor stays open as it was.
        t->w->Combo3()->setCurrentText(QStringLiteral("fermer"));
        emit t->w->Combo3()->activated(t->w->Combo3()->currentIndex());
        QCOMPARE(asked, 1);
        QCOMPARE(t->dock->TextEditorOpen(), qint16(-1));
        QCOMPARE(t->dock->Rtf()->toPlainText(), QStringLiteral("texte"));
        QCOMPARE(t->w->Combo3()->currentText(), QStringLiteral("en 3/4 page"));
        QVERIFY(!t->menus->mnuEd->menuAction()->isEnabled());
        QVERIFY(t->menus->mnuEditeurClose->isEnabled());
        QCOMPARE(t->w->StatusBar()->panelText(2), QStringLiteral("Editeur Texte actif"));
        saved = true;
        t->w->Combo3()->setCurrentText(QStringLiteral("fermer"));
        emit t->w->Combo3()->activated(t->w->Combo3()->currentIndex());
        QCOMPARE(asked, 2);
        QCOMPARE(t->dock->TextEditorOpen(), qint16(0));
        QVERIFY(t->dock->Rtf()->toPlainText().isEmpty());
        QVERIFY(!t->w->Toolbar1()->isVisible());
        QVERIFY(t->w->StatusBar()->panelText(2).isEmpty());
        QVERIFY(t->menus->mnuEd->menuAction()->isEnabled());
        QVERIFY(!t->menus->mnuEditeurClose->isEnabled());
    }

    void htmlCloseGivesANewDocument()
    {
        t->w->runCommand(QStringLiteral("mnuEditeur"));
        QVERIFY(t->load(QStringLiteral("Html/essai.htm"), "<html><body><p>ancien</p></body></html>"));
        QVERIFY(t->edit->CurrentDocumentPath().endsWith(QLatin1String("essai.htm")));
        QSignalSpy done(t->edit, &HtmlEditing::DocumentComplete);
        t->w->runCommand(QStringLiteral("mnuEditeurClose"));
        QVERIFY(done.wait(30000));
        QVERIFY(!t->body().contains(QLatin1String("ancien")));
        QVERIFY(t->edit->CurrentDocumentPath().isEmpty());
        QVERIFY(!t->edit->isVisible());
    }

    void printAndFontListsSurviveAGreyedToolBar()
    {
        t->w->runCommand(QStringLiteral("mnuEditeur"));
        t->html->DisableEditorToolbar();
        QVERIFY(!t->bar->button(QStringLiteral("Bold"))->isEnabled());
        QVERIFY(t->bar->button(QStringLiteral("Print"))->isEnabled());
        QCOMPARE(t->bar->FontSizeCombo->count(), 7);
        QCOMPARE(t->bar->FontCombo->count(), QFontDatabase::families().size());
        t->w->runCommand(QStringLiteral("mnuEditeurClose"));
        t->w->runCommand(QStringLiteral("mnuEdiTxt"));
        QVERIFY(t->bar->button(QStringLiteral("Print"))->isEnabled());
    }

    void paneSizes_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<double>("share");   // the browser's share of the page's height
        QTest::newRow("1/4") << "en 1/4 page" << 0.75;
        QTest::newRow("1/2") << "en 1/2 page" << 0.5;
        QTest::newRow("3/4") << "en 3/4 page" << 0.25;
    }
    void paneSizes()
    {
        QFETCH(QString, choice);
        QFETCH(double, share);
        t->w->resize(1200, 900);
        t->w->runCommand(QStringLiteral("mnuEditeur"));
        const int whole = t->w->ActiveBrowser()->height() * 2;   // opened at a half page
        t->w->Combo3()->setCurrentText(choice);
        emit t->w->Combo3()->activated(t->w->Combo3()->currentIndex());
        QVERIFY(qAbs(t->w->ActiveBrowser()->height() - whole * share) <= 2);
        QVERIFY(t->edit->isVisible());
        QVERIFY(t->edit->geometry().top() > t->w->ActiveBrowser()->geometry().bottom());
    }
};

QORV_TEST_MAIN(TstDockedEditors)
#include "tst_dockededitors.moc"
