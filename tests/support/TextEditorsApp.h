#pragma once

#include "RunningApp.h"

#include "browser/frmBrowser.h"
#include "browser/frmOpen.h"
#include "editors/EditorDock.h"
#include "editors/EditorDocuments.h"
#include "editors/EditorMenus.h"
#include "editors/EditorToolBar.h"
#include "editors/EditorToolBarCommands.h"
#include "editors/TextEditor.h"
#include "editors/TextEditorCommands.h"
#include "platform/CommonDialog.h"
#include "platform/HtmlEditing.h"
#include "platform/MsgBox.h"

#include <QAction>
#include <QComboBox>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QTextCursor>

// The whole program, started on a copy of the shipped folder, with its editors
// at hand. Every modal window is answered from a queue (then OK) and recorded.
struct TextEditorsApp {
    RunningApp app;
    QList<QVariant> answers;

    TextEditorsApp()
    {
        app.answer = [this](const DialogCall &) -> QVariant {
            return answers.isEmpty() ? QVariant(int(vbOK)) : answers.takeFirst();
        };
    }

    bool start() { return app.start(); }
    frmBrowser &window() const { return *app.window(); }
    EditorDock &dock() const { return *app.parts().editors; }
    template <class T> T &part(const char *name) const
    {
        return *dock().findChild<T *>(QLatin1String(name));
    }
    TextEditor &rtf() const { return *qobject_cast<TextEditor *>(dock().Rtf()); }
    HtmlEditing &html() const { return *dock().DHTMLEdit1(); }
    TextEditorCommands &text() const { return part<TextEditorCommands>("TextEditorCommands"); }
    EditorDocuments &documents() const { return part<EditorDocuments>("EditorDocuments"); }
    EditorToolBar &bar() const { return part<EditorToolBar>("EditorToolBar"); }
    EditorMenus &menus() const { return part<EditorMenus>("EditorMenus"); }
    EditorToolBarCommands &barCommands() const { return part<EditorToolBarCommands>("EditorToolBarCommands"); }

    void run(const QString &key) { window().runCommand(key); }
    // Runs `trigger` and waits, in a blocking event loop, for the HTML editor's
    // next document to be ready (a document it loads, a new or a template one).
    bool afterDocument(const std::function<void()> &trigger, int timeoutMs = 30000)
    {
        bool complete = false;
        QEventLoop loop;
        const QMetaObject::Connection ready = QObject::connect(&html(), &HtmlEditing::DocumentComplete, &loop, [&] {
            complete = true;
            loop.quit();
        });
        trigger();
        if (!complete) {
            QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
            loop.exec();
        }
        QObject::disconnect(ready);
        return complete;
    }
    // A tool bar button, clicked as the user clicks it.
    void click(const QString &key) { bar().button(key)->trigger(); }
    QList<DialogCall> takeCalls()
    {
        QList<DialogCall> calls = app.calls;
        app.calls.clear();
        return calls;
    }

    void openTextEditor() { run(QStringLiteral("mnuEdiTxt")); }
    // Back to the start between cases: no template chooser, both editors closed
    // (every save question answered "Non"), the HTML editor on a new empty
    // document, the text editor empty, the file dialogs on no file.
    bool reset()
    {
        answers.clear();
        if (QWidget *chooser = window().windows().loaded(QStringLiteral("frmMod")))
            chooser->close();
        if (!QTest::qWaitFor([this] { return !window().windows().loaded(QStringLiteral("frmMod")); }, 10000))
            return false;
        for (int i = 0; i < 3 && (dock().HtmlEditorOpen() || dock().TextEditorOpen()); ++i) {
            answers = {int(vbNo), int(vbNo)};
            run(QStringLiteral("mnuEditeurClose"));
        }
        answers.clear();
        if (!html().isReady() && !afterDocument([] {}))
            return false;
        if ((!html().CurrentDocumentPath().isEmpty() || html().IsDirty()) && !afterDocument([this] { html().NewDocument(); }))
            return false;
        rtf().clear();
        dock().TextModified = 0;
        if (auto *open = window().windows().window<frmOpen>(QStringLiteral("frmOpen")))
            open->dialog()->FileName.clear();
        for (CommonDialog *d : dock().findChildren<CommonDialog *>())
            d->FileName.clear();
        return true;
    }

    // Opens the HTML editor, closes the template chooser it shows, and waits for the editor.
    bool openHtmlEditor()
    {
        run(QStringLiteral("mnuEditeur"));
        if (QWidget *chooser = window().windows().loaded(QStringLiteral("frmMod")))
            chooser->close();
        return QTest::qWaitFor([this] { return !window().windows().loaded(QStringLiteral("frmMod")); }, 10000)
               && (html().isReady() || afterDocument([] {}));
    }
    // Types the text at the caret, key by key (a character without a key of its own goes in as typed text).
    void type(const QString &text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(&rtf(), c.toLatin1());
            else
                rtf().insertPlainText(QString(c));
        }
    }
    void selectAll() { rtf().selectAll(); }
    void select(int start, int end)
    {
        QTextCursor c = rtf().textCursor();
        c.setPosition(start);
        c.setPosition(end, QTextCursor::KeepAnchor);
        rtf().setTextCursor(c);
    }
    void caretAt(int position) { select(position, position); }
};
