// Hostile text pushed through the two docked editors and the template chooser
// of the running program. An editor view runs no script of its document (a
// payload's script would set window.__pwned in the document's world); a file
// the user opens or names is read and written under exactly that name, in
// exactly that folder, or refused with the save message; a document opened,
// changed through the editor (typed, pasted, a link, an image, bold), saved
// and opened again gives back the same text, and saved, runs nothing of the
// value in a browser tab either.
#include "TestFiles.h"
#include "PageScript.h"
#include "Payloads.h"
#include "RunningApp.h"
#include "TestMain.h"

#include "browser/frmBrowser.h"
#include "editors/EditorDock.h"
#include "editors/EditorToolBar.h"
#include "editors/TextEditorCommands.h"
#include "editors/frmMod.h"
#include "platform/HtmlEditing.h"
#include "platform/HtmlText.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"
#include "settings/Settings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// True when the system can hold `name` as one file name in a folder.
bool fileNameOnDisk(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0)) && name.toUtf8().size() <= 255;
}

// The page-side witness: a script of the document, first in its head, that
// marks the document's root when the document's scripts run ("ran") and when
// a payload's script sets the marker ("pwned"). Both marks can be read from the
// program's world, where the document's own variables cannot be seen.
QString witness()
{
    const QString property = payloadMarker().section(QLatin1Char('.'), 1);
    return QStringLiteral("<script>var root = document.documentElement; root.setAttribute('data-ran', '1');"
                          " Object.defineProperty(window, '%1', { configurable: true,"
                          " get: function () { return 1; },"
                          " set: function () { root.setAttribute('data-pwned', '1'); } });</script>")
        .arg(property);
}

// A document holding the value as its title, as the text of a paragraph and as
// a link's address, the value's markup itself, and a French word.
QByteArray hostileDocument(const QString &value)
{
    const QString text = HtmlText::escape(value);
    QString attr = text;
    attr.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return (QStringLiteral("<html><head><meta charset=\"utf-8\">") + witness() + QStringLiteral("<title>") + text
            + QStringLiteral("</title></head><body><p id=\"v\">") + text + QStringLiteral("</p><p id=\"fr\">Fiche d'activit\u00e9</p>")
            + QStringLiteral("<p><a id=\"l\" href=\"") + attr + QStringLiteral("\">lien</a></p><div id=\"raw\">") + value
            + QStringLiteral("</div></body></html>"))
        .toUtf8();
}

QString saveMessage(const QString &reason)
{
    return QStringLiteral("Erreur lors de l'enregistrement du document ") + reason + QLatin1Char('.');
}

const QStringList &saveMessages()
{
    static const QStringList all{saveMessage(QStringLiteral("Chemin non trouv\u00e9 !")),
                                 saveMessage(QStringLiteral("Disque plein !")),
                                 saveMessage(QStringLiteral("Argument invalide !")),
                                 saveMessage(QStringLiteral("Acc\u00e8s refus\u00e9 !")),
                                 saveMessage(QStringLiteral("Erreur inattendue !"))};
    return all;
}

const QString kHeading = QStringLiteral("Fiche : ");
const QByteArray kWitnessPage = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><p>t\u00e9moin</p></body></html>").toUtf8();

// A whole RTF file of the text editor (Liberation Sans 12 pt) holding these paragraphs.
QByteArray rtfFile(const QByteArray &paragraphs)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl{\\f0\\fnil\\fcharset0 Liberation Sans;}}\r\n"
           "\\viewkind4\\uc1"
           + paragraphs + "}";
}

// One bold paragraph.
QByteArray boldParagraph(const QByteArray &text)
{
    return "\\pard\\ql {\\f0\\fs24\\b " + text + "}\\par\r\n";
}

// The heading and the value, bold, as RTF writes them: printable ASCII as it
// is, but for the three characters RTF escapes; every other character as its
// cp1252 byte or its UTF-16 number, a line end as the end of a paragraph.
QByteArray rtfParagraphs(const Payload &p)
{
    const QByteArray heading = kHeading.toLatin1();
    const QByteArray name(p.name);
    if (name == "backslash")
        return boldParagraph(heading + "a\\\\b");
    if (name == "right-to-left mark")
        return boldParagraph(heading + "\\u8238?exe.txt \\u8207?abc");
    if (name == "CR LF")
        return boldParagraph(heading + "http://127.0.0.1/a") + boldParagraph("<script>window.__pwned=1</script>");
    if (name == "NUL and controls")
        return boldParagraph(heading + "a\\'00b\\'01\\'1b<script>window.__pwned=1</script>");
    for (const QChar c : p.value)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e || c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            qFatal("no RTF written for the payload \"%s\"", p.name);
    return boldParagraph(heading + p.value.toLatin1());
}

} // namespace

