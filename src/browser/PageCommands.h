#pragma once

#include "platform/LazyPrinter.h"

#include <QObject>
#include <QPointer>
#include <QPrinter>

#include <functional>

class QAction;
class QCheckBox;
class QLineEdit;
class QToolBar;
class QWebEngineProfile;
class WebBrowser;
class frmBrowser;

// The commands of the "&Fichier", "&Edition" and "&Outils" menus that act on
// the page of the active tab: save as, properties, page setup, preview and
// print; undo, cut, copy, paste, copy the address, select all and find; and
// the engine's options. Page setup, preview and print share one printer.
class PageCommands : public QObject {
    Q_OBJECT
public:
    explicit PageCommands(frmBrowser &window);

    // Says that a page could not be written to the file `target`.
    static void reportPageSaveFailure(const QString &target);

    void SaveAs();
    void Properties();
    void PageSetup();
    void PrintPreview();
    // Asks the print dialog, then prints the active tab's page and returns once
    // it is printed. A printer writing a PDF file receives the page as text.
    void PrintCurrentPage();
    void Undo();
    void Cut();
    // Puts the page's selection on the clipboard before it returns, then
    // records the operation label "-Copier-".
    void Copy();
    void Paste();
    void CopyUrl();
    void SelectAll();
    // Shows the find bar, on the active tab, without switching tabs.
    void Find();
    void InternetOptions();

    // The printer of the page commands, made when first used.
    QPrinter &printer() { return m_printer.get(); }
    QToolBar *findBar() const { return m_findBar; }

    QAction *mnu_SaveAs = nullptr;
    QAction *mnu_Properties = nullptr;
    QAction *mnu_PageSetup = nullptr;
    QAction *mnu_PrintPrev = nullptr;
    QAction *mnu_Print = nullptr;
    QAction *mnu_Annuler = nullptr;
    QAction *mnu_EditCut = nullptr;
    QAction *mnu_EditCopy = nullptr;
    QAction *mnu_EditPast = nullptr;
    QAction *mnuCopierUrl = nullptr;
    QAction *mnu_EditSelectAll = nullptr;
    QAction *mnu_EditFind = nullptr;
    QAction *mnuAdresseIP = nullptr;
    QAction *mnu_InterNetOptions = nullptr;

private:
    void buildMenus();
    void buildFindBar();
    void search(bool backward);
    void closeFindBar();
    // Prints `b` into `printer` and waits for the end; `asPdfText` lets a PDF
    // printer receive the engine's own PDF (with its text) instead of a picture.
    bool printPage(WebBrowser *b, QPrinter *printer, bool asPdfText);
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Calls `ended` with whether the engine's save of the page to `path` completed.
    void watchPageSave(QWebEngineProfile *profile, const QString &path, std::function<void(bool)> ended);
    // Copies what the engine saved in `stage` beside `target`, the page itself last.
    static bool placeSavedPage(const QString &stage, const QString &target);

    frmBrowser &m_window;
    QMetaObject::Connection m_pageSave;
    LazyPrinter m_printer;
    bool m_printing = false;
    QToolBar *m_findBar = nullptr;
    QLineEdit *m_findText = nullptr;
    QCheckBox *m_findCase = nullptr;
    QPointer<WebBrowser> m_searched;
};
