// Commands on the active tab's page: save as, properties, printing, editing, find and options.
#include "browser/PageCommands.h"

#include "browser/CommandKeys.h"
#include "browser/frmBrowser.h"
#include "platform/DialogResponder.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"
#include "platform/PrintDialogs.h"
#include "platform/TextFile.h"
#include "platform/WaitCursor.h"
#include "platform/WebBrowser.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QEventLoop>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWebEngineCookieStore>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>

#include <memory>

namespace {

const QString kCopyLabel = QStringLiteral("-Copier-");

// The type of the document a page shows, read in the program's own script world
// (the page's scripts cannot change what it answers). "" when the page does not say.
QString documentType(WebBrowser *b)
{
    auto type = std::make_shared<QString>();
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    b->page()->runJavaScript(QStringLiteral("document.contentType"), QWebEngineScript::ApplicationWorld,
                             [type, waiting](const QVariant &v) {
                                 *type = v.toString();
                                 if (waiting)
                                     waiting->quit();
                             });
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    loop.exec();
    return *type;
}

} // namespace

PageCommands::PageCommands(frmBrowser &window)
    : QObject(&window), m_window(window)
{
    buildMenus();
    buildFindBar();
    // Ctrl+C in the page is taken by the engine before the menu sees it: the
    // label is recorded here, as the menu's shortcut records it elsewhere.
    qApp->installEventFilter(this);
}

void PageCommands::buildMenus()
{
    auto add = [this](QMenu *menu, const QString &name, const QString &caption, void (PageCommands::*handler)(),
                      const QKeySequence &shortcut = QKeySequence()) {
        QAction *a = m_window.addMenuCommand(menu, name, caption, [this, handler] { (this->*handler)(); });
        a->setShortcut(shortcut);
        return a;
    };
    QMenu *file = m_window.mnu_File();
    mnu_SaveAs = add(file, Keys::mnu_SaveAs, QStringLiteral("&Enregistrer sous"), &PageCommands::SaveAs);
    mnu_Properties = add(file, Keys::mnu_Properties, QStringLiteral("Propri\u00e9t\u00e9s de la page"),
                         &PageCommands::Properties);
    mnu_PageSetup = add(file, Keys::mnu_PageSetup, QStringLiteral("Mise en page"), &PageCommands::PageSetup);
    mnu_PrintPrev = add(file, Keys::mnu_PrintPrev, QStringLiteral("Aper\u00e7u"), &PageCommands::PrintPreview);
    mnu_Print = add(file, Keys::mnu_Print, QStringLiteral("Impression"), &PageCommands::PrintCurrentPage);

    QMenu *edit = m_window.mnu_Edit();
    mnu_Annuler = add(edit, Keys::mnu_Annuler, QStringLiteral("Annuler"), &PageCommands::Undo);
    mnu_EditCut = add(edit, Keys::mnu_EditCut, QStringLiteral("Couper"), &PageCommands::Cut,
                      QKeySequence(Qt::CTRL | Qt::Key_X));
    mnu_EditCopy = add(edit, Keys::mnu_EditCopy, QStringLiteral("Copier"), &PageCommands::Copy,
                       QKeySequence(Qt::CTRL | Qt::Key_C));
    mnu_EditPast = add(edit, Keys::mnu_EditPast, QStringLiteral("Coller"), &PageCommands::Paste,
                       QKeySequence(Qt::CTRL | Qt::Key_V));
    mnuCopierUrl = add(edit, Keys::mnuCopierUrl, QStringLiteral("Copier l'URL"), &PageCommands::CopyUrl);
    mnu_EditSelectAll = add(edit, Keys::mnu_EditSelectAll, QStringLiteral("Selectionner tout"),
                            &PageCommands::SelectAll, QKeySequence(Qt::CTRL | Qt::Key_A));
    mnu_EditFind = add(edit, Keys::mnu_EditFind, QStringLiteral("Rechercher sur la page"), &PageCommands::Find,
                       QKeySequence(Qt::CTRL | Qt::Key_F));
    // Hidden, without a command.
    mnuAdresseIP = m_window.addMenuCommand(edit, Keys::mnuAdresseIP, QStringLiteral("Adresse IP"), {},
                                           frmBrowser::MenuClick::Nothing);
    mnuAdresseIP->setVisible(false);

    mnu_InterNetOptions = add(m_window.mnu_Tools(), Keys::mnu_InterNetOptions, QStringLiteral("Options Internet"),
                              &PageCommands::InternetOptions);
}

