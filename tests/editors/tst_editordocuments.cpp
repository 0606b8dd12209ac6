// Tests of the editors' documents: the save question, open and save errors, text round trips.
#include "TestFiles.h"
#include "TestMain.h"

#include "TextEditorsApp.h"

#include "browser/frmOpen.h"
#include "platform/CommonDialog.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QString question() { return QStringLiteral("Le document a été modifié.\r\n\r\nVoulez-vous enregistrer ces changements ?"); }
QString textQuestion() { return QStringLiteral("Voulez-vous enregistrer les modifications apportées au document ?"); }

// The RTF of the text editor's document (Liberation Sans 12 pt) around `body`.
QByteArray textEditorRtf(const QByteArray &body)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl{\\f0\\fnil\\fcharset0 Liberation Sans;}}\r\n"
           "\\viewkind4\\uc1\\pard\\ql "
        + body + "\\par\r\n}";
}

QStringList shown(const QList<DialogCall> &calls)
{
    QStringList out;
    for (const DialogCall &c : calls)
        out << (c.kind == QLatin1String("MsgBox") ? QStringLiteral("%1|%2|%3").arg(c.text).arg(c.style).arg(c.title) : c.kind);
    return out;
}

}

// The documents of both editors in the running program. One program serves every
// test: each starts with both editors closed, an empty unmodified document in
// each, no dialog answer queued and none recorded.
class TestEditorDocuments : public QObject {
    Q_OBJECT
    std::unique_ptr<TextEditorsApp> m_h;
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void querySaveChanges_data();
    void querySaveChanges();
    void reasons_data();
    void reasons();
    void loadErrors_data();
    void loadErrors();
    void saveErrors_data();
    void saveErrors();
    void htmlSaveOnAnUntitledDocumentAsksForAName();
    void htmlOpenAnsweredNoLoadsTheFile();
    void textRoundTrip();
    void textSaveWritesTheRichText();
    void plainFilesOpenAsText_data();
    void plainFilesOpenAsText();
    void cancelledTextDialogs_data();
    void cancelledTextDialogs();
    void newAfterASaveEmptiesTheText();
    void closingAfterACancelledSaveKeepsTheEditor();
};

void TestEditorDocuments::initTestCase()
{
    m_h = std::make_unique<TextEditorsApp>();
    QVERIFY(m_h->start());
    QVERIFY(m_h->app.waitForFirstPage());
    m_h->app.calls.clear();   // the profile chooser's
}

void TestEditorDocuments::init()
{
    TextEditorsApp &h = *m_h;
    QVERIFY(h.app.window());
    QCOMPARE(h.dock().HtmlEditorOpen(), qint16(0));
    QCOMPARE(h.dock().TextEditorOpen(), qint16(0));
    QVERIFY(!h.window().windows().loaded(QStringLiteral("frmMod")));
    QTRY_VERIFY_WITH_TIMEOUT(h.html().isReady(), 30000);
    QCOMPARE(h.html().CurrentDocumentPath(), QString());
    QVERIFY(!h.html().IsDirty());
    QCOMPARE(h.rtf().toPlainText(), QString());
    QCOMPARE(h.dock().TextModified, qint16(0));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(h.answers.isEmpty());
    QVERIFY(h.app.calls.isEmpty());
}

void TestEditorDocuments::cleanup()
{
    TextEditorsApp &h = *m_h;
    if (!h.app.window())
        return;
    QVERIFY(h.reset());
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    h.app.calls.clear();
}

void TestEditorDocuments::cleanupTestCase() { m_h.reset(); }