class TstPayloadsEditors : public QObject {
    Q_OBJECT

    RunningApp *m_run = nullptr;
    frmBrowser *m_w = nullptr;
    EditorDock *m_dock = nullptr;
    QList<QString> m_files;   // the answers of the next file dialogs
    QList<QString> m_inputs;  // the answers of the next input boxes
    std::unique_ptr<QTemporaryDir> m_dir;

    HtmlEditing *editor() const { return m_dock->DHTMLEdit1(); }
    EditorToolBar *toolBar() const { return m_dock->findChild<EditorToolBar *>(); }
    QTextEdit *rtf() const { return m_dock->Rtf(); }
    QString folder() const { return m_dir->path(); }

    // The text a script gives in the editor's document, read from the program's world.
    QString inEditor(const QString &script) const
    {
        return runScript(editor(), script, 10000, QWebEngineScript::ApplicationWorld);
    }
    // The witness's marks in the document of `view`: "" when no script of the
    // document ran; "ran", "ran pwned" otherwise.
    QString scriptsIn(QWebEngineView *view) const
    {
        return runScript(view,
                         QStringLiteral("(function () { var r = document.documentElement, f = [];"
                                        " if (r.hasAttribute('data-ran')) f.push('ran');"
                                        " if (r.hasAttribute('data-pwned')) f.push('pwned');"
                                        " return f.join(' '); })()"),
                         10000, QWebEngineScript::ApplicationWorld);
    }
    // Runs `trigger` and waits for the editor's next document: ready for
    // editing, and loaded with everything it loads (error events included).
    bool editorLoads(const std::function<void()> &trigger)
    {
        QSignalSpy ready(editor(), &HtmlEditing::DocumentComplete);
        QSignalSpy loaded(editor(), &QWebEngineView::loadFinished);
        trigger();
        return (!ready.isEmpty() || ready.wait(30000)) && (!loaded.isEmpty() || loaded.wait(30000));
    }

    QWidget *editorPage() const { return editor()->focusProxy() ? editor()->focusProxy() : editor(); }
    // Every event sent to the editor before this call has been handled once it returns.
    bool settle()
    {
        QSignalSpy changed(editor(), &HtmlEditing::DisplayChanged);
        editor()->page()->runJavaScript(QStringLiteral("qorvEdit.refresh('test')"), QWebEngineScript::ApplicationWorld);
        return changed.wait(10000);
    }
    QString selectedInEditor() const { return inEditor(QStringLiteral("String(document.getSelection())")); }
    // Types the text in the editor, a key for each character (é has one, as on a French keyboard).
    void typeInEditor(const QString &text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(editorPage(), c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, editorPage(), Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        }
    }
    // What the edited document holds, read in the editor: the bold text, the
    // text of the body, the link's address and text, the image's address.
    QStringList editedParts() const
    {
        const QString script = QStringLiteral(
            "(function () { var b = document.querySelector('b, strong'), a = document.querySelector('a'),"
            " i = document.querySelector('img');"
            " return JSON.stringify([b ? b.textContent : null, document.body.textContent,"
            " a ? a.getAttribute('href') : null, a ? a.textContent : null, i ? i.getAttribute('src') : null]); })()");
        QStringList out;
        for (const QJsonValue &v : QJsonDocument::fromJson(inEditor(script).toUtf8()).array())
            out << (v.isNull() ? QStringLiteral("<absent>") : v.toString());
        return out;
    }

    // Runs `command`, answering its file dialog with `path`, and waits for the
    // document the editor loads.
    bool openInHtmlEditor(const QString &command, const QString &path)
    {
        m_files << path;
        return editorLoads([&] { m_w->runCommand(command); }) && editor()->url() == QUrl::fromLocalFile(path);
    }