// ---------------------------------------------------------------------------
// Saving, properties and printing

void PageCommands::SaveAs()
{
    WebBrowser *b = m_window.ActiveBrowser();
    if (!b)
        return;
    const QString title = b->LocationName();
    const QString suggested = (Paths::isSafeComponent(title) ? title : QStringLiteral("page")) + QStringLiteral(".htm");
    const QStringList filters{QStringLiteral("Page web compl\u00e8te (*.htm *.html)"),
                              QStringLiteral("Page web, HTML uniquement (*.htm *.html)")};
    const PrintDialogs::SaveChoice choice =
        PrintDialogs::saveFile(&m_window, QStringLiteral("Enregistrer sous"), suggested, filters);
    if (choice.path.isEmpty())
        return;
    const WaitCursor wait;
    // The engine writes into a folder of its own, and the copy reaches the
    // chosen place through the program's writer: the engine neither tells a
    // write it could not finish nor keeps the old file whole while it writes.
    auto stage = std::make_shared<QTemporaryDir>();
    if (!stage->isValid()) {
        reportPageSaveFailure(choice.path);
        return;
    }
    const QString staged = QDir(stage->path()).filePath(QFileInfo(choice.path).fileName());
    watchPageSave(b->page()->profile(), staged, [this, stage, target = choice.path](bool completed) {
        const bool placed = completed && placeSavedPage(stage->path(), target);
        stage->remove();
        if (!placed)
            reportPageSaveFailure(target);
    });
    b->page()->save(staged, choice.filterIndex == 1 ? QWebEngineDownloadRequest::SingleHtmlSaveFormat
                                                    : QWebEngineDownloadRequest::CompleteHtmlSaveFormat);
}

void PageCommands::watchPageSave(QWebEngineProfile *profile, const QString &path, std::function<void(bool)> ended)
{
    disconnect(m_pageSave);
    m_pageSave = connect(profile, &QWebEngineProfile::downloadRequested, this,
                         [this, path, ended](QWebEngineDownloadRequest *download) {
        const QString saved = QDir(download->downloadDirectory()).filePath(download->downloadFileName());
        if (!download->isSavePageDownload() || saved != path)
            return;
        disconnect(m_pageSave);
        const auto finish = [download, ended] {
            ended(download->state() == QWebEngineDownloadRequest::DownloadCompleted);
        };
        if (download->isFinished()) {
            finish();
            return;
        }
        connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, [download, finish] {
            if (download->isFinished())
                finish();
        });
    });
}

