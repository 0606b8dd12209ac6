// Tests of the shipped pages: encoding and line ends, no script, links and the menus' pages present.
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/frmBrowser.h"
#include "guide/GuideMenus.h"
#include "platform/TextFile.h"

#include <QDirIterator>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QUrl>

// The pages the program ships (Html/, Signets/, Aide/), as committed: their
// encoding and line ends, no script, every local link and anchor present, every
// page a menu opens present under the very name the menu uses, and every menu
// command a page names present in the program's menus.
namespace {

const QString kData = QStringLiteral(QORV_SOURCE_DATA_DIR);

QStringList shippedPages()
{
    QStringList pages;
    for (const char *folder : {"Html", "Signets", "Aide"}) {
        QDirIterator it(kData + QLatin1Char('/') + QLatin1String(folder), {QStringLiteral("*.htm")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            pages << it.next().mid(kData.size() + 1);
    }
    pages.sort();
    return pages;
}

QByteArray bytesOf(const QString &relative)
{
    QFile f(kData + QLatin1Char('/') + relative);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString textOf(const QString &relative) { return TextFile::decode(bytesOf(relative)); }

// A caption as the user reads it: no mnemonic marks, no closing dots.
QString plain(QString caption)
{
    caption.replace(QLatin1String("&&"), QLatin1String("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    caption = caption.simplified();
    while (caption.endsWith(QLatin1Char('.')))
        caption.chop(1);
    return caption.trimmed();
}

QString unescaped(QString html)
{
    html.replace(QLatin1String("&gt;"), QLatin1String(">"));
    html.replace(QLatin1String("&lt;"), QLatin1String("<"));
    html.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    html.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return html;
}

void collect(const QMenu *menu, QStringList &into)
{
    for (const QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        into << plain(a->text());
        if (a->menu())
            collect(a->menu(), into);
    }
}

// The top-level menus of the running program, by their captions.
QList<QMenu *> topMenus(frmBrowser *w)
{
    QList<QMenu *> menus;
    for (QAction *a : w->menuBar()->actions())
        if (a->menu())
            menus << a->menu();
    return menus;
}

QMenu *topMenu(frmBrowser *w, const QString &caption)
{
    for (QMenu *m : topMenus(w))
        if (plain(m->title()) == caption)
            return m;
    return nullptr;
}

// The commands of each menu as the design names them, for the commands whose
// part of the program is not built yet: a page may name them already. A
// command the program has is checked against the program itself.
const QHash<QString, QStringList> &specified()
{
    static const QHash<QString, QStringList> commands{
        {QStringLiteral("Fichier"),
         {QStringLiteral("Nouveau"), QStringLiteral("Page d'accueil QORV"), QStringLiteral("Page vierge"),
          QStringLiteral("Ouvrir un document"), QStringLiteral("Dans une nouvelle fen\u00eatre"),
          QStringLiteral("Dans la m\u00eame fen\u00eatre"), QStringLiteral("Enregistrer sous"),
          QStringLiteral("Propri\u00e9t\u00e9s de la page"), QStringLiteral("Mise en page"), QStringLiteral("Aper\u00e7u"),
          QStringLiteral("Impression"), QStringLiteral("Fermer"), QStringLiteral("Quitter")}},
        {QStringLiteral("Edition"),
         {QStringLiteral("Copier l'URL"), QStringLiteral("Selectionner tout"), QStringLiteral("Rechercher sur la page")}},
        {QStringLiteral("Affichage"),
         {QStringLiteral("Fermer la fen\u00eatre active"), QStringLiteral("Fermer toutes les fen\u00eatres"),
          QStringLiteral("Taille du texte"), QStringLiteral("Afficher la source")}},
        {QStringLiteral("Outils"),
         {QStringLiteral("Prise de notes"), QStringLiteral("Liste de sites web"), QStringLiteral("Base personnelle"),
          QStringLiteral("Base g\u00e9n\u00e9rale"), QStringLiteral("Lire un fichier du cache"),
          QStringLiteral("Consulter l'historique"), QStringLiteral("Afficher l'historique en html"),
          QStringLiteral("Editer le d\u00e9tail de la session"), QStringLiteral("Barres d'outils")}},
        {QStringLiteral("Editeurs"),
         {QStringLiteral("Ouvrir un \u00e9diteur"), QStringLiteral("Editeur Html"), QStringLiteral("Editeur Texte"),
          QStringLiteral("Fermer un \u00e9diteur"), QStringLiteral("Nouveau"), QStringLiteral("Ouvrir"),
          QStringLiteral("Enregistrer"), QStringLiteral("Enregistrer sous")}},
    };
    return commands;
}

// The longest command of `names` that `text` begins with (as a whole word), or "".
QString leadingCommand(const QString &text, const QStringList &names)
{
    QString best;
    for (const QString &name : names) {
        if (!text.startsWith(name) || name.size() <= best.size())
            continue;
        if (text.size() > name.size() && text.at(name.size()).isLetterOrNumber())
            continue;
        best = name;
    }
    return best;
}

// Follows "A > B > C" from the top-level menu A: the names of the steps that
// do not exist (empty when the whole path exists). The text after the last
// step may go on with other words ("... ouvre la page").
QString missingStep(frmBrowser *w, const QString &menuCaption, QString rest)
{
    const QMenu *menu = topMenu(w, menuCaption);
    if (!menu)
        return menuCaption;
    for (;;) {
        const QAction *best = nullptr;
        for (const QAction *a : menu->actions()) {
            const QString c = plain(a->text());
            if (a->isSeparator() || c.isEmpty() || !rest.startsWith(c))
                continue;
            const QChar after = rest.size() > c.size() ? rest.at(c.size()) : QChar(' ');
            if (after.isLetterOrNumber())
                continue;
            if (!best || c.size() > plain(best->text()).size())
                best = a;
        }
        if (!best)
            return rest.section(QLatin1Char(' '), 0, 3);
        rest = rest.mid(plain(best->text()).size());
        static const QRegularExpression next(QStringLiteral("^\\s*>\\s*"));
        const auto m = next.match(rest);
        if (!m.hasMatch() || !best->menu())
            return QString();
        rest = rest.mid(m.capturedLength());
        menu = best->menu();
    }
}

} // namespace

class TestShippedPages : public QObject {
    Q_OBJECT

    std::unique_ptr<RunningApp> m_app;

    frmBrowser *program()
    {
        if (!m_app) {
            m_app = std::make_unique<RunningApp>();
            m_app->configure(QStringLiteral("page d'accueil"), QStringLiteral("non"));
            if (!m_app->start())
                return nullptr;
        }
        return m_app->window();
    }

    static void pageRows()
    {
        QTest::addColumn<QString>("page");
        for (const QString &p : shippedPages())
            QTest::newRow(qPrintable(p)) << p;
    }

private slots:
    void cleanupTestCase() { m_app.reset(); }

    void thereArePages() { QVERIFY(shippedPages().size() > 50); }

    void encodingAndLineEnds_data() { pageRows(); }
    void encodingAndLineEnds()
    {
        QFETCH(QString, page);
        const QByteArray bytes = bytesOf(page);
        QVERIFY(!bytes.isEmpty());
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const char c = bytes.at(i);
            if (c == '\n')
                QVERIFY2(i > 0 && bytes.at(i - 1) == '\r', qPrintable(QStringLiteral("LF without CR at %1").arg(i)));
            if (c == '\r')
                QVERIFY2(i + 1 < bytes.size() && bytes.at(i + 1) == '\n', qPrintable(QStringLiteral("CR alone at %1").arg(i)));
            // Bytes that Windows-1252 leaves undefined.
            const uchar u = uchar(c);
            QVERIFY2(u != 0x81 && u != 0x8D && u != 0x8F && u != 0x90 && u != 0x9D,
                     qPrintable(QStringLiteral("byte %1 at %2").arg(u, 2, 16).arg(i)));
        }
        const QString text = textOf(page);
        // UTF-8 read as Windows-1252 shows as "Ã©", "Ã¨", "Â«": a lead byte followed by a continuation byte.
        QByteArray continuation;
        for (int b = 0x80; b < 0xC0; ++b)
            continuation += char(b);
        const QString follows = TextFile::decode(continuation);
        for (qsizetype i = 0; i + 1 < text.size(); ++i)
            if (text.at(i) == QChar(0xC3) || text.at(i) == QChar(0xC2))
                QVERIFY2(!follows.contains(text.at(i + 1)), qPrintable(QStringLiteral("UTF-8 at %1: %2").arg(i).arg(text.mid(i, 8))));
        QVERIFY(text.contains(QLatin1String("charset=windows-1252"), Qt::CaseInsensitive));
    }

    void noScript_data() { pageRows(); }
    void noScript()
    {
        QFETCH(QString, page);
        const QString text = textOf(page);
        QVERIFY(!text.contains(QLatin1String("<script"), Qt::CaseInsensitive));
        QVERIFY(!text.contains(QLatin1String("javascript:"), Qt::CaseInsensitive));
        static const QRegularExpression handler(QStringLiteral("<[^>]*\\son[a-z]+\\s*="), QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(!handler.match(text).hasMatch(), qPrintable(handler.match(text).captured()));
    }

    void localLinks_data() { pageRows(); }
    void localLinks()
    {
        QFETCH(QString, page);
        const QString text = textOf(page);
        const QString folder = QFileInfo(kData + QLatin1Char('/') + page).path();
        static const QRegularExpression link(QStringLiteral("\\s(?:href|src)\\s*=\\s*\"([^\"]*)\""),
                                             QRegularExpression::CaseInsensitiveOption);
        for (auto it = link.globalMatch(text); it.hasNext();) {
            const QString target = it.next().captured(1);
            const QUrl url(target);
            if (!url.scheme().isEmpty()) {
                QVERIFY2(url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")
                             || url.scheme() == QLatin1String("mailto"),
                         qPrintable(target));
                continue;
            }
            const QString path = url.path(QUrl::FullyDecoded);
            const QString file = path.isEmpty() ? kData + QLatin1Char('/') + page : QDir(folder).filePath(path);
            // Exactly as written: the pages are read on a file system that minds case.
            QVERIFY2(QFileInfo(file).isFile(), qPrintable(QStringLiteral("%1: no %2").arg(page, target)));
            const QString anchor = url.fragment(QUrl::FullyDecoded);
            if (anchor.isEmpty())
                continue;
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString targetText = TextFile::decode(f.readAll());
            const QRegularExpression named(QStringLiteral("\\s(?:id|name)\\s*=\\s*\"%1\"").arg(QRegularExpression::escape(anchor)));
            QVERIFY2(named.match(targetText).hasMatch(), qPrintable(QStringLiteral("%1: no anchor %2").arg(page, target)));
        }
    }

    // Every page a menu opens, under the name the menu uses, exactly.
    void menuPages_data()
    {
        QTest::addColumn<QString>("page");
        QStringList pages{QStringLiteral("/Aide/Aide.htm"), GuideMenus::stepsPage()};
        pages << GuideMenus::researchPages();
        for (const auto *items : {&GuideMenus::favoritesItems(), &GuideMenus::methodItems(),
                                  &GuideMenus::activitiesItems(), &GuideMenus::helpItems()})
            for (const GuideMenus::Item &item : *items)
                if (!item.page.isEmpty())
                    pages << item.page;
        // The home page the settings name.
        const QString ini = TextFile::decode(bytesOf(QStringLiteral("QORV.ini")));
        static const QRegularExpression home(QStringLiteral("nom de la page d'accueil=([^\\r\\n]*)"));
        pages << QStringLiteral("/Html/") + home.match(ini).captured(1);
        pages.removeDuplicates();
        for (const QString &p : pages)
            QTest::newRow(qPrintable(p)) << p;
    }
    void menuPages()
    {
        QFETCH(QString, page);
        QVERIFY(page.startsWith(QLatin1Char('/')));
        QVERIFY2(QFileInfo(kData + page).isFile(), qPrintable(page));
    }

    // "Menu > Item > Subitem" in any page, and the items named in bold under
    // each "Menu ..." heading of the help page, are commands of the program.
    void menuCommands_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("menus");     // the top-level menus, separated by '|'
        QTest::addColumn<QString>("named");     // as the page writes it
        QTest::addColumn<bool>("path");         // "A > B" (true) or an item of `menus` at any depth
        static const QRegularExpression chain(QStringLiteral("(?:^|[\\s(])(Fichier|Edition|Affichage|Outils|Editeurs|Signets|Moteurs|M\u00e9thode|Activit\u00e9s)\\s*>\\s*([^<.,;:]+)"));
        for (const QString &p : shippedPages()) {
            const QString text = unescaped(textOf(p)).replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "))
                                     .replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
            for (auto it = chain.globalMatch(text); it.hasNext();) {
                const auto m = it.next();
                QTest::newRow(qPrintable(p + QStringLiteral(": ") + m.captured(1) + QStringLiteral(" > ") + m.captured(2).trimmed()))
                    << p << m.captured(1) << m.captured(2).trimmed() << true;
            }
        }
        // The help page: bold items under each menu's heading.
        const QString help = textOf(QStringLiteral("Aide/Aide.htm"));
        static const QRegularExpression section(QStringLiteral("<h2[^>]*>Menus? ([^<]*)</h2>(.*?)(?=<h2|$)"),
                                                QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression bold(QStringLiteral("<strong>([^<]*)</strong>"));
        for (auto it = section.globalMatch(help); it.hasNext();) {
            const auto s = it.next();
            const QString menus = s.captured(1).replace(QLatin1String(" et "), QLatin1String("|")).trimmed();
            for (auto b = bold.globalMatch(s.captured(2)); b.hasNext();) {
                // "A, B" names two items; "A > B" an item of A's submenu.
                for (QString named : unescaped(b.next().captured(1)).split(QLatin1Char(','))) {
                    named = named.trimmed();
                    const bool isPath = named.contains(QLatin1Char('>')) && !menus.contains(QLatin1Char('|'));
                    QTest::newRow(qPrintable(QStringLiteral("Aide/Aide.htm: menu %1: %2").arg(menus, named)))
                        << QStringLiteral("Aide/Aide.htm") << menus << named << isPath;
                }
            }
        }
    }
    void menuCommands()
    {
        QFETCH(QString, menus);
        QFETCH(QString, named);
        QFETCH(bool, path);
        frmBrowser *w = program();
        QVERIFY(w);
        if (path) {
            const QString missing = missingStep(w, menus, named);
            if (missing.isEmpty())
                return;
            // Not in the program (yet): then it must be a command the design gives that menu.
            const QString step = leadingCommand(named, specified().value(menus));
            QVERIFY2(!step.isEmpty(), qPrintable(QStringLiteral("no \"%1\" in %2").arg(missing, menus)));
            QSKIP(qPrintable(QStringLiteral("\"%1\" (%2) is not built yet").arg(step, menus)));
        }
        QStringList items;
        QStringList designed;
        for (const QString &menu : menus.split(QLatin1Char('|'))) {
            QMenu *m = topMenu(w, menu);
            QVERIFY2(m, qPrintable(menu));
            collect(m, items);
            designed << specified().value(menu);
        }
        // The menus themselves may be named.
        if (items.contains(plain(named)) || menus.split(QLatin1Char('|')).contains(plain(named)))
            return;
        QVERIFY2(designed.contains(plain(named)), qPrintable(QStringLiteral("no \"%1\" in %2").arg(named, menus)));
        QSKIP(qPrintable(QStringLiteral("\"%1\" (%2) is not built yet").arg(named, menus)));
    }
};

QORV_TEST_MAIN(TestShippedPages)
#include "tst_shippedpages.moc"