void TestEditorDocuments::querySaveChanges_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("path");      // HTML: the document's path ("" none, "ok", "nofolder"); text: ""
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QVariantList>("answers");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("dialogs");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("emptied");
    const QString q = question() + QStringLiteral("|52|Qorv");
    const QString tq = textQuestion() + QStringLiteral("|4|Qorv");
    QTest::newRow("html unchanged") << "html" << "ok" << false << QVariantList{} << 0 << QStringList{} << false << false;
    QTest::newRow("html yes, saved in place") << "html" << "ok" << true << QVariantList{int(vbYes)} << 1 << QStringList{q}
                                              << true << false;
    QTest::newRow("html yes, save fails")
        << "html" << "nofolder" << true << QVariantList{int(vbYes)} << 2
        << QStringList{q, QStringLiteral("Erreur lors de l'enregistrement du document Chemin non trouvé !.|16|Qorv")}
        << false << false;
    QTest::newRow("html yes, no name, dialog cancelled")
        << "html" << "" << true << QVariantList{int(vbYes), QVariant()} << 2 << QStringList{q, "FileSave"} << false << false;
    QTest::newRow("html yes, no name, named") << "html" << "" << true << QVariantList{int(vbYes), "named"} << 1
                                              << QStringList{q, "FileSave"} << true << false;
    QTest::newRow("html no") << "html" << "ok" << true << QVariantList{int(vbNo)} << 7 << QStringList{q} << false << false;
    QTest::newRow("text unchanged") << "text" << "" << false << QVariantList{} << 0 << QStringList{} << false << false;
    QTest::newRow("text no") << "text" << "" << true << QVariantList{int(vbNo)} << 0 << QStringList{tq} << false << true;
    QTest::newRow("text yes") << "text" << "" << true << QVariantList{int(vbYes), "named"} << 0
                              << QStringList{tq, "FileSave"} << true << false;
    QTest::newRow("text yes, cancelled") << "text" << "" << true << QVariantList{int(vbYes), QVariant()} << 2
                                         << QStringList{tq, "FileSave"} << false << false;
}

void TestEditorDocuments::querySaveChanges()
{
    QFETCH(QString, editor);
    QFETCH(QString, path);
    QFETCH(bool, changed);
    QFETCH(QVariantList, answers);
    QFETCH(int, result);
    QFETCH(QStringList, dialogs);
    QFETCH(bool, saved);
    QFETCH(bool, emptied);
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("document.htm"));
    TextEditorsApp &h = *m_h;
    if (editor == QLatin1String("html")) {
        QVERIFY(h.openHtmlEditor());
        h.html().setCurrentDocumentPath(path == QLatin1String("ok")         ? target
                                        : path == QLatin1String("nofolder") ? out.filePath(QStringLiteral("absent/document.htm"))
                                                                            : QString());
        h.html().setDirty(changed);
    } else {
        h.openTextEditor();
        if (changed)
            h.type(QStringLiteral("texte"));
    }
    for (const QVariant &a : answers)
        h.answers << (a.toString() == QLatin1String("named") ? QVariant(target) : a);
    h.takeCalls();
    QCOMPARE(h.documents().QuerySaveChanges(), result);
    QCOMPARE(shown(h.takeCalls()), dialogs);
    QCOMPARE(QFile::exists(target), saved);
    // Saved under a name the user gives ("Enregistrer sous"): the rich text and a line end.
    if (saved && editor == QLatin1String("text"))
        QCOMPARE(readFile(target), textEditorRtf("{\\f0\\fs24 texte}") + "\r\n");
    if (editor == QLatin1String("text"))
        QCOMPARE(h.rtf().toPlainText().isEmpty(), emptied || !changed);
}