bool PageCommands::placeSavedPage(const QString &stage, const QString &target)
{
    // The page's own files (the folder of a complete page) first, the page last.
    const QString page = QFileInfo(target).fileName();
    const QDir into = QFileInfo(target).absoluteDir();
    QDirIterator it(stage, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files << QDir(stage).relativeFilePath(it.next());
    if (!files.contains(page))
        return false;
    files.removeOne(page);
    files << page;
    for (const QString &file : std::as_const(files)) {
        QFile saved(QDir(stage).filePath(file));
        const QString place = into.filePath(file);
        if (!saved.open(QIODevice::ReadOnly) || !QDir().mkpath(QFileInfo(place).path())
            || !TextFile::writeChosenFile(place, saved.readAll()))
            return false;
    }
    return true;
}

void PageCommands::reportPageSaveFailure(const QString &target)
{
    MsgBox(QStringLiteral("La page n'a pas pu \u00eatre enregistr\u00e9e dans le fichier \u00ab ") + target
               + QStringLiteral(" \u00bb."),
           vbCritical);
}

void PageCommands::Properties()
{
    WebBrowser *b = m_window.ActiveBrowser();
    if (!b)
        return;
    b->setFocus();
    const QString address = b->LocationURL();
    const QList<QPair<QString, QString>> rows{
        {QStringLiteral("Titre"), b->LocationName()},
        {QStringLiteral("Adresse"), address},
        {QStringLiteral("Protocole"), QUrl(address).scheme()},
        {QStringLiteral("Type"), documentType(b)},
    };
    const QString title = QStringLiteral("Propri\u00e9t\u00e9s de la page");
    QStringList lines;
    for (const auto &[name, value] : rows)
        lines << name + QStringLiteral(" : ") + value;
    if (DialogResponder::answer(DialogCall{QStringLiteral("Properties"), lines.join(QLatin1Char('\n')), title, 0, {}}))
        return;
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;

    QDialog dialog(&m_window);
    dialog.setWindowTitle(title);
    auto *layout = new QVBoxLayout(&dialog);
    auto *form = new QFormLayout;
    for (const auto &[name, value] : rows) {
        auto *field = new QLineEdit(value, &dialog);
        field->setReadOnly(true);
        field->setCursorPosition(0);
        form->addRow(name + QStringLiteral(" :"), field);
    }
    layout->addLayout(form);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    dialog.resize(480, dialog.sizeHint().height());
    dialog.exec();
}

void PageCommands::PageSetup()
{
    PrintDialogs::pageSetup(printer(), &m_window);
}

void PageCommands::PrintPreview()
{
    QPointer<WebBrowser> b = m_window.ActiveBrowser();
    if (!b)
        return;
    PrintDialogs::printPreview(printer(), &m_window, [this, b](QPrinter *p) {
        if (b)
            printPage(b, p, false);
    });
}

void PageCommands::PrintCurrentPage()
{
    if (m_printing)
        return;
    QPointer<WebBrowser> b = m_window.ActiveBrowser();
    if (!b)
        return;
    b->setFocus();
    if (!PrintDialogs::print(printer(), &m_window) || !b)
        return;
    printPage(b, &printer(), true);
}

bool PageCommands::printPage(WebBrowser *b, QPrinter *printer, bool asPdfText)
{
    if (m_printing)
        return false;
    const QScopedValueRollback busy(m_printing, true);
    QEventLoop loop;
    bool ok = false;
    auto finished = [&ok, &loop](bool success) {
        ok = success;
        loop.quit();
    };
    connect(b, &QObject::destroyed, &loop, &QEventLoop::quit);
    connect(b->page(), &QWebEnginePage::renderProcessTerminated, &loop, &QEventLoop::quit);
    // The engine prints to a printer as pictures of the pages; to a PDF file it
    // can write the page itself, text included.
    if (asPdfText && printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty()) {
        connect(b->page(), &QWebEnginePage::pdfPrintingFinished, &loop,
                [finished](const QString &, bool success) { finished(success); });
        b->page()->printToPdf(printer->outputFileName(), printer->pageLayout(), printer->pageRanges());
    } else {
        connect(b, &QWebEngineView::printFinished, &loop, finished);
        b->print(printer);
    }
    loop.exec();
    return ok;
}

// ---------------------------------------------------------------------------
// Editing

void PageCommands::Undo()
{
    if (WebBrowser *b = m_window.ActiveBrowser())
        b->page()->triggerAction(QWebEnginePage::Undo);
}

void PageCommands::Cut()
{
    if (WebBrowser *b = m_window.ActiveBrowser())
        b->page()->triggerAction(QWebEnginePage::Cut);
}

void PageCommands::Copy()
{
    if (WebBrowser *b = m_window.ActiveBrowser()) {
        // The engine fills the clipboard later; its text must be there as soon as
        // this returns (note taking reads it at once).
        const QString selection = b->page()->selectedText();
        b->page()->triggerAction(QWebEnginePage::Copy);
        if (!selection.isEmpty())
            QGuiApplication::clipboard()->setText(selection);
    }
    m_window.setSessionOp(frmBrowser::OpCopy, kCopyLabel);
}

void PageCommands::Paste()
{
    if (WebBrowser *b = m_window.ActiveBrowser())
        b->page()->triggerAction(QWebEnginePage::Paste);
}

void PageCommands::SelectAll()
{
    if (WebBrowser *b = m_window.ActiveBrowser())
        b->page()->triggerAction(QWebEnginePage::SelectAll);
}

void PageCommands::CopyUrl()
{
    // What the message says was copied is what the clipboard receives.
    const QString address = m_window.cboAddress()->currentText();
    MsgBox(QStringLiteral("L'adresse URL copi\u00e9e dans le presse-papier est : '") + address
               + QStringLiteral("'. Vous pouvez maintenant la coller dans l'\u00e9diteur html ou dans un traitement "
                                "de texte en cliquant sur le menu Edition/Coller."),
           vbOKOnly, QStringLiteral("Copier l'URL"));
    QGuiApplication::clipboard()->setText(address);
}

bool PageCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy))
        return false;
    for (QObject *o = watched; o; o = o->parent())
        if (auto *b = qobject_cast<WebBrowser *>(o)) {
            if (m_window.isAncestorOf(b))
                m_window.setSessionOp(frmBrowser::OpCopy, kCopyLabel);
            break;
        }
    return false;
}

// ---------------------------------------------------------------------------
// Find in the page

