// Mouse events go through the window system, so that each reaches the widget
// under the pointer as a user's would.
#define QTEST_QPA_MOUSE_HANDLING

#include "GuideApp.h"
#include "LoopbackServer.h"
#include "TestMain.h"

#include "guide/frmAbout.h"
#include "platform/Shell.h"
#include "platform/Twips.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace {

// PATH for the lifetime of the guard.
class SearchPath {
public:
    explicit SearchPath(const QString &path) : m_old(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(path)); }
    ~SearchPath() { qputenv("PATH", m_old); }

private:
    QByteArray m_old;
};

bool writeScript(const QString &path, const QByteArray &text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size()
        && f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool underlined(const QLabel *l) { return l->font().underline(); }
bool blue(const QLabel *l) { return l->palette().color(QPalette::WindowText) == QColor(0, 0, 255); }

} // namespace

class TestAbout : public QObject {
    Q_OBJECT
    std::unique_ptr<GuideApp> h;
    LoopbackServer server;
    QString savedSite;
    QByteArray savedRegistry;
    QList<QUrl> opened;
    QList<QUrl> chosen;
    bool openerAnswer = true;
    int pageRequests = 0;   // the support page's requests before the test

    QString siteAddress() const { return server.url(QString()).toString(); }
    // Requests for the support page itself during this test (the engine may ask for an icon as well).
    int supportRequests() const { return server.requests(QStringLiteral("/")) - pageRequests; }

    // The about box while it is loaded.
    frmAbout *aboutBox() const { return h->window()->windows().loaded<frmAbout>(QStringLiteral("frmAbout")); }

    frmAbout *openAbout()
    {
        QAction *about = h->action(QStringLiteral("mnu_About"));
        if (!about)
            return nullptr;
        about->trigger();
        frmAbout *box = aboutBox();
        if (box && !QTest::qWaitForWindowExposed(box))
            return nullptr;
        return box;
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(Twips::twipsPerPixel(), 15);
        server.serve(QStringLiteral("/"), "<html><head><title>Support</title></head><body>Support</body></html>");
        savedSite = frmAbout::SupportSiteAddress;
        frmAbout::SupportSiteAddress = siteAddress();
        // No desktop program is ever opened: the opener and chooser only record.
        Shell::setOpener([this](const QUrl &url) {
            opened << url;
            return openerAnswer;
        });
        Shell::setChooser([this](const QUrl &url) { chosen << url; });
        h = std::make_unique<GuideApp>();
        QVERIFY(h->begin(QStringLiteral("non")));
        savedRegistry = h->fixture.readFile(QStringLiteral("registre.ini"));
    }
    void cleanupTestCase()
    {
        h.reset();
        Shell::resetHandlers();
        frmAbout::SupportSiteAddress = savedSite;
    }
    void init()
    {
        h->calls.clear();
        opened.clear();
        chosen.clear();
        pageRequests = server.requests(QStringLiteral("/"));
    }
    void cleanup()
    {
        if (frmAbout *box = aboutBox())
            box->close();
        QTRY_VERIFY(!aboutBox());
        QVERIFY(h->fixture.writeFile(QStringLiteral("registre.ini"), savedRegistry));
        openerAnswer = true;
        QVERIFY(h->restore());
    }