void TestEditorDocuments::reasons_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<quint32>("error");
    QTest::addColumn<QString>("reason");
    QTest::newRow("save: path") << true << quint32(0x80070003) << "Chemin non trouvé !";
    QTest::newRow("save: disk") << true << quint32(0x80070027) << "Disque plein !";
    QTest::newRow("save: argument") << true << quint32(5) << "Argument invalide !";
    QTest::newRow("save: access") << true << quint32(70) << "Accès refusé !";
    QTest::newRow("save: other") << true << quint32(0x80004005) << "Erreur inattendue !";
    QTest::newRow("load: unexpected") << false << quint32(0x8000FFFF) << "Erreur inattendue";
    QTest::newRow("load: file") << false << quint32(0x80070002) << "Fichier non trouvé";
    QTest::newRow("load: path") << false << quint32(0x80070003) << "Chemin non trouvé";
    QTest::newRow("load: frames") << false << quint32(0x80100001) << "Le document contient un cadre (frame)";
    QTest::newRow("load: server script") << false << quint32(0x80100002) << "Script serveur impossible à interpréter";
    QTest::newRow("load: argument") << false << quint32(5) << "Argument invalide";
    QTest::newRow("load: access") << false << quint32(70) << "Accès refusé";
    QTest::newRow("load: other") << false << quint32(0x80070027) << "Erreur inattendue";
}

void TestEditorDocuments::reasons()
{
    QFETCH(bool, save);
    QFETCH(quint32, error);
    QFETCH(QString, reason);
    QCOMPARE(save ? EditorDocuments::saveReason(error) : EditorDocuments::loadReason(error), reason);
}

void TestEditorDocuments::loadErrors_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");   // empty: not created
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << "absent.htm" << QByteArray() << "Erreur de chargement du document.Fichier non trouvé.";
    QTest::newRow("missing folder") << "absent/page.htm" << QByteArray() << "Erreur de chargement du document.Chemin non trouvé.";
    QTest::newRow("frames") << "cadres.htm" << QByteArray("<html><FRAMESET cols=\"50%,50%\"></frameset></html>")
                            << "Erreur de chargement du document.Le document contient un cadre (frame).";
    QTest::newRow("server script") << "script.asp" << QByteArray("<html><% Response.Write(1) %></html>")
                                   << "Erreur de chargement du document.Script serveur impossible à interpréter.";
    QTest::newRow("a folder") << "dossier" << QByteArray("folder") << "Erreur de chargement du document.Argument invalide.";
}

void TestEditorDocuments::loadErrors()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QTemporaryDir out;
    const QString path = out.filePath(file);
    if (content == "folder")
        QVERIFY(QDir(out.path()).mkdir(file));
    else if (!content.isEmpty())
        QVERIFY(writeFile(path, content));
    TextEditorsApp &h = *m_h;
    QVERIFY(h.openHtmlEditor());
    h.html().setCurrentDocumentPath(out.filePath(QStringLiteral("avant.htm")));
    h.answers << path;
    h.takeCalls();
    h.run(QStringLiteral("FileOpen"));
    QCOMPARE(shown(h.takeCalls()), (QStringList{"FileOpen", message + QStringLiteral("|16|Qorv")}));
    // A new empty document takes the place of the one that did not load.
    QCOMPARE(h.html().CurrentDocumentPath(), QString());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestEditorDocuments::saveErrors_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing folder") << "absent/page.htm" << "Erreur lors de l'enregistrement du document Chemin non trouvé !.";
    QTest::newRow("a folder") << "dossier" << "Erreur lors de l'enregistrement du document Accès refusé !.";
}

void TestEditorDocuments::saveErrors()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    QTemporaryDir out;
    QVERIFY(QDir(out.path()).mkdir(QStringLiteral("dossier")));
    TextEditorsApp &h = *m_h;
    QVERIFY(h.openHtmlEditor());
    h.html().setDirty(true);
    h.answers << out.filePath(file);
    h.takeCalls();
    h.run(QStringLiteral("FileSaveAs"));
    QCOMPARE(shown(h.takeCalls()), (QStringList{"FileSave", message + QStringLiteral("|16|Qorv")}));
    QVERIFY(h.html().IsDirty());
}