void PageCommands::buildFindBar()
{
    m_findBar = new QToolBar(QStringLiteral("Rechercher sur la page"), &m_window);
    m_findBar->setObjectName(QStringLiteral("FindBar"));
    m_findBar->setMovable(false);
    m_findBar->toggleViewAction()->setVisible(false);
    m_findBar->addWidget(new QLabel(QStringLiteral("Rechercher : "), m_findBar));
    m_findText = new QLineEdit(m_findBar);
    m_findText->setObjectName(QStringLiteral("FindText"));
    m_findText->setMaximumWidth(300);
    m_findBar->addWidget(m_findText);
    QAction *next = m_findBar->addAction(QStringLiteral("Suivant"));
    next->setObjectName(QStringLiteral("FindNext"));
    QAction *previous = m_findBar->addAction(QStringLiteral("Pr\u00e9c\u00e9dent"));
    previous->setObjectName(QStringLiteral("FindPrevious"));
    m_findCase = new QCheckBox(QStringLiteral("Respecter la casse"), m_findBar);
    m_findCase->setObjectName(QStringLiteral("FindCase"));
    m_findBar->addWidget(m_findCase);
    QAction *close = m_findBar->addAction(QStringLiteral("Fermer"));
    close->setObjectName(QStringLiteral("FindClose"));
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    close->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(m_findText, &QLineEdit::returnPressed, this, [this] { search(false); });
    connect(next, &QAction::triggered, this, [this] { search(false); });
    connect(previous, &QAction::triggered, this, [this] { search(true); });
    connect(close, &QAction::triggered, this, &PageCommands::closeFindBar);
    m_window.addToolBar(Qt::BottomToolBarArea, m_findBar);
    m_findBar->hide();
}

void PageCommands::Find()
{
    // The tab strip's step refreshes the caption and the address; the flag keeps
    // it from switching tabs, and is never left set for the next click.
    m_window.setSuppressTabSwitch(true);
    m_window.TabStrip1_GotFocus();
    m_window.setSuppressTabSwitch(false);
    if (WebBrowser *b = m_window.ActiveBrowser())
        b->setFocus();
    m_findBar->show();
    m_findText->setFocus();
    m_findText->selectAll();
}

void PageCommands::search(bool backward)
{
    WebBrowser *b = m_window.ActiveBrowser();
    const QString text = m_findText->text();
    if (!b || text.isEmpty())
        return;
    if (m_searched && m_searched != b)
        m_searched->findText(QString());
    m_searched = b;
    QWebEnginePage::FindFlags flags;
    if (backward)
        flags |= QWebEnginePage::FindBackward;
    if (m_findCase->isChecked())
        flags |= QWebEnginePage::FindCaseSensitively;
    b->findText(text, flags);
}

void PageCommands::closeFindBar()
{
    m_findBar->hide();
    if (m_searched)
        m_searched->findText(QString());
    m_searched = nullptr;
}

// ---------------------------------------------------------------------------
// The engine's options

void PageCommands::InternetOptions()
{
    const QString cache = QStringLiteral("Vider le cache");
    const QString cookies = QStringLiteral("Supprimer les cookies");
    const QString visited = QStringLiteral("Effacer les liens visit\u00e9s");
    const QString title = QStringLiteral("Options Internet");
    const QStringList choices{cache, cookies, visited};

    QStringList chosen;
    if (const auto answer = DialogResponder::answer(
            DialogCall{QStringLiteral("InternetOptions"), choices.join(QLatin1Char('\n')), title, 0, {}})) {
        chosen = answer->toStringList();
    } else {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return;
        QDialog dialog(&m_window);
        dialog.setWindowTitle(title);
        auto *layout = new QVBoxLayout(&dialog);
        QList<QCheckBox *> boxes;
        for (const QString &c : choices) {
            boxes << new QCheckBox(c, &dialog);
            layout->addWidget(boxes.constLast());
        }
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        layout->addWidget(buttons);
        if (dialog.exec() != QDialog::Accepted)
            return;
        for (QCheckBox *box : std::as_const(boxes))
            if (box->isChecked())
                chosen << box->text();
    }

    WebBrowser *b = m_window.ActiveBrowser();
    QWebEngineProfile *profile = b ? b->page()->profile() : QWebEngineProfile::defaultProfile();
    if (chosen.contains(cache))
        profile->clearHttpCache();
    if (chosen.contains(cookies))
        profile->cookieStore()->deleteAllCookies();
    if (chosen.contains(visited))
        profile->clearAllVisitedLinks();
}