    QStringList messageTexts() const
    {
        QStringList out;
        for (const DialogCall &c : messages())
            out << c.text;
        return out;
    }
    QList<DialogCall> messages() const
    {
        QList<DialogCall> out;
        for (const DialogCall &c : m_run->calls)
            if (c.kind == QLatin1String("MsgBox"))
                out << c;
        return out;
    }

private slots:
    void initTestCase()
    {
        m_run = new RunningApp;
        // File dialogs take the queued paths (then cancel); the save questions are answered No.
        m_run->answer = [this](const DialogCall &c) -> QVariant {
            if (c.kind == QLatin1String("FileOpen") || c.kind == QLatin1String("FileSave"))
                return m_files.isEmpty() ? QString() : m_files.takeFirst();
            if (c.kind == QLatin1String("InputBox"))
                return m_inputs.isEmpty() ? QString() : m_inputs.takeFirst();
            if (c.kind == QLatin1String("MsgBox"))
                return c.style & vbYesNo ? int(vbNo) : int(vbOK);
            return QVariant();
        };
        QVERIFY(m_run->start());
        m_w = m_run->window();
        m_dock = m_run->parts().editors;
        QVERIFY(m_dock);
        QVERIFY(m_run->waitForFirstPage());
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_run->calls.clear();
        m_files.clear();
        m_inputs.clear();
    }

    void cleanup()
    {
        if (QWidget *chooser = m_w->windows().loaded(QStringLiteral("frmMod")))
            chooser->close();
        // Closing gives the HTML editor a new empty document.
        QSignalSpy ready(editor(), &HtmlEditing::DocumentComplete);
        if (m_w->HtmlEditorOpen() || m_w->TextEditorOpen())
            m_w->runCommand(QStringLiteral("mnuEditeurClose"));
        QVERIFY(!m_w->HtmlEditorOpen() && !m_w->TextEditorOpen());
        QVERIFY(editor()->isReady() || ready.wait(30000));
        // The next row types with the text editor's own format, whatever this one
        // left at the caret (the closed text editor keeps it).
        rtf()->setCurrentCharFormat(QTextCharFormat());
        m_files.clear();
        m_dir.reset();
    }

    void cleanupTestCase() { delete m_run; }

    // The witness works: the hostile document of a script payload, opened in a
    // browser tab where pages run their scripts, is seen to run it.
    void witnessSeesAScript()
    {
        const QString path = QDir(folder()).filePath(QStringLiteral("t\u00e9moin.htm"));
        QVERIFY(writeFile(path, hostileDocument(payloads().constFirst().value)));
        QVERIFY(m_run->load(0, path));
        QCOMPARE(scriptsIn(m_run->browser(0)), QStringLiteral("ran pwned"));
    }

    // A hostile page opened in the HTML editor, as the cache reader opens it:
    // under a file name made of the value when the system can hold one. No
    // script runs; the value is shown whole; "Enregistrer" writes that same
    // file and nothing else; opened again it gives the same text.
    void htmlDocument_data() { addPayloadRows(); }
    void htmlDocument()
    {
        QFETCH(QString, value);
        QFETCH(bool, shownAsIs);
        const QString name = fileNameOnDisk(value) ? value : QStringLiteral("page.htm");
        const QString path = QDir(folder()).filePath(name);
        QVERIFY(writeFile(path, hostileDocument(value)));

        QVERIFY2(openInHtmlEditor(QStringLiteral("OpenInHtmlEditor"), path), "the document did not open");
        QVERIFY(messages().isEmpty());
        QCOMPARE(scriptsIn(editor()), QString());
        const QString text = inEditor(QStringLiteral("document.getElementById('v').textContent"));
        const QString title = inEditor(QStringLiteral("document.title"));
        const QString href = inEditor(QStringLiteral("document.getElementById('l').getAttribute('href')"));
        if (shownAsIs) {
            QCOMPARE(text, value);
            QCOMPARE(title, value.simplified());
            QCOMPARE(href, value);
        }
        QCOMPARE(inEditor(QStringLiteral("document.getElementById('fr').textContent")), QStringLiteral("Fiche d'activit\u00e9"));

        // "Enregistrer": the same file, whole (over what has become of it meanwhile).
        QVERIFY(writeFile(path, "autre"));
        m_w->runCommand(QStringLiteral("FileSave"));
        QVERIFY(messages().isEmpty());
        QCOMPARE(tree(folder()), QStringList{name});
        QVERIFY(readFile(path) != "autre");

        // Opened again: the same text.
        QVERIFY(openInHtmlEditor(QStringLiteral("FileOpen"), path));
        QCOMPARE(scriptsIn(editor()), QString());
        QCOMPARE(inEditor(QStringLiteral("document.getElementById('v').textContent")), text);
        QCOMPARE(inEditor(QStringLiteral("document.title")), title);
        QCOMPARE(inEditor(QStringLiteral("document.getElementById('l').getAttribute('href')")), href);
        QCOMPARE(inEditor(QStringLiteral("document.getElementById('fr').textContent")), QStringLiteral("Fiche d'activit\u00e9"));
        QVERIFY(messages().isEmpty());
    }