void TestEditorDocuments::htmlSaveOnAnUntitledDocumentAsksForAName()
{
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("fiche.htm"));
    TextEditorsApp &h = *m_h;
    QVERIFY(h.openHtmlEditor());
    h.html().pasteHtml(QStringLiteral("<p>Ma fiche</p>"));
    QTRY_VERIFY(h.html().IsDirty());
    h.answers << path;
    h.takeCalls();
    h.run(QStringLiteral("FileSave"));
    const QList<DialogCall> calls = h.takeCalls();
    QCOMPARE(shown(calls), QStringList{"FileSave"});
    QCOMPARE(calls[0].title, QStringLiteral("Enregistrer sous"));
    QVERIFY(readFile(path).contains("Ma fiche"));
    QCOMPARE(h.html().CurrentDocumentPath(), path);
    // Now it has a name: saved in place, without a dialog.
    h.run(QStringLiteral("FileSave"));
    QCOMPARE(h.takeCalls().size(), 0);
}

void TestEditorDocuments::htmlOpenAnsweredNoLoadsTheFile()
{
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("autre.htm"));
    QVERIFY(writeFile(path, "<html><body><p>Autre page</p></body></html>"));
    TextEditorsApp &h = *m_h;
    QVERIFY(h.openHtmlEditor());
    h.html().setDirty(true);
    h.answers << int(vbNo) << path;
    h.takeCalls();
    h.run(QStringLiteral("FileOpen"));
    QCOMPARE(shown(h.takeCalls()), (QStringList{question() + QStringLiteral("|52|Qorv"), "FileOpen"}));
    QCOMPARE(h.html().CurrentDocumentPath(), path);
    QTRY_VERIFY_WITH_TIMEOUT(h.html().isReady(), 30000);
    QVERIFY(h.html().DocumentHTML().contains(QStringLiteral("Autre page")));
}

void TestEditorDocuments::textRoundTrip()
{
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("x.txt"));
    TextEditorsApp &h = *m_h;
    h.openTextEditor();
    h.type(QStringLiteral("élève "));
    h.type(QStringLiteral("gras"));
    h.select(6, 10);
    h.click(QStringLiteral("Bold"));
    // "Documents Texte (*.txt)" chosen: the file holds the rich text all the same.
    h.answers << path;
    h.takeCalls();
    h.click(QStringLiteral("Enregistrer"));
    const QList<DialogCall> calls = h.takeCalls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].title, QStringLiteral("Enregistrer un document sous"));
    QCOMPARE(calls[0].text, QStringLiteral("Documents RTF (*.rtf) (*.rtf);;Documents Texte (*.txt) (*.txt);;Documents ini (*.ini) (*.ini);;"
                                           "Autres formats (*.*) (*)"));
    QCOMPARE(calls[0].style, 6144);
    QCOMPARE(readFile(path), textEditorRtf("{\\f0\\fs24 \\'e9l\\'e8ve }{\\f0\\fs24\\b gras}") + "\r\n");
    QCOMPARE(h.dock().TextModified, qint16(0));

    h.rtf().clear();
    h.answers << path;
    h.click(QStringLiteral("Ouvrir"));
    const QList<DialogCall> open = h.takeCalls();
    QCOMPARE(shown(open), QStringList{"FileOpen"});
    QCOMPARE(open[0].title, QStringLiteral("Ouvrir un document"));
    QCOMPARE(open[0].text, QStringLiteral("Documents RTF (*.rtf) (*.rtf);;Documents Texte (*.txt) (*.txt);;Documents ini (*.ini) (*.ini);;"
                                          "Tous les fichiers (*.*) (*)"));
    QCOMPARE(open[0].style, 6144);
    // The shared dialog starts on the file it gave last.
    QCOMPARE(open[0].defaultText, path);
    QCOMPARE(h.rtf().toPlainText(), QStringLiteral("élève gras"));
    h.select(6, 10);
    QCOMPARE(h.rtf().SelBold(), TextEditor::Tri::True);
    h.select(0, 5);
    QCOMPARE(h.rtf().SelBold(), TextEditor::Tri::False);
}

