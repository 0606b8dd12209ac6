// Tests of the main window's layout in twips against values worked out by hand.
#include "TestMain.h"
#include "browser/MainLayout.h"

// The layout in twips, checked against values worked out by hand and against
// the result tables of the docked editors. Geometry is written as
// "Left Top Width Height Visible", "_" for what the run left alone.

namespace {

using Change = MainLayout::Change;
using Input = MainLayout::Input;
using State = MainLayout::State;

QString num(double v) { return QString::number(v, 'g', 12); }

QString fmt(std::optional<double> l, std::optional<double> t, std::optional<double> w,
            std::optional<double> h, std::optional<bool> visible)
{
    QStringList parts;
    for (const auto &v : {l, t, w, h})
        parts << (v ? num(*v) : QStringLiteral("_"));
    parts << (visible ? (*visible ? QStringLiteral("shown") : QStringLiteral("hidden")) : QStringLiteral("_"));
    return parts.join(u' ');
}

QString fmt(const Change &c) { return fmt(c.Left, c.Top, c.Width, c.Height, c.Visible); }

const std::nullopt_t _ = std::nullopt;

// A maximized window at 96 DPI: client 12000 x 9000 in an outer width 240
// twips wider (the frame), a 900-twip cool bar, the status bar shown, the
// favorites pane at its design sizes.
Input baseInput()
{
    Input in;
    in.ScaleWidth = 12000;
    in.ScaleHeight = 9000;
    in.Width = 12240;
    in.CoolBarHeight = 900;
    in.StatusBarHeight = 250;
    in.StatusBarTop = 8750;
    in.PanelWidths = {6000, 4000, 1000, 1000};
    in.CoolBar1 = {0, 0, 12000, 900};
    in.cboAddress = {1100, 480, 10700, 315};
    in.TabStrip1 = {0, 900, 12240, 7850};
    in.ActiveBrowser = {40, 1240, 12120, 5000};
    return in;
}

enum Editor { NoEditor, Html, Text, Both };

void setEditor(Input &in, int editor)
{
    in.HtmlEditorOpen = (editor == Html || editor == Both) ? -1 : 0;
    in.TextEditorOpen = (editor == Text || editor == Both) ? -1 : 0;
}

const QStringList knownChoices{MainLayout::QuarterPage, MainLayout::HalfPage,
                               MainLayout::ThreeQuarterPage, MainLayout::WholePage};

} // namespace