    // A document changed in the HTML editor as a pupil changes it: a line
    // typed, the value pasted as text, a link and an image inserted with the
    // value as their address, the line made bold. No script runs in the
    // editor; "Enregistrer" writes the chosen file and nothing else, holding no
    // script but the document's own; opened again, the editor shows the same
    // text, link and image; shown in a browser tab, where pages run their
    // scripts, only the document's own script runs.
    void htmlEdited_data() { addPayloadRows(); }
    void htmlEdited()
    {
        QFETCH(QString, value);
        QFETCH(bool, shownAsIs);
        const QString line = QStringLiteral("Fiche d'activit\u00e9");
        const QString path = QDir(folder()).filePath(QStringLiteral("dossier/fiche.htm"));
        QVERIFY(writeFile(path, (QStringLiteral("<html><head><meta charset=\"utf-8\">") + witness()
                                 + QStringLiteral("<title>Fiche</title></head><body><p>d\u00e9but</p></body></html>"))
                                    .toUtf8()));
        QVERIFY(writeFile(QDir(folder()).filePath(QStringLiteral("voisin.htm")), "<html><body>voisin</body></html>"));
        QMap<QString, QByteArray> folderBefore = snapshot(folder());
        const QMap<QString, QByteArray> appBefore = snapshot(m_run->fixture.appDir());
        QVERIFY(openInHtmlEditor(QStringLiteral("OpenInHtmlEditor"), path));

        // The caret at the end of the document, as the pupil's click and keys put it.
        m_w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_w));
        QTest::mouseClick(editorPage(), Qt::LeftButton, {}, QPoint(40, 20));
        QTRY_VERIFY(editorPage()->hasFocus());
        // The keys reach the document on their own way: each step waits for what they did.
        const QString bodyText = QStringLiteral("document.body.textContent");
        const QString onEmptyLastLine = QStringLiteral(
            "(function () { var s = document.getSelection(); if (!s.rangeCount || !s.isCollapsed) return '';"
            " var n = s.focusNode, e = n.nodeType === 1 ? n : n.parentElement, b = e.closest('p, div'),"
            " all = document.body.querySelectorAll('p, div');"
            " return b && b === all[all.length - 1] && b.textContent === '' ? 'oui' : ''; })()");
        QTest::keyClick(editorPage(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(editorPage(), Qt::Key_Return);
        typeInEditor(line);
        const QString typed = QStringLiteral("d\u00e9but") + line;
        QTRY_COMPARE_WITH_TIMEOUT(inEditor(bodyText), typed, 10000);
        QTest::keyClick(editorPage(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(inEditor(onEmptyLastLine), QStringLiteral("oui"), 10000);
        // "Coller" with the value on the clipboard.
        QApplication::clipboard()->setText(value);
        toolBar()->button(QStringLiteral("Coller"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(inEditor(bodyText) != typed, 10000);
        QTest::keyClick(editorPage(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(inEditor(onEmptyLastLine), QStringLiteral("oui"), 10000);
        QVERIFY(settle());
        // "Lien" and "Image", the value typed as the address.
        m_inputs << value;
        toolBar()->button(QStringLiteral("Lien"))->trigger();
        QTRY_VERIFY2_WITH_TIMEOUT(inEditor(QStringLiteral("String(document.querySelectorAll('a').length)")) == QLatin1String("1"),
                                  qPrintable(inEditor(QStringLiteral("document.body.innerHTML")).left(600)), 10000);
        m_inputs << value;
        toolBar()->button(QStringLiteral("Image"))->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(inEditor(QStringLiteral("String(document.querySelectorAll('img').length)")),
                                  QStringLiteral("1"), 10000);
        QCOMPARE(m_inputs, QList<QString>());
        // The typed line selected from its start, then "Gras".
        QTest::keyClick(editorPage(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(editorPage(), Qt::Key_Down);
        QTest::keyClick(editorPage(), Qt::Key_End, Qt::ShiftModifier);
        QTRY_COMPARE_WITH_TIMEOUT(selectedInEditor(), line, 10000);
        QVERIFY(settle());
        toolBar()->button(QStringLiteral("Bold"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(toolBar()->button(QStringLiteral("Bold"))->isChecked(), 10000);

        // The engine keeps no javascript: address on an image.
        const bool scriptAddress = value.startsWith(QLatin1String("javascript:"), Qt::CaseInsensitive);
        const QStringList edited = editedParts();
        QCOMPARE(edited.value(0), line);
        if (shownAsIs)
            QCOMPARE(edited.mid(1), (QStringList{QStringLiteral("d\u00e9but") + line + value + value, value, value,
                                                 scriptAddress ? QStringLiteral("<absent>") : value}));
        QVERIFY(editor()->IsDirty());
        QCOMPARE(scriptsIn(editor()), QString());

        // "Enregistrer": that file, and nothing else anywhere.
        m_w->runCommand(QStringLiteral("FileSave"));
        QCOMPARE(messageTexts(), QStringList());
        QVERIFY(!editor()->IsDirty());
        QMap<QString, QByteArray> folderAfter = snapshot(folder());
        const QByteArray saved = folderAfter.take(QStringLiteral("dossier/fiche.htm"));
        QVERIFY(saved != folderBefore.value(QStringLiteral("dossier/fiche.htm")));
        folderBefore.remove(QStringLiteral("dossier/fiche.htm"));
        QCOMPARE(folderAfter, folderBefore);
        QCOMPARE(changedEntries(appBefore, snapshot(m_run->fixture.appDir())), QStringList());

        // Opened again: the same document.
        QVERIFY(openInHtmlEditor(QStringLiteral("FileOpen"), path));
        QCOMPARE(scriptsIn(editor()), QString());
        const QStringList reopened = editedParts();
        QCOMPARE(reopened.value(0), line);
        if (shownAsIs)
            QCOMPARE(reopened, edited);
        QVERIFY(reopened.value(1).startsWith(QStringLiteral("d\u00e9but") + line));

        // In a browser tab the document's script runs; nothing of the value does,
        // and the saved file holds no other script and no event handler.
        QVERIFY(m_run->load(0, path));
        QCOMPARE(scriptsIn(m_run->browser(0)), QStringLiteral("ran"));
        QCOMPARE(runScript(m_run->browser(0),
                           QStringLiteral("(function () { var n = 0; document.querySelectorAll('*').forEach(function (e) {"
                                          " for (var i = 0; i < e.attributes.length; ++i)"
                                          " if (/^on/i.test(e.attributes[i].name)) ++n; });"
                                          " return document.scripts.length + ' ' + n; })()"),
                           10000, QWebEngineScript::ApplicationWorld),
                 QStringLiteral("1 0"));
        QCOMPARE(changedEntries(appBefore, snapshot(m_run->fixture.appDir())), QStringList());
    }

    // The text editor, edited as a pupil does: a heading typed, made bold with
    // "Gras" of the tool bar, then the value pasted after it. Shown whole;
    // "Enregistrer sous" writes the document, exactly, as the only file of the
    // folder; "Ouvrir" gives the same text back, bold.
    void textDocument_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("shownAsIs");
        QTest::addColumn<QByteArray>("paragraphs");   // the document's paragraphs in RTF
        for (const Payload &p : payloads())
            QTest::newRow(p.name) << p.value << p.shownAsIs << rtfParagraphs(p);
    }
    void textDocument()
    {
        QFETCH(QString, value);
        QFETCH(bool, shownAsIs);
        QFETCH(QByteArray, paragraphs);
        m_w->runCommand(QStringLiteral("mnuEdiTxt"));
        QVERIFY(m_w->TextEditorOpen());
        rtf()->setFocus();
        QTest::keyClicks(rtf(), kHeading);
        QTest::keyClick(rtf(), Qt::Key_A, Qt::ControlModifier);
        toolBar()->button(QStringLiteral("Bold"))->trigger();
        QTest::keyClick(rtf(), Qt::Key_End, Qt::ControlModifier);
        QApplication::clipboard()->setText(value);
        auto *commands = m_dock->findChild<TextEditorCommands *>();
        QVERIFY(commands);
        commands->mnuColler->trigger();
        const QString text = rtf()->toPlainText();
        if (shownAsIs)
            QCOMPARE(text, kHeading + value);
        QVERIFY(text.size() > kHeading.size());

        const QString path = QDir(folder()).filePath(QStringLiteral("texte.rtf"));
        m_files << path;
        m_w->runCommand(QStringLiteral("FileSaveAs"));
        QVERIFY(messages().isEmpty());
        QCOMPARE(tree(folder()), QStringList{QStringLiteral("texte.rtf")});
        QCOMPARE(readFile(path), rtfFile(paragraphs) + "\r\n");

        rtf()->clear();
        m_files << path;
        m_w->runCommand(QStringLiteral("FileOpen"));
        // All of it comes back, control characters included, and still bold.
        QCOMPARE(rtf()->toPlainText(), text);
        QTextCursor at(rtf()->document());
        at.setPosition(text.size());
        QCOMPARE(at.charFormat().fontWeight(), int(QFont::Bold));
    }

    // A file name typed in the save dialog of either editor: the document is
    // written under exactly that name in exactly that folder, or not at all,
    // and then either the dialog refused the name or the save message says why.
    void saveUnderTheName_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("html");
        for (const Payload &p : payloads()) {
            QTest::addRow("html, %s", p.name) << p.value << true;
            QTest::addRow("text, %s", p.name) << p.value << false;
        }
    }
    void saveUnderTheName()
    {
        QFETCH(QString, value);
        QFETCH(bool, html);
        const QString inner = QDir(folder()).filePath(QStringLiteral("dossier"));
        QVERIFY(QDir().mkpath(inner));
        if (html) {
            const QString start = QDir(folder()).filePath(QStringLiteral("t\u00e9moin.htm"));
            QVERIFY(writeFile(start, kWitnessPage));
            QVERIFY(openInHtmlEditor(QStringLiteral("OpenInHtmlEditor"), start));
            QVERIFY(QFile::remove(start));
        } else {
            m_w->runCommand(QStringLiteral("mnuEdiTxt"));
            QVERIFY(m_w->TextEditorOpen());
            rtf()->setPlainText(QStringLiteral("t\u00e9moin"));
        }
        const QStringList before = tree(folder());
        m_run->calls.clear();
        m_files << inner + QLatin1Char('/') + value;
        m_w->runCommand(QStringLiteral("FileSaveAs"));

        const QStringList after = tree(folder());
        const QString written = QStringLiteral("dossier/") + value;
        QStringList expected = before;
        expected << written;
        expected.sort();
        const bool saved = after == expected && QFileInfo(inner + QLatin1Char('/') + value).isFile();
        QVERIFY2(saved || after == before, qPrintable(after.join(QLatin1Char('|')).left(300)));
        const QList<DialogCall> shown = messages();
        if (saved) {
            QVERIFY(fileNameOnDisk(value));
            QVERIFY(shown.isEmpty());
            const QByteArray bytes = readFile(inner + QLatin1Char('/') + value);
            QCOMPARE(bytes, html ? kWitnessPage : rtfFile("\\pard\\ql {\\f0\\fs24 t\\'e9moin}\\par\r\n") + "\r\n");
        } else {
            QVERIFY2(!fileNameOnDisk(value), "a name the system can hold was not written");
            QVERIFY(shown.size() <= 1);
            if (!shown.isEmpty()) {
                QVERIFY2(saveMessages().contains(shown.first().text), qPrintable(shown.first().text));
                QCOMPARE(shown.first().style, int(vbCritical));
            }
        }
        qInfo("%s", saved ? "written under the name" : shown.isEmpty() ? "refused by the dialog"
                                                                         : qPrintable(shown.first().text));
    }

    // A template name from the settings and a hostile template: the chooser
    // shows and loads only files directly in the html folder (or nothing), its
    // previews run no script, and neither does the editor.
    void templateChooser_data() { addPayloadRows(); }
    void templateChooser()
    {
        QFETCH(QString, value);
        Settings &settings = m_run->app->settings();
        const auto saved = settings.TemplateFiles;
        const QString html = QDir(m_run->fixture.path(QStringLiteral("Html"))).canonicalPath();
        QVERIFY(!html.isEmpty());
        const QString hostile = QStringLiteral("hostile-mod\u00e8le.htm");
        QVERIFY(writeFile(QDir(html).filePath(hostile), hostileDocument(value)));
        // A file at the place where the name leads, when it can be made.
        QString decoy;
        if (value.contains(QLatin1Char('/')) || value.contains(QLatin1Char('\\'))) {
            decoy = QDir(html).filePath(QStringLiteral("a/b"));
            QVERIFY(QDir().mkpath(QDir(html).filePath(QStringLiteral("a"))));
            QVERIFY(writeFile(decoy, "<html><body>leurre</body></html>"));
        }
        settings.TemplateFiles[0] = value;
        settings.TemplateFiles[1] = hostile;
        auto restore = qScopeGuard([&] {
            m_run->app->settings().TemplateFiles = saved;
            QFile::remove(QDir(html).filePath(hostile));
            if (!decoy.isEmpty())
                QDir(QDir(html).filePath(QStringLiteral("a"))).removeRecursively();
        });

        const auto inHtmlFolder = [&](const QUrl &url) {
            if (url.isEmpty() || url == QUrl(QStringLiteral("about:blank")))
                return true;
            if (!url.isLocalFile())
                return false;
            const QString path = url.toLocalFile();
            return QFileInfo(path).canonicalFilePath() == html || Paths::isDirectChildOf(path, html);
        };

        m_w->runCommand(QStringLiteral("mnuEditeur"));
        auto *chooser = qobject_cast<frmMod *>(m_w->windows().loaded(QStringLiteral("frmMod")));
        QVERIFY(chooser);
        QVERIFY(chooser->isVisible());
        // The first preview: the template of "Fiche vierge" (the folder itself,
        // which the engine may take seconds to list, when the name is not one).
        const QString first = chooser->SelectedTemplatePath;
        QVERIFY2(inHtmlFolder(QUrl::fromLocalFile(first)), qPrintable(first.left(300)));
        QVERIFY(chooser->Web->url().isEmpty() || inHtmlFolder(chooser->Web->url()));

        // "Fiche documentaire", the hostile template, shown in the preview.
        QSignalSpy previewed(chooser->Web, &QWebEngineView::loadFinished);
        QListWidgetItem *item = chooser->List1->item(1);
        QTest::mouseClick(chooser->List1->viewport(), Qt::LeftButton, {}, chooser->List1->visualItemRect(item).center());
        // The end of the hostile template's own load (not of the preview before it).
        const auto hostileShown = [&] {
            return !previewed.isEmpty() && previewed.last().at(0).toBool()
                   && QFileInfo(chooser->Web->url().toLocalFile()).fileName() == hostile;
        };
        while (!hostileShown() && previewed.wait(20000))
            ;
        QVERIFY(hostileShown());
        QCOMPARE(scriptsIn(chooser->Web), QString());

        // Back to "Fiche vierge", then "&Ok": the editor loads that template, or nothing.
        QTest::mouseClick(chooser->List1->viewport(), Qt::LeftButton, {},
                          chooser->List1->visualItemRect(chooser->List1->item(0)).center());
        QCOMPARE(chooser->SelectedTemplatePath, first);
        QSignalSpy ready(editor(), &HtmlEditing::DocumentComplete);
        QTest::mouseClick(chooser->cmdOK, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !m_w->windows().loaded(QStringLiteral("frmMod")); }, 10000));
        QVERIFY(editor()->isReady() || ready.wait(20000));
        QVERIFY2(inHtmlFolder(editor()->url()), qPrintable(editor()->url().toString().left(300)));

        // The hostile template itself, chosen after "Nouveau", in the editor.
        m_run->calls.clear();
        m_w->runCommand(QStringLiteral("FileNew"));
        chooser = qobject_cast<frmMod *>(m_w->windows().loaded(QStringLiteral("frmMod")));
        QVERIFY(chooser);
        item = chooser->List1->item(1);
        QTest::mouseClick(chooser->List1->viewport(), Qt::LeftButton, {}, chooser->List1->visualItemRect(item).center());
        QVERIFY(editorLoads([&] { QTest::mouseClick(chooser->cmdOK, Qt::LeftButton); }));
        QCOMPARE(QFileInfo(editor()->url().toLocalFile()).fileName(), hostile);
        QCOMPARE(scriptsIn(editor()), QString());
    }
};

QORV_TEST_MAIN(TstPayloadsEditors)
#include "tst_payloads.moc"