void TestEditorDocuments::textSaveWritesTheRichText()
{
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("y.rtf"));
    TextEditorsApp &h = *m_h;
    h.openTextEditor();
    h.type(QStringLiteral("cœur"));
    h.answers << path;
    h.takeCalls();
    h.run(QStringLiteral("FileSave"));
    const QList<DialogCall> calls = h.takeCalls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].title, QStringLiteral("Enregistrer un document"));
    // "Enregistrer": the rich text as it is, with no line end after it.
    QCOMPARE(readFile(path), textEditorRtf("{\\f0\\fs24 c\\'9cur}"));
}

void TestEditorDocuments::plainFilesOpenAsText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("three lines, no final line end") << QByteArray("a\r\nb\r\nc") << "a\nb\nc\n";
    QTest::newRow("Windows-1252") << QByteArray("\xe9l\xe8ve\r\nb\r\nc\r\n") << "élève\nb\nc\n";
    QTest::newRow("Unix line ends") << QByteArray("un\ndeux\n") << "un\ndeux\n";
    QTest::newRow("settings file") << QByteArray("[Section]\r\nclé=valeur\r\n") << "[Section]\ncl\u00c3\u00a9=valeur\n";
}

void TestEditorDocuments::plainFilesOpenAsText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("f.txt"));
    QVERIFY(writeFile(path, bytes));
    TextEditorsApp &h = *m_h;
    h.openTextEditor();
    h.answers << path;
    h.run(QStringLiteral("FileOpen"));
    QCOMPARE(h.rtf().toPlainText(), text);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestEditorDocuments::cancelledTextDialogs_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Ouvrir") << "FileOpen";
    QTest::newRow("Enregistrer") << "FileSave";
    QTest::newRow("Enregistrer sous") << "FileSaveAs";
}

void TestEditorDocuments::cancelledTextDialogs()
{
    QFETCH(QString, command);
    TextEditorsApp &h = *m_h;
    h.openTextEditor();
    const QStringList before = QDir(h.window().paths().appDir).entryList(QDir::Files);
    h.answers << QVariant();
    h.takeCalls();
    h.run(command);
    QCOMPARE(h.takeCalls().size(), 1);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(QDir(h.window().paths().appDir).entryList(QDir::Files), before);
}

void TestEditorDocuments::newAfterASaveEmptiesTheText()
{
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("z.rtf"));
    TextEditorsApp &h = *m_h;
    h.openTextEditor();
    h.type(QStringLiteral("brouillon"));
    h.answers << int(vbYes) << path;
    h.takeCalls();
    h.click(QStringLiteral("Nouveau"));
    QCOMPARE(shown(h.takeCalls()), (QStringList{textQuestion() + QStringLiteral("|4|Qorv"), "FileSave"}));
    QVERIFY(readFile(path).contains("brouillon"));
    QCOMPARE(h.rtf().toPlainText(), QString());
    QCOMPARE(h.dock().TextModified, qint16(0));
    // Nothing changed since: no question.
    h.click(QStringLiteral("Nouveau"));
    QCOMPARE(h.takeCalls().size(), 0);
}

void TestEditorDocuments::closingAfterACancelledSaveKeepsTheEditor()
{
    TextEditorsApp &h = *m_h;
    h.openTextEditor();
    h.type(QStringLiteral("à garder"));
    h.answers << int(vbYes) << QVariant();
    h.run(QStringLiteral("mnuEditeurClose"));
    QCOMPARE(h.dock().TextEditorOpen(), qint16(-1));
    QCOMPARE(h.rtf().toPlainText(), QStringLiteral("à garder"));
    h.answers << int(vbNo);
    h.run(QStringLiteral("mnuEditeurClose"));
    QCOMPARE(h.dock().TextEditorOpen(), qint16(0));
    QCOMPARE(h.rtf().toPlainText(), QString());
}

QORV_TEST_MAIN(TestEditorDocuments)
#include "tst_editordocuments.moc"
