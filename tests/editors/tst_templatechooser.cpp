// Tests of the template chooser: the shipped templates, its lists and previews, and what it loads.
#include "TestMain.h"

#include "TextEditorsApp.h"
#include "editors/frmMod.h"
#include "platform/TextFile.h"
#include "platform/WebBrowser.h"

#include <QDir>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

struct Entry {
    const char *key;
    const char *file;
};

// The shipped settings' templates, row by row.
const Entry entries[] = {
    {"Fiche vierge", "fiche_vierge.htm"},
    {"Fiche documentaire", "fiche_documentaire.htm"},
    {"Fiche analyse de sites", "fiche_analyse_sites.htm"},
    {"Fiche bibliographie", "fiche_bibliographie.htm"},
    {"Grille d'évaluation détaillée", "grille_evaluation_detaillee.htm"},
    {"Grille d'évaluation simplifiée", "grille_evaluation_simplifiee.htm"},
    {"Grille décoder un site", "grille_decoder_site.htm"},
    {"Page web type Qorv", "page_type_qorv.htm"},
    {"Page web type rubriques", "page_type_rubriques.htm"},
    {"Page web type tableau", "page_type_tableau.htm"},
    {"Fiche personnalisée 1", "fiche_perso1.htm"},
    {"Fiche personnalisée 2", "fiche_perso2.htm"},
    {"Fiche personnalisée 3", "fiche_perso3.htm"},
    {"Grille personnalisée 1", "grille_perso1.htm"},
    {"Grille personnalisée 2", "grille_perso2.htm"},
    {"Grille personnalisée 3", "grille_perso3.htm"},
    {"Page personnalisée 1", "page_perso1.htm"},
    {"Page personnalisée 2", "page_perso2.htm"},
    {"Page personnalisée 3", "page_perso3.htm"},
};

// Opens the HTML editor as the user does; the chooser it shows.
frmMod *openChooser(TextEditorsApp &h)
{
    h.run(QStringLiteral("mnuEditeur"));
    auto *chooser = h.window().windows().loaded<frmMod>(QStringLiteral("frmMod"));
    if (!chooser || !QTest::qWaitFor([chooser] { return chooser->isVisible(); }, 5000))
        return nullptr;
    return chooser;
}

void clickItem(QListWidget *list, int row)
{
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

}

// The template chooser on the shipped application folder.
class TestTemplateChooser : public QObject {
    Q_OBJECT
private slots:
    void shippedTemplates();
    void lists();
    void entryLoads_data();
    void entryLoads();
    void lastChoiceLoads_data();
    void lastChoiceLoads();
    void escape_data();
    void escape();
    void cancelKeepsTheEmptyDocument();
    void aTemplateLoadsUntitled();
    void missingKeyLoadsNothing();
};

void TestTemplateChooser::shippedTemplates()
{
    AppFolder app;
    QVERIFY(app.isValid());
    for (const Entry &e : entries) {
        const QByteArray bytes = app.readFile(QStringLiteral("Html/") + QLatin1String(e.file));
        QVERIFY2(!bytes.isEmpty(), e.file);
        QVERIFY2(!bytes.contains("\n") || bytes.count("\n") == bytes.count("\r\n"), e.file);
        // Windows-1252, as it says: no UTF-8 sequences.
        QVERIFY2(!bytes.contains("\xc3"), e.file);
        QVERIFY2(bytes.contains("charset=windows-1252"), e.file);
        const QString text = TextFile::decode(bytes);
        QVERIFY2(text.contains(QStringLiteral("<title>%1</title>").arg(QString::fromUtf8(e.key))), e.file);
    }
    // Every template a guide page names is one that ships.
    for (const char *page : {"Html/Fiches.htm", "Html/GrillesAnalyse.htm", "Html/PagesWeb.htm"}) {
        const QString text = TextFile::decode(app.readFile(QLatin1String(page)));
        int named = 0;
        for (const Entry &e : entries)
            if (text.contains(QStringLiteral("« <a href=\"%1\">%2</a> »").arg(QLatin1String(e.file), QString::fromUtf8(e.key))))
                ++named;
        QVERIFY2(named > 0, page);
    }
}

