#pragma once

#include "RunningApp.h"

#include "browser/StatusPanels.h"
#include "browser/frmBrowser.h"
#include "editors/DockedEditors.h"
#include "editors/EditorDock.h"
#include "editors/EditorMenus.h"
#include "editors/EditorToolBar.h"
#include "editors/HtmlContextMenu.h"
#include "editors/HtmlEditorCommands.h"
#include "platform/HtmlEditing.h"
#include "platform/HtmlEditingBridge.h"

#include "platform/WebBrowser.h"

#include <QAction>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QTest>
#include <QMenu>
#include <QSignalSpy>
#include <QToolBar>
#include <QWebEngineScript>

// The program running on a private application folder, with its editors' parts at hand.
struct EditorsApp {
    RunningApp app;
    frmBrowser *w = nullptr;
    EditorDock *dock = nullptr;
    EditorMenus *menus = nullptr;
    EditorToolBar *bar = nullptr;
    DockedEditors *docked = nullptr;
    HtmlEditorCommands *html = nullptr;
    HtmlContextMenu *context = nullptr;
    HtmlEditing *edit = nullptr;

    bool start()
    {
        if (!app.start())
            return false;
        w = app.window();
        dock = app.parts().editors;
        if (!dock)
            return false;
        menus = dock->findChild<EditorMenus *>();
        bar = dock->findChild<EditorToolBar *>();
        docked = dock->findChild<DockedEditors *>();
        html = dock->findChild<HtmlEditorCommands *>();
        context = dock->findChild<HtmlContextMenu *>();
        edit = dock->DHTMLEdit1();
        // The first document of the run has loaded the block formats.
        QDeadlineTimer deadline(30000);
        while (dock->BlockFormatsLoaded != -1 && !deadline.hasExpired())
            QTest::qWait(20);
        return dock->BlockFormatsLoaded == -1 && menus && bar && docked && html && context && edit;
    }

    // Stands for the editor reporting these command states (every other command 0).
    void report(const QMap<int, int> &status, const QVariantMap &values = {})
    {
        QVariantMap map;
        for (auto it = status.cbegin(); it != status.cend(); ++it)
            map.insert(QString::number(it.key()), it.value());
        QVariantMap state = values;
        state.insert(QStringLiteral("status"), map);
        edit->findChild<HtmlEditingBridge *>()->update(state);
    }

    // Runs a script in the editor's own world that sets the range r, then waits for the states it gives.
    bool select(const QString &script)
    {
        QSignalSpy changed(edit, &HtmlEditing::DisplayChanged);
        edit->page()->runJavaScript(QStringLiteral("(function(){var s=document.getSelection(),r=document.createRange();%1;"
                                                   "s.removeAllRanges();s.addRange(r);qorvEdit.refresh('test');})()")
                                        .arg(script),
                                    QWebEngineScript::ApplicationWorld);
        return changed.wait(10000);
    }
    QString body() const
    {
        const QString html = edit->DocumentHTML();
        const int from = html.indexOf(QLatin1String("<body"));
        return from < 0 ? html : html.mid(from);
    }
    // Loads a document into the editor and waits until it is ready.
    bool load(const QString &relative, const QByteArray &bytes)
    {
        if (!app.fixture.writeFile(relative, bytes))
            return false;
        QSignalSpy done(edit, &HtmlEditing::DocumentComplete);
        return edit->LoadDocument(app.fixture.path(relative)) && done.wait(30000);
    }
};
