#pragma once

#include "RunningApp.h"
#include "SqlFixture.h"

#include "browser/frmBrowser.h"
#include "platform/Clock.h"
#include "platform/WebBrowser.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

// The program on its own copy of the application folder, starting on the empty
// page, with the guest profile's database and local pages under a temporary folder.
struct CollectionsApp : RunningApp {
    QTemporaryDir pages;

    CollectionsApp() { configure(QStringLiteral("page d'accueil"), QStringLiteral("non")); }

    bool begin() { return start() && waitForFirstPage(); }
    frmBrowser *w() const { return window(); }

    QString database() const { return fixture.path(QStringLiteral("Profils/invit\u00e9/donn\u00e9es.mdb")); }
    QString profileFile(const QString &name) const { return fixture.path(QStringLiteral("Profils/invit\u00e9/") + name); }
    bool sql(const QByteArray &text) const { return SqlFixture::exec(database(), text); }
    QStringList rows(const QByteArray &query) const { return SqlFixture::rows(database(), query); }

    // A local page titled `title`; its address as the address bar shows it.
    QString page(const QString &name, const QString &title, const QString &body)
    {
        const QString path = pages.filePath(name + QStringLiteral(".htm"));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1</title></head><body><p id=\"p\">%2</p></body></html>")
                        .arg(title, body).toUtf8());
        return path;
    }

    // Loads the page in tab 1 and waits for its caption.
    bool show(const QString &path, const QString &title)
    {
        return load(0, path) && QTest::qWaitFor([&] { return w()->tabCaption(w()->CurrentTab()) == title; }, 10000);
    }

    // Selects the text of the page's paragraph and waits until the page has it.
    bool select(const QString &expected)
    {
        WebBrowser *b = w()->ActiveBrowser();
        b->page()->runJavaScript(QStringLiteral(
            "var r = document.createRange(); r.selectNodeContents(document.getElementById('p'));"
            "var s = window.getSelection(); s.removeAllRanges(); s.addRange(r);"));
        return QTest::qWaitFor([&] { return b->selectedText() == expected; }, 10000);
    }

    QAction *item(const QString &name) const { return w()->findChild<QAction *>(name); }
    template <class T> T *loaded(const QString &name) const { return w()->windows().loaded<T>(name); }
    // A window closed by its own command is gone once the events are processed.
    bool gone(const QString &name) const
    {
        return QTest::qWaitFor([&] { return !w()->windows().loaded(name); }, 5000);
    }
};