    void box()
    {
        frmAbout *box = openAbout();
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QCOMPARE(box->windowModality(), Qt::ApplicationModal);
        QCOMPARE(box->windowTitle(), QStringLiteral("Support technique"));
        QCOMPARE(box->size(), QSize(366, 235));
        QCOMPARE(box->minimumSize(), box->maximumSize());
        QCOMPARE(box->lblTitle->text(), QStringLiteral("Navigateur éducatif Qorv"));
        QCOMPARE(box->lblDescription->text(), QStringLiteral("Qorvena"));
        QCOMPARE(box->lblVersion->text(), QStringLiteral("1.0"));
        QCOMPARE(box->Label1->text(), QStringLiteral("Mel  :"));
        QCOMPARE(box->Label2->text(), QStringLiteral("Site web  :"));
        QCOMPARE(box->Mel->text(), QStringLiteral("support@qorv.example.org"));
        QCOMPARE(box->Web->text(), siteAddress());
        QCOMPARE(box->lblMaker->text(), QStringLiteral("Projet Qorv"));
        QCOMPARE(box->cmdOK->text(), QStringLiteral("OK"));
        QVERIFY(box->cmdOK->isDefault());
        QCOMPARE(box->cmdSysInfo->text(), QStringLiteral("&Info système "));
        QVERIFY(blue(box->Web) && blue(box->Mel));
        QVERIFY(!underlined(box->Web) && !underlined(box->Mel));
        // The program's icon, at its place, as the main window bears it.
        const QPixmap shown = box->picIcon->pixmap();
        QCOMPARE(shown.size(), QSize(32, 32));
        QCOMPARE(shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 QImage(QStringLiteral(":/icons/qorv-32.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied));
        QCOMPARE(box->picIcon->pos(), QPoint(Twips::toPixels(138), Twips::toPixels(240)));
        QVERIFY(!h->window()->windowIcon().isNull());
        QCOMPARE(h->window()->windowIcon().availableSizes().size(), 8);

        // One box at most.
        h->action(QStringLiteral("mnu_About"))->trigger();
        QCOMPARE(aboutBox(), box);
        QCOMPARE(h->window()->findChildren<frmAbout *>().size(), 1);
    }

    // After the box closes, whichever way: the address text equal to the
    // support site (exactly) sends the active tab there.
    void addressComparison_data()
    {
        QTest::addColumn<QString>("text");   // "@" stands for the support site
        QTest::addColumn<QString>("closing");
        QTest::addColumn<bool>("navigates");
        QTest::newRow("equal, OK") << "@" << "OK" << true;
        QTest::newRow("equal, Enter") << "@" << "Enter" << true;
        QTest::newRow("equal, Escape") << "@" << "Escape" << true;
        QTest::newRow("equal, close box") << "@" << "close" << true;
        QTest::newRow("equal plus /") << "@/" << "OK" << false;
        QTest::newRow("other case") << "HTTP://127.0.0.1:" << "OK" << false;
        QTest::newRow("other text") << "http://127.0.0.1:1/" << "OK" << false;
    }
    void addressComparison()
    {
        QFETCH(QString, text);
        QFETCH(QString, closing);
        QFETCH(bool, navigates);
        if (text.startsWith(QLatin1String("HTTP")))
            text = siteAddress().toUpper();
        text.replace(QLatin1Char('@'), siteAddress());
        frmBrowser *w = h->window();
        w->cboAddress()->setEditText(text);
        const QString before = h->activeUrl();
        const qint16 tabs = w->TabCount();

        frmAbout *box = openAbout();
        QVERIFY(box);
        QCOMPARE(supportRequests(), 0);
        PageWait page(h->client());
        if (closing == QLatin1String("OK"))
            QTest::mouseClick(box->cmdOK, Qt::LeftButton);
        else if (closing == QLatin1String("Enter"))
            QTest::keyClick(box, Qt::Key_Return);
        else if (closing == QLatin1String("Escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->close();
        QTRY_VERIFY(!aboutBox());
        QCOMPARE(w->TabCount(), tabs);
        if (navigates) {
            QVERIFY(page.wait());
            QCOMPARE(supportRequests(), 1);
            QCOMPARE(h->activeUrl(), siteAddress() + QLatin1Char('/'));
        } else {
            QCOMPARE(h->activeUrl(), before);
            // The same box closed again with the site's address: that navigation is the first request.
            w->cboAddress()->setEditText(siteAddress());
            QVERIFY(openAbout());
            QVERIFY(h->after([&] { QTest::mouseClick(aboutBox()->cmdOK, Qt::LeftButton); }));
            QCOMPARE(h->activeUrl(), siteAddress() + QLatin1Char('/'));
            QCOMPARE(supportRequests(), 1);
        }
    }

    // "non" does not matter: the site opens in a new tab, and the box closes.
    void webLink()
    {
        QCOMPARE(h->settings()->MultiTabNavigation, QStringLiteral("non"));
        frmBrowser *w = h->window();
        const qint16 tabs = w->TabCount();
        frmAbout *box = openAbout();
        QVERIFY(box);
        QVERIFY(h->after([&] { QTest::mouseClick(box->Web, Qt::LeftButton); }));
        QTRY_VERIFY(!aboutBox());
        QCOMPARE(w->TabCount(), qint16(tabs + 1));
        QCOMPARE(w->CurrentTab(), w->TabCount());
        QCOMPARE(supportRequests(), 1);
        QCOMPARE(h->activeUrl(), siteAddress() + QLatin1Char('/'));
        QVERIFY(opened.isEmpty());
    }

    // The mail link asks the desktop; on failure, the message and the choice
    // of a program. The box stays open either way.
    void mailLink_data()
    {
        QTest::addColumn<bool>("desktopOpens");
        QTest::newRow("opened") << true;
        QTest::newRow("no mail program") << false;
    }
    void mailLink()
    {
        QFETCH(bool, desktopOpens);
        openerAnswer = desktopOpens;
        frmAbout *box = openAbout();
        QVERIFY(box);
        QTest::mouseClick(box->Mel, Qt::LeftButton);
        const QUrl mail(QStringLiteral("mailto:support@qorv.example.org"));
        QCOMPARE(opened, QList<QUrl>{mail});
        if (desktopOpens) {
            QVERIFY(h->calls.isEmpty());
            QVERIFY(chosen.isEmpty());
        } else {
            QCOMPARE(h->calls.size(), 1);
            QCOMPARE(h->calls[0].text, QStringLiteral("Impossible d'ouvrir le logiciel de messagerie configuré par défaut."));
            QCOMPARE(h->calls[0].style, int(vbOKOnly));
            QCOMPARE(h->calls[0].title, QStringLiteral("Qorv"));
            QCOMPARE(chosen, QList<QUrl>{mail});
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(aboutBox(), box);
        QVERIFY(box->isVisible());
    }

    // Onto a link: underlined; onto a caption: unchanged; onto the background:
    // no underline. Always blue.
    void hover()
    {
        frmAbout *box = openAbout();
        QVERIFY(box);
        const QPoint background(Twips::toPixels(240), Twips::toPixels(1300));
        QVERIFY(!box->childAt(background));

        QTest::mouseMove(box->Web);
        QVERIFY(underlined(box->Web));
        QVERIFY(!underlined(box->Mel));
        QTest::mouseMove(box->Label2);
        QVERIFY(underlined(box->Web));
        QTest::mouseMove(box, background);
        QVERIFY(!underlined(box->Web));
        QTest::mouseMove(box->Mel);
        QVERIFY(underlined(box->Mel));
        QVERIFY(!underlined(box->Web));
        QTest::mouseMove(box->Web);
        QVERIFY(underlined(box->Web) && underlined(box->Mel));
        QTest::mouseMove(box, background);
        QVERIFY(!underlined(box->Web) && !underlined(box->Mel));
        QVERIFY(blue(box->Web) && blue(box->Mel));
        QVERIFY(box->isVisible());
    }

    // "&Info système ": the program the registry names, found on the search
    // path (or in the "Shared Tools Location" folder), or the message.
    void systemInformation_data()
    {
        QTest::addColumn<QStringList>("programs");   // on the search path, each writing its own marker
        QTest::addColumn<QStringList>("broken");     // on the search path, but cannot start
        QTest::addColumn<QString>("msinfoFolder");   // "", "with MSINFO32.EXE" or "without"
        QTest::addColumn<QString>("started");        // the marker expected, "" for the message
        QTest::newRow("no program") << QStringList() << QStringList() << "" << "";
        QTest::newRow("hardinfo") << QStringList{"hardinfo"} << QStringList() << "" << "hardinfo";
        QTest::newRow("first in order") << QStringList{"plasma-systemmonitor", "gnome-system-monitor"} << QStringList()
                                        << "" << "gnome-system-monitor";
        QTest::newRow("plasma alone") << QStringList{"plasma-systemmonitor"} << QStringList() << "" << "plasma-systemmonitor";
        QTest::newRow("fails to start") << QStringList() << QStringList{"hardinfo"} << "with MSINFO32.EXE" << "";
        QTest::newRow("MSINFO folder") << QStringList() << QStringList() << "with MSINFO32.EXE" << "MSINFO32.EXE";
        QTest::newRow("MSINFO folder without the program") << QStringList() << QStringList() << "without" << "";
    }
    void systemInformation()
    {
        QFETCH(QStringList, programs);
        QFETCH(QStringList, broken);
        QFETCH(QString, msinfoFolder);
        QFETCH(QString, started);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString bin = tmp.filePath(QStringLiteral("bin"));
        const QString markers = tmp.filePath(QStringLiteral("markers"));
        const QString tools = tmp.filePath(QStringLiteral("outils"));
        QVERIFY(QDir().mkpath(bin) && QDir().mkpath(markers) && QDir().mkpath(tools));
        auto script = [&](const QString &name) {
            return QByteArray("#!/bin/sh\necho started > '") + QFile::encodeName(markers + QLatin1Char('/') + name) + "'\n";
        };
        for (const QString &p : programs)
            QVERIFY(writeScript(bin + QLatin1Char('/') + p, script(p)));
        for (const QString &p : broken)
            QVERIFY(writeScript(bin + QLatin1Char('/') + p, "#!/nonexistent/interpreter\n"));
        if (msinfoFolder == QLatin1String("with MSINFO32.EXE"))
            QVERIFY(writeScript(tools + QStringLiteral("/MSINFO32.EXE"), script(QStringLiteral("MSINFO32.EXE"))));
        QByteArray store;
        if (!msinfoFolder.isEmpty())
            store = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\r\nMSINFO="
                + QFile::encodeName(tools) + "\r\n";
        QVERIFY(h->fixture.writeFile(QStringLiteral("registre.ini"), store));
        const SearchPath path(bin);

        frmAbout *box = openAbout();
        QVERIFY(box);
        QTest::mouseClick(box->cmdSysInfo, Qt::LeftButton);
        if (started.isEmpty()) {
            QCOMPARE(h->messages(), QStringList{QStringLiteral("Le système d'information est indisponible actuellement.")});
            QCOMPARE(h->calls[0].style, int(vbOKOnly));
            QCOMPARE(h->calls[0].title, QStringLiteral("Qorv"));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(markers + QLatin1Char('/') + started), 10000);
            QVERIFY(h->calls.isEmpty());
        }
        QCOMPARE(QDir(markers).entryList(QDir::Files), started.isEmpty() ? QStringList() : QStringList{started});
        QVERIFY(box->isVisible());
    }

    void getKeyValue_data()
    {
        QTest::addColumn<QString>("line");   // the value's line in the store
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("value");
        const QString longText(1023, QLatin1Char('x'));
        QTest::newRow("text") << "Valeur=/usr/bin/outil" << true << "/usr/bin/outil";
        QTest::newRow("number") << "Valeur=dword:0000002a" << true << "2A";
        QTest::newRow("1023 characters") << "Valeur=" + longText << true << longText;
        QTest::newRow("1024 characters") << "Valeur=" + longText + "x" << false << "";
        QTest::newRow("no such value") << "Autre=1" << false << "";
    }
    void getKeyValue()
    {
        QFETCH(QString, line);
        QFETCH(bool, read);
        QFETCH(QString, value);
        QVERIFY(h->fixture.writeFile(QStringLiteral("registre.ini"),
                                     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Essai]\r\n" + line.toLatin1() + "\r\n"));
        frmAbout *box = openAbout();
        QVERIFY(box);
        QString got = QStringLiteral("avant");
        QCOMPARE(box->GetKeyValue(RegistryRoot::LocalMachine, QStringLiteral("software\\essai"), QStringLiteral("valeur"), got),
                 read);
        QCOMPARE(got, value);
        got = QStringLiteral("avant");
        QVERIFY(!box->GetKeyValue(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\Absent"), QStringLiteral("Valeur"), got));
        QCOMPARE(got, QString());
    }

    // "Aide et mise à jour": always a new tab.
    void helpPage()
    {
        frmBrowser *w = h->window();
        const qint16 tabs = w->TabCount();
        QVERIFY(h->after([&] { h->action(QStringLiteral("mnuAide"))->trigger(); }));
        const QString page = h->appDir() + QStringLiteral("/Aide/Aide.htm");
        QCOMPARE(w->TabCount(), qint16(tabs + 1));
        QCOMPARE(w->CurrentTab(), w->TabCount());
        QCOMPARE(h->activeUrl(), GuideApp::url(page));
    }
};

QORV_TEST_MAIN(TestAbout)
#include "tst_about.moc"