class TstMainLayout : public QObject {
    Q_OBJECT

private slots:
    // A row of tabs 390 twips high (the platform's tabs) instead of the
    // designed 340: the page starts 50 twips lower and is 50 shorter; the
    // docked editor keeps its place under the page.
    void tallerRowOfTabs_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<QString>("choice");
        QTest::newRow("no editor") << int(NoEditor) << QString();
        QTest::newRow("text editor, en 1/2 page") << int(Text) << MainLayout::HalfPage;
        QTest::newRow("text editor, en 1/4 page") << int(Text) << MainLayout::QuarterPage;
        QTest::newRow("HTML editor, en 1/2 page") << int(Html) << MainLayout::HalfPage;
        QTest::newRow("HTML editor, en 3/4 page") << int(Html) << MainLayout::ThreeQuarterPage;
    }
    void tallerRowOfTabs()
    {
        QFETCH(int, editor);
        QFETCH(QString, choice);
        Input in = baseInput();
        setEditor(in, editor);
        in.Combo3Text = choice;
        const MainLayout::Result designed = MainLayout::ArrangeMainWindow(in);
        in.TabHeaderHeight = 390;
        const MainLayout::Result taller = MainLayout::ArrangeMainWindow(in);
        QCOMPARE(fmt(taller.TabStrip1), fmt(designed.TabStrip1));
        const double stripTop = *taller.TabStrip1.Top;
        QCOMPARE(*designed.ActiveBrowser.Top, stripTop + 340);
        QCOMPARE(*taller.ActiveBrowser.Top, stripTop + 390);
        if (editor == NoEditor) {
            QCOMPARE(*taller.ActiveBrowser.Height, *designed.ActiveBrowser.Height - 50);
            return;
        }
        auto bottom = [](const Change &c) { return *c.Top + *c.Height; };
        const Change &editorDesigned = editor == Text ? designed.Rtf : designed.DHTMLEdit1;
        const Change &editorTaller = editor == Text ? taller.Rtf : taller.DHTMLEdit1;
        QCOMPARE(*taller.Toolbar1.Top - bottom(taller.ActiveBrowser),
                 *designed.Toolbar1.Top - bottom(designed.ActiveBrowser));
        QCOMPARE(*editorTaller.Top - bottom(taller.ActiveBrowser),
                 *editorDesigned.Top - bottom(designed.ActiveBrowser));
    }

    // An editor tool bar taller than designed (the platform's buttons, or its
    // lists on a second row) moves the editor down by the difference and
    // takes it from the editor's height: the editor ends where it did.
    void tallerEditorToolBar_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<QString>("choice");
        for (const QString &choice : knownChoices) {
            QTest::addRow("text editor, %s", qPrintable(choice)) << int(Text) << choice;
            QTest::addRow("HTML editor, %s", qPrintable(choice)) << int(Html) << choice;
        }
    }
    void tallerEditorToolBar()
    {
        QFETCH(int, editor);
        QFETCH(QString, choice);
        Input in = baseInput();
        setEditor(in, editor);
        in.Combo3Text = choice;
        const MainLayout::Result designed = MainLayout::ArrangeMainWindow(in);
        in.Toolbar1Height = 810;   // two rows
        const MainLayout::Result taller = MainLayout::ArrangeMainWindow(in);
        const Change &before = editor == Text ? designed.Rtf : designed.DHTMLEdit1;
        const Change &after = editor == Text ? taller.Rtf : taller.DHTMLEdit1;
        if (*designed.ActiveBrowser.Left != MainLayout::OutOfViewLeft)
            QCOMPARE(fmt(taller.ActiveBrowser), fmt(designed.ActiveBrowser));
        QCOMPARE(fmt(taller.Toolbar1), fmt(designed.Toolbar1));
        QCOMPARE(*after.Top, *before.Top + 420);
        QCOMPARE(*after.Top + *after.Height, *before.Top + *before.Height);
    }

    // The tab strip ends at the client's right edge at the latest, whatever
    // the outer width and beside the favorites pane, so that its last tab and
    // its scroll arrows stay in sight.
    void stripInsideTheClient_data()
    {
        QTest::addColumn<bool>("pane");
        QTest::addColumn<double>("outerWidth");
        QTest::addColumn<QString>("tabStrip");
        QTest::newRow("no frame") << false << 12000.0 << "0 900 12000 7850 shown";
        QTest::newRow("frame") << false << 12240.0 << "0 900 12000 7850 shown";
        QTest::newRow("pane") << true << 12240.0 << "3360 900 8640 7850 shown";
        // Narrow enough for the pane's rule to leave less room than the client.
        QTest::newRow("pane, narrow outer width") << true << 10000.0 << "3360 900 7565 7850 shown";
    }
    void stripInsideTheClient()
    {
        QFETCH(bool, pane);
        QFETCH(double, outerWidth);
        Input in = baseInput();
        in.FavoritesPaneShown = pane ? -1 : 0;
        in.Width = outerWidth;
        const MainLayout::Result r = MainLayout::ArrangeMainWindow(in);
        QTEST(fmt(r.TabStrip1), "tabStrip");
        QVERIFY(*r.TabStrip1.Left + *r.TabStrip1.Width <= in.ScaleLeft + in.ScaleWidth);
    }

    // Rows worked out step by step on the 12000 x 9000 window.
    void byHand_data()
    {
        QTest::addColumn<int>("html");
        QTest::addColumn<int>("text");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("pane");
        QTest::addColumn<QString>("tabStrip");
        QTest::addColumn<QString>("browser");
        QTest::addColumn<QString>("toolbar1");
        QTest::addColumn<QString>("dhtml");
        QTest::addColumn<QString>("rtf");

        const QString hidden = QStringLiteral("_ _ _ _ hidden");
        const QString strip = QStringLiteral("0 900 12000 7850 shown");
        QTest::newRow("no editor") << 0 << 0 << MainLayout::HalfPage << false << strip
                                   << "40 1240 11880 7450 shown" << "50 _ _ _ _" << hidden << hidden;
        QTest::newRow("html half") << -1 << 0 << MainLayout::HalfPage << false << strip
                                   << "40 1240 11880 3725 shown" << "80 4995 11880 _ shown"
                                   << "40 5415 11880 3325 shown" << hidden;
        QTest::newRow("text half") << 0 << -1 << MainLayout::HalfPage << false << strip
                                   << "0 1240 11880 3725 shown" << "50 5005 11830 _ shown" << hidden
                                   << "0 5415 11880 3325 shown";
        QTest::newRow("html whole") << -1 << 0 << MainLayout::WholePage << false << strip
                                    << "100000 1240 11880 7450 shown" << "80 900 11880 _ shown"
                                    << "40 1330 11880 7450 shown" << hidden;
        QTest::newRow("text whole") << 0 << -1 << MainLayout::WholePage << false << strip
                                    << "100000 1330 11880 7450 shown" << "50 900 11830 _ shown" << hidden
                                    << "0 1330 11880 7450 shown";
        QTest::newRow("html 3/4, pane") << -1 << 0 << MainLayout::ThreeQuarterPage << true
                                        << "3360 900 8640 7850 shown" << "3400 1240 8640 1862.5 shown"
                                        << "3360 3132.5 8640 _ shown" << "3360 3552.5 8640 5215 shown"
                                        << hidden;
        QTest::newRow("text 1/4, pane") << 0 << -1 << MainLayout::QuarterPage << true
                                        << "3360 900 8640 7850 shown" << "3360 1240 8640 5587.5 shown"
                                        << "3410 6867.5 8590 _ shown" << hidden
                                        << "3360 7277.5 8640 1433 shown";
        // An unknown choice: the HTML editor leaves the browser where it was
        // (5000 high) and takes the whole area's height under it.
        QTest::newRow("html unknown") << -1 << 0 << "en 2/3 page" << false << strip << "_ _ _ _ shown"
                                      << "80 6270 11880 _ shown" << "40 6690 11880 7450 shown" << hidden;
        // ... the text editor lies over the browser, 40 twips to its left.
        QTest::newRow("text unknown") << 0 << -1 << "En 1/2 page" << false << strip
                                      << "40 1240 11880 7450 shown" << "50 _ 11830 _ shown" << hidden
                                      << "0 1240 11880 7450 shown";
        QTest::newRow("text flag 1") << 0 << 1 << MainLayout::HalfPage << false << strip
                                     << "40 1240 11880 7450 shown" << "50 _ _ _ _" << hidden << hidden;
        QTest::newRow("both half") << -1 << -1 << MainLayout::HalfPage << false << strip
                                   << "0 1240 11880 3725 shown" << "80 4995 11880 _ shown"
                                   << "40 5415 11880 3325 shown" << "0 5415 11880 3325 shown";
        QTest::newRow("pane, no editor") << 0 << 0 << QString() << true << "3360 900 8640 7850 shown"
                                         << "3400 1240 8640 7450 shown" << "3410 _ _ _ _" << hidden
                                         << hidden;
    }
    void byHand()
    {
        QFETCH(int, html);
        QFETCH(int, text);
        QFETCH(QString, choice);
        QFETCH(bool, pane);
        Input in = baseInput();
        in.HtmlEditorOpen = qint16(html);
        in.TextEditorOpen = qint16(text);
        in.Combo3Text = choice;
        in.FavoritesPaneShown = pane ? -1 : 0;
        const MainLayout::Result r = MainLayout::ArrangeMainWindow(in);
        QTEST(fmt(r.TabStrip1), "tabStrip");
        QTEST(fmt(r.ActiveBrowser), "browser");
        QTEST(fmt(r.Toolbar1), "toolbar1");
        QTEST(fmt(r.DHTMLEdit1), "dhtml");
        QTEST(fmt(r.Rtf), "rtf");
        QCOMPARE(r.ScaleFactor, 100);
        QCOMPARE(fmt(r.CoolBar1), QStringLiteral("0 0 12000 _ _"));
        QCOMPARE(fmt(r.cboAddress), QStringLiteral("1100 480 10700 _ _"));
        // The progress bar's placement is what the run leaves in the working rectangle.
        QCOMPARE(fmt(r.ProgressBar), QStringLiteral("6010 8750 4000 250 shown"));
        QCOMPARE(r.state, (State{6010, 8750, 4000, 250}));
    }

    // Every editor, choice and pane state against the result tables of the
    // docked editors. The area is 7453 high, so halves and quarters are not
    // whole: a half page gives the editor rounded(3726.5 - 400) = 3326.
    void tables_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("pane");
        const char *editorNames[] = {"none", "html", "text", "both"};
        for (int editor : {NoEditor, Html, Text, Both})
            for (const QString &choice : knownChoices + QStringList{QStringLiteral("fermer")})
                for (bool pane : {false, true})
                    QTest::addRow("%s, %s%s", editorNames[editor], qPrintable(choice),
                                  pane ? ", pane" : "")
                        << editor << choice << pane;
    }
    void tables()
    {
        QFETCH(int, editor);
        QFETCH(QString, choice);
        QFETCH(bool, pane);
        Input in = baseInput();
        in.ScaleHeight = 9003;
        setEditor(in, editor);
        in.Combo3Text = choice;
        in.FavoritesPaneShown = pane ? -1 : 0;
        const MainLayout::Result r = MainLayout::ArrangeMainWindow(in);

        // The browser area A inside the tab strip, the editor's left EL and
        // the text editor's tool bar left.
        const double AL = pane ? 3400 : 40, AT = 1240, AW = pane ? 8640 : 11880, AH = 7453;
        const double EL = pane ? 3360 : 0;
        const bool whole = choice == MainLayout::WholePage;
        const bool known = knownChoices.contains(choice);
        // Browser height and editor height by choice.
        double bh = 5000, eh = AH;
        if (choice == MainLayout::WholePage)
            bh = AH, eh = 7453;
        if (choice == MainLayout::ThreeQuarterPage)
            bh = 1863.25, eh = 5217;
        if (choice == MainLayout::HalfPage)
            bh = 3726.5, eh = 3326;
        if (choice == MainLayout::QuarterPage)
            bh = 5589.75, eh = 1433;
        const QString hidden = QStringLiteral("_ _ _ _ hidden");

        QString browser = fmt(AL, AT, AW, AH, true);
        QString toolbar1 = fmt(pane ? 3410 : 50, _, _, _, _);
        QString dhtml = hidden, rtf = hidden;
        if (editor == Text || editor == Both) {
            if (whole)
                browser = fmt(100000, 1330, AW, AH, true);
            else if (known)
                browser = fmt(EL, AT, AW, bh, true);
            toolbar1 = fmt(EL + 50, whole ? std::optional<double>(900)
                                     : known ? std::optional<double>(900 + bh + 380) : _, AW - 50, _, true);
            rtf = fmt(EL, whole ? 1330 : known ? 900 + 390 + bh + 400 : AT, AW, known ? eh : AH, true);
        }
        if (editor == Html || editor == Both) {
            if (editor == Html)
                browser = whole ? fmt(100000, AT, AW, AH, true)
                                : known ? fmt(AL, AT, AW, bh, true) : fmt(_, _, _, _, true);
            else if (!known)
                browser = fmt(_, _, _, _, true);
            toolbar1 = fmt(pane ? 3360 : 80, whole ? 900 : 900 + bh + 370, AW, _, true);
            dhtml = fmt(pane ? 3360 : 40, whole ? 1330 : 900 + bh + 390 + 400, AW, eh, true);
        }
        QCOMPARE(fmt(r.ActiveBrowser), browser);
        QCOMPARE(fmt(r.Toolbar1), toolbar1);
        QCOMPARE(fmt(r.DHTMLEdit1), dhtml);
        QCOMPARE(fmt(r.Rtf), rtf);
        if (editor == Both && known) {
            // Both editors in one band: same top, width and height.
            QCOMPARE(r.DHTMLEdit1.Top, r.Rtf.Top);
            QCOMPARE(r.DHTMLEdit1.Width, r.Rtf.Width);
            QCOMPARE(r.DHTMLEdit1.Height, r.Rtf.Height);
        }
    }

    void favoritesPane_data()
    {
        QTest::addColumn<bool>("pane");
        QTest::addColumn<double>("height");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("tree");
        QTest::newRow("hidden pane") << false << 9000.0 << "_ _ _ _ _" << "_ _ _ _ _" << "_ _ _ _ _";
        QTest::newRow("shown") << true << 9000.0 << "60 930 _ _ _" << "3010 920 _ _ _"
                               << "20 1245 3360 7505 shown";
        // 1495 - 900 - 345 - 250 = 0: no room for the tree, the label and button stay.
        QTest::newRow("no room for the tree") << true << 1495.0 << "60 930 _ _ _" << "3010 920 _ _ _"
                                              << "_ _ _ _ hidden";
    }
    void favoritesPane()
    {
        QFETCH(bool, pane);
        QFETCH(double, height);
        Input in = baseInput();
        in.FavoritesPaneShown = pane ? -1 : 0;
        in.ScaleHeight = height;
        const MainLayout::Result r = MainLayout::ArrangeMainWindow(in);
        QTEST(fmt(r.FavoritesCoolBar), "label");
        QTEST(fmt(r.cmdCloseFavorites), "button");
        QTEST(fmt(r.treeFavorites), "tree");
    }

    void degenerate_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("outerWidth");
        QTest::addColumn<int>("html");
        QTest::addColumn<QString>("tabStrip");
        QTest::addColumn<QString>("browser");
        QTest::addColumn<QString>("dhtml");
        // 1000 - 900 - 250 < 0: the strip is hidden, the browser placed from
        // the strip's previous place (0 900 12240 7850).
        QTest::newRow("short window") << 12000.0 << 1000.0 << 12240.0 << 0 << "_ _ _ _ hidden"
                                      << "40 1240 12120 7450 shown" << "_ _ _ _ hidden";
        QTest::newRow("no strip height") << 12000.0 << 1150.0 << 12240.0 << 0 << "_ _ _ _ hidden"
                                         << "40 1240 12120 7450 shown" << "_ _ _ _ hidden";
        // The strip gets 300 twips, the area inside it -100: the browser is
        // hidden and step 8 leaves the editor alone.
        QTest::newRow("area without height") << 12000.0 << 1450.0 << 12240.0 << 0
                                             << "0 900 12000 300 shown" << "_ _ _ _ hidden" << "_ _ _ _ _";
        // The HTML editor is still laid under the browser's old height (5000).
        QTest::newRow("area without height, html") << 12000.0 << 1450.0 << 12240.0 << -1
                                                   << "0 900 12000 300 shown" << "_ _ _ _ hidden"
                                                   << "40 6690 11880 4600 shown";
        QTest::newRow("area without width") << 12000.0 << 9000.0 << 100.0 << 0 << "0 900 100 7850 shown"
                                            << "_ _ _ _ hidden" << "_ _ _ _ _";
        QTest::newRow("minimized") << 0.0 << 0.0 << 2400.0 << 0 << "_ _ _ _ hidden"
                                   << "40 1240 12120 7450 shown" << "_ _ _ _ hidden";
    }
    void degenerate()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, outerWidth);
        QFETCH(int, html);
        Input in = baseInput();
        in.ScaleWidth = width;
        in.ScaleHeight = height;
        in.Width = outerWidth;
        in.HtmlEditorOpen = qint16(html);
        in.Combo3Text = MainLayout::HalfPage;
        const MainLayout::Result r = MainLayout::ArrangeMainWindow(in);
        QTEST(fmt(r.TabStrip1), "tabStrip");
        QTEST(fmt(r.ActiveBrowser), "browser");
        QTEST(fmt(r.DHTMLEdit1), "dhtml");
    }

    void minimizedBars()
    {
        Input in = baseInput();
        in.ScaleWidth = 0;
        in.ScaleHeight = 0;
        in.StatusBarTop = -250;
        in.CoolBar1.Left = 15;
        const MainLayout::Result r = MainLayout::ArrangeMainWindow(in);
        QCOMPARE(r.ScaleFactor, 0);
        QCOMPARE(fmt(r.CoolBar1), QStringLiteral("0 0 0 _ _"));
        QCOMPARE(fmt(r.cboAddress), QStringLiteral("0 480 -1300 _ _"));
        QCOMPARE(r.Panel1Visible, std::optional<bool>(false));
        QCOMPARE(fmt(r.ProgressBar), QStringLiteral("10 -250 4000 250 shown"));
    }

    // Left x R \ 100, with R = rounded(SW x 100) \ rounded(SW).
    void scaleFactor_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("left");
        QTest::addColumn<int>("factor");
        QTest::addColumn<double>("newLeft");
        QTest::newRow("whole") << 12000.0 << 135.0 << 100 << 135.0;
        QTest::newRow("half twip, even") << 12000.0 << 12.5 << 100 << 12.0;
        QTest::newRow("near a whole twip") << 12000.0 << 12.996 << 100 << 13.0;
        QTest::newRow("negative truncates") << 12000.0 << -12.7 << 100 << -12.0;
        QTest::newRow("width rounds to 0") << 0.4 << 135.0 << 0 << 0.0;
        QTest::newRow("width 0.5 rounds to 0") << 0.5 << 135.0 << 0 << 0.0;
        // 150 \ 2: a width of 1.5 scales by 0.75.
        QTest::newRow("width 1.5") << 1.5 << 135.0 << 75 << 101.0;
    }
    void scaleFactor()
    {
        QFETCH(double, width);
        QFETCH(double, left);
        Input in = baseInput();
        in.ScaleWidth = width;
        in.CoolBar1.Left = left;
        in.cboAddress.Left = left;
        const MainLayout::Result r = MainLayout::ArrangeMainWindow(in);
        QTEST(int(r.ScaleFactor), "factor");
        QTEST(*r.CoolBar1.Left, "newLeft");
        QTEST(*r.cboAddress.Left, "newLeft");
        QCOMPARE(*r.CoolBar1.Width, double(float(width)));
        QCOMPARE(*r.cboAddress.Width, double(float(width - 1300)));
        QVERIFY(!r.CoolBar1.Height && !r.cboAddress.Height);
    }

    void panel1_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("panel1");
        QTest::addColumn<double>("progressLeft");
        QTest::newRow("room") << 12000.0 << "6000 shown" << 6010.0;
        QTest::newRow("exactly full") << 6000.0 << "_ hidden" << 10.0;
        QTest::newRow("too narrow") << 5000.0 << "_ hidden" << 10.0;
        QTest::newRow("room again") << 7000.0 << "1000 shown" << 1010.0;
    }
    void panel1()
    {
        QFETCH(double, width);
        Input in = baseInput();
        in.ScaleWidth = width;
        const MainLayout::Result r = MainLayout::ArrangeMainWindow(in);
        const QString panel1 = (r.Panel1Width ? num(*r.Panel1Width) : QStringLiteral("_")) + u' '
                               + (*r.Panel1Visible ? QStringLiteral("shown") : QStringLiteral("hidden"));
        QTEST(panel1, "panel1");
        QTEST(*r.ProgressBar.Left, "progressLeft");
    }

    void captionedToolBar_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<bool>("captioned");
        QTest::newRow("1") << 1 << true;
        QTest::newRow("0") << 0 << false;
        QTest::newRow("-1") << -1 << false;
        QTest::newRow("2") << 2 << false;
    }
    void captionedToolBar()
    {
        QFETCH(int, setting);
        QFETCH(bool, captioned);
        Input in = baseInput();
        in.CaptionedToolbar = qint16(setting);
        const MainLayout::Result r = MainLayout::ArrangeMainWindow(in);
        const QList<QPair<int, QString>> captions{
            {1, u"Précédent"_qs}, {2, u"Suivant"_qs}, {4, u"Arrêter"_qs}, {5, u"Actualiser"_qs},
            {6, u"Démarrage"_qs}, {7, u"Rechercher"_qs}, {8, u"Historique"_qs}, {9, u"Favoris"_qs},
            {11, u"Messagerie"_qs}, {12, u"Imprimer"_qs}};
        QCOMPARE(r.ToolBarCaptions, (captioned ? captions : QList<QPair<int, QString>>()));
        QCOMPARE(r.ToolBarHeight, captioned ? std::optional<double>(800) : std::nullopt);
        QCOMPARE(r.Band1MinHeight, captioned ? std::optional<double>(800) : std::nullopt);
    }

    // A step whose rounding overflows is skipped; the next one works with what
    // the working rectangle still holds (here the height of the previous run).
    void carriedOver()
    {
        Input in = baseInput();
        in.ScaleHeight = 1e12;
        in.state = State{1, 2, 3, 5000};
        const MainLayout::Result r = MainLayout::ArrangeMainWindow(in);
        QCOMPARE(fmt(r.TabStrip1), QStringLiteral("0 900 12000 5000 shown"));
        QCOMPARE(fmt(r.ActiveBrowser), QStringLiteral("40 1240 11880 4600 shown"));
    }

    void progressBar_data()
    {
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("height");
        QTest::addColumn<QString>("bar");
        QTest::addColumn<int>("stateHeight");
        QTest::newRow("over panel 2") << 6000.0 << 250.0 << "6010 8750 4000 250 shown" << 250;
        QTest::newRow("half, even down") << 6000.0 << 250.5 << "6010 8750 4000 250 shown" << 250;
        QTest::newRow("half, even up") << 6000.0 << 251.5 << "6010 8750 4000 252 shown" << 252;
        QTest::newRow("status bar hidden") << 0.0 << 0.0 << "10 8750 4000 0 shown" << 0;
        // The height does not convert: the bar is neither moved nor shown,
        // the first three values are kept.
        QTest::newRow("height overflows") << 6000.0 << 1e10 << "_ _ _ _ _" << 77;
    }
    void progressBar()
    {
        QFETCH(double, left);
        QFETCH(double, height);
        MainLayout::ProgressInput in;
        in.Panel2Left = left;
        in.Panel2Width = 4000;
        in.StatusBarTop = 8750;
        in.StatusBarHeight = height;
        in.state = State{1, 2, 3, 77};
        const MainLayout::ProgressResult r = MainLayout::PlaceProgressBar(in);
        QTEST(fmt(r.ProgressBar), "bar");
        QCOMPARE(r.state.LayoutLeft, float(left + 10));
        QCOMPARE(r.state.LayoutTop, 8750.0f);
        QCOMPARE(r.state.LayoutWidth, 4000.0f);
        QTEST(int(r.state.LayoutHeight), "stateHeight");
    }
};

QORV_TEST_MAIN(TstMainLayout)
#include "tst_mainlayout.moc"