void TestTemplateChooser::lists()
{
    TextEditorsApp h;
    QVERIFY(h.start());
    frmMod *chooser = openChooser(h);
    QVERIFY(chooser);
    QCOMPARE(chooser->windowTitle(), QStringLiteral("Modèles pour éditeur HTML"));
    QVERIFY(chooser->isModal() || chooser->windowModality() != Qt::NonModal);
    QCOMPARE(chooser->Tab1->count(), 3);
    QCOMPARE(chooser->Tab1->tabText(0), QStringLiteral("Recherche documentaire"));
    QCOMPARE(chooser->Tab1->tabText(1), QStringLiteral("Grilles d'analyse"));
    QCOMPARE(chooser->Tab1->tabText(2), QStringLiteral("Pages web"));
    QCOMPARE(chooser->Tab1->currentIndex(), 0);
    auto items = [](QListWidget *l) {
        QStringList t;
        for (int i = 0; i < l->count(); ++i)
            t << l->item(i)->text();
        return t;
    };
    QCOMPARE(items(chooser->List1), (QStringList{"Fiche vierge", "Fiche documentaire", "Fiche analyse de sites",
                                                  "Fiche bibliographie", "Fiche personnalisée 1", "Fiche personnalisée 2",
                                                  "Fiche personnalisée 3"}));
    QCOMPARE(items(chooser->List2), (QStringList{"Grille d'évaluation détaillée", "Grille d'évaluation simplifiée",
                                                  "Grille décoder un site", "Grille personnalisée 1",
                                                  "Grille personnalisée 2", "Grille personnalisée 3"}));
    QCOMPARE(items(chooser->List3), (QStringList{"Page web type Qorv", "Page web type rubriques", "Page web type tableau",
                                                  "Page personnalisée 1", "Page personnalisée 2", "Page personnalisée 3"}));
    QCOMPARE(chooser->List1->currentRow(), 0);
    QCOMPARE(chooser->List2->selectedItems().size(), 0);
    QCOMPARE(chooser->List3->selectedItems().size(), 0);
    QCOMPARE(chooser->cmdOK->text(), QStringLiteral("&Ok"));
    QCOMPARE(chooser->cmdCancel->text(), QStringLiteral("&Annuler"));
    // Each preview shows the first template of its tab.
    const QString html = h.window().paths().appDir + QStringLiteral("/Html/");
    QTRY_COMPARE_WITH_TIMEOUT(chooser->Web->url().toLocalFile(), html + QStringLiteral("fiche_vierge.htm"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(chooser->Web2->url().toLocalFile(), html + QStringLiteral("grille_evaluation_detaillee.htm"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(chooser->Web3->url().toLocalFile(), html + QStringLiteral("page_type_qorv.htm"), 10000);
    chooser->close();
}

void TestTemplateChooser::entryLoads_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < 19; ++i)
        QTest::newRow(entries[i].key) << i;
}

void TestTemplateChooser::entryLoads()
{
    QFETCH(int, row);
    TextEditorsApp h;
    QVERIFY(h.start());
    frmMod *chooser = openChooser(h);
    QVERIFY(chooser);
    const frmMod::Row r = frmMod::rows()[size_t(row)];
    QCOMPARE(QString::fromUtf16(r.key), QString::fromUtf8(entries[row].key));
    chooser->Tab1->setCurrentIndex(r.list - 1);
    QListWidget *list = r.list == 1 ? chooser->List1 : r.list == 2 ? chooser->List2 : chooser->List3;
    QCOMPARE(list->item(r.position)->text(), QString::fromUtf8(entries[row].key));
    const QString expected = h.window().paths().appDir + QStringLiteral("/Html/") + QLatin1String(entries[row].file);
    WebBrowser *preview = r.list == 1 ? chooser->Web : r.list == 2 ? chooser->Web2 : chooser->Web3;
    clickItem(list, r.position);
    QCOMPARE(chooser->SelectedTemplatePath, expected);
    QTRY_COMPARE_WITH_TIMEOUT(preview->url().toLocalFile(), expected, 10000);
    QTest::mouseClick(chooser->cmdOK, Qt::LeftButton);
    QTRY_VERIFY(!h.window().windows().loaded(QStringLiteral("frmMod")));
    QTRY_COMPARE_WITH_TIMEOUT(h.html().url().toLocalFile(), expected, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(h.html().isReady() && h.html().DocumentHTML().contains(QStringLiteral("<h1")), 30000);
}

void TestTemplateChooser::lastChoiceLoads_data()
{
    QTest::addColumn<QList<int>>("clicks");   // list * 10 + position, in order; 0 alone: OK at once
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("file");
    QTest::newRow("OK at once") << QList<int>{} << false << "fiche_vierge.htm";
    QTest::newRow("third tab while the first holds its first item") << QList<int>{32} << false << "page_type_tableau.htm";
    QTest::newRow("the last choice, not the highest row") << QList<int>{14, 30} << false << "page_type_qorv.htm";
    QTest::newRow("a later choice in the same list") << QList<int>{25, 21} << false << "grille_evaluation_simplifiee.htm";
    QTest::newRow("double click") << QList<int>{16, 20} << true << "grille_evaluation_detaillee.htm";
}

void TestTemplateChooser::lastChoiceLoads()
{
    QFETCH(QList<int>, clicks);
    QFETCH(bool, doubleClick);
    QFETCH(QString, file);
    TextEditorsApp h;
    QVERIFY(h.start());
    frmMod *chooser = openChooser(h);
    QVERIFY(chooser);
    for (qsizetype i = 0; i < clicks.size(); ++i) {
        const int n = clicks[i] / 10;
        const int position = clicks[i] % 10;
        chooser->Tab1->setCurrentIndex(n - 1);
        QListWidget *list = n == 1 ? chooser->List1 : n == 2 ? chooser->List2 : chooser->List3;
        if (doubleClick && i + 1 == clicks.size()) {
            const QPoint at = list->visualItemRect(list->item(position)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        } else {
            clickItem(list, position);
        }
    }
    if (!doubleClick)
        QTest::mouseClick(chooser->cmdOK, Qt::LeftButton);
    QTRY_VERIFY(!h.window().windows().loaded(QStringLiteral("frmMod")));
    QTRY_COMPARE_WITH_TIMEOUT(h.html().url().toLocalFile(), h.window().paths().appDir + QStringLiteral("/Html/") + file, 30000);
}

void TestTemplateChooser::escape_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("closes");
    QTest::newRow("a list") << "list" << false;
    QTest::newRow("the tab strip") << "tabs" << true;
}

void TestTemplateChooser::escape()
{
    QFETCH(QString, focus);
    QFETCH(bool, closes);
    TextEditorsApp h;
    QVERIFY(h.start());
    frmMod *chooser = openChooser(h);
    QVERIFY(chooser);
    QWidget *target = focus == QLatin1String("list") ? static_cast<QWidget *>(chooser->List1) : chooser->Tab1->tabBar();
    target->setFocus();
    QCOMPARE(chooser->focusWidget(), target);
    const QPointer<frmMod> alive(chooser);
    QTest::keyClick(target, Qt::Key_Escape);
    if (closes) {
        // The window ends (a closed chooser is unloaded).
        QTRY_VERIFY(alive.isNull());
        QVERIFY(!h.window().windows().loaded(QStringLiteral("frmMod")));
    } else {
        // A close hides the window at once and ends it with the next deletions:
        // after them it is still there, shown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(alive);
        QVERIFY(alive->isVisible());
        QCOMPARE(h.window().windows().loaded(QStringLiteral("frmMod")), alive.data());
        chooser->close();
    }
    QTRY_VERIFY_WITH_TIMEOUT(h.html().isReady(), 30000);
    QCOMPARE(h.html().CurrentDocumentPath(), QString());
}

void TestTemplateChooser::cancelKeepsTheEmptyDocument()
{
    TextEditorsApp h;
    QVERIFY(h.start());
    QVERIFY(h.openHtmlEditor());
    h.run(QStringLiteral("FileNew"));
    auto *chooser = h.window().windows().loaded<frmMod>(QStringLiteral("frmMod"));
    QVERIFY(chooser);
    QTest::mouseClick(chooser->cmdCancel, Qt::LeftButton);
    QTRY_VERIFY(!h.window().windows().loaded(QStringLiteral("frmMod")));
    QTRY_VERIFY_WITH_TIMEOUT(h.html().isReady(), 30000);
    QVERIFY(!h.html().DocumentHTML().contains(QStringLiteral("<h1")));
    QVERIFY(!h.html().url().isLocalFile());
}

void TestTemplateChooser::aTemplateLoadsUntitled()
{
    TextEditorsApp h;
    QVERIFY(h.start());
    frmMod *chooser = openChooser(h);
    QVERIFY(chooser);
    const QString shared = h.window().paths().appDir + QStringLiteral("/Html/fiche_vierge.htm");
    const QByteArray before = h.app.fixture.readFile(QStringLiteral("Html/fiche_vierge.htm"));
    QTest::mouseClick(chooser->cmdOK, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(h.html().url().toLocalFile(), shared, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(h.html().isReady() && h.html().DocumentHTML().contains(QStringLiteral("<h1")), 30000);
    QCOMPARE(h.html().CurrentDocumentPath(), QString());
    h.html().pasteHtml(QStringLiteral("<p>Réponse d'un élève</p>"));
    QTRY_VERIFY(h.html().IsDirty());
    // "Enregistrer" asks for a name; cancelled, nothing is written.
    h.answers << QVariant();
    h.takeCalls();
    h.run(QStringLiteral("FileSave"));
    QCOMPARE(h.takeCalls().size(), 1);
    QCOMPARE(h.app.fixture.readFile(QStringLiteral("Html/fiche_vierge.htm")), before);
}

void TestTemplateChooser::missingKeyLoadsNothing()
{
    TextEditorsApp h;
    h.app.configure(QStringLiteral("Fiche vierge"), QString(), QStringLiteral("Modèles"));
    QVERIFY(h.start());
    frmMod *chooser = openChooser(h);
    QVERIFY(chooser);
    QCOMPARE(QDir(chooser->SelectedTemplatePath).absolutePath(), QDir(h.window().paths().appDir + QStringLiteral("/Html")).absolutePath());
    h.takeCalls();
    QTest::mouseClick(chooser->cmdOK, Qt::LeftButton);
    QTRY_VERIFY(!h.window().windows().loaded(QStringLiteral("frmMod")));
    QCOMPARE(h.takeCalls().size(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(h.html().isReady(), 30000);
    QVERIFY(!h.html().url().isLocalFile());
}

QORV_TEST_MAIN(TestTemplateChooser)
#include "tst_templatechooser.moc"
