// Installs the docked editors: the HTML and text editors, their tool bar and the editors' menu.
#include "editors/Editors.h"

#include "browser/frmBrowser.h"
#include "editors/DockedEditors.h"
#include "editors/EditorDock.h"
#include "editors/EditorDocuments.h"
#include "editors/EditorKeys.h"
#include "editors/EditorToolBarCommands.h"
#include "editors/EditorMenus.h"
#include "editors/EditorToolBar.h"
#include "editors/HtmlContextMenu.h"
#include "editors/HtmlEditorCommands.h"
#include "editors/InsertTableDlg.h"
#include "editors/TextEditorCommands.h"
#include "editors/frmFind.h"
#include "editors/frmMod.h"
#include "platform/HtmlEditing.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QSignalBlocker>

EditorDock &Editors::install(frmBrowser &window)
{
    auto *dock = new EditorDock(window);
    auto *bar = new EditorToolBar(*dock);
    auto *menus = new EditorMenus(*dock);
    auto *html = new HtmlEditorCommands(*dock, *menus, *bar);
    new DockedEditors(*dock, *menus, *bar, *html);
    new HtmlContextMenu(*dock);
    auto *text = new TextEditorCommands(*dock, *menus, *bar);
    new EditorToolBarCommands(*dock, *bar, *text);
    new EditorDocuments(*dock, *text, *html);

    window.windows().registerWindow(QStringLiteral("frmMod"),
                                    [dock, &window] { return new frmMod(window, dock->DHTMLEdit1()); });
    window.registerCommand(Keys::frmMod, [&window] { frmMod::showFor(window); });
    window.windows().registerWindow(QStringLiteral("frmFind"),
                                    [text, &window] { return new frmFind(window, text->Rtf()); });
    // "Rechercher" in the text editor: the find dialog, modeless.
    dock->setTextAction(EditorMenus::indexed("EditSub", 8), [&window] {
        if (QWidget *find = window.windows().window(QStringLiteral("frmFind"))) {
            find->show();
            find->raise();
            find->activateWindow();
        }
    });

    window.windows().registerWindow(QStringLiteral("InsertTableDlg"),
                                    [dock, &window] { return new InsertTableDlg(dock->DHTMLEdit1(), &window); });

    // The editors' part of the window's load step.
    QObject::connect(&window, &frmBrowser::editorsLoading, dock, [dock, bar, html] {
        dock->BlockFormatsLoaded = 0;
        dock->setHtmlEditorOpen(false);
        dock->setTextEditorOpen(false);
        dock->TextModified = 0;
        dock->FontSizes = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                           QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")};
        {
            const QSignalBlocker quiet1(bar->FontCombo);
            const QSignalBlocker quiet2(bar->FontSizeCombo);
            bar->FontCombo->clear();
            bar->FontCombo->addItems(QFontDatabase::families());
            bar->FontSizeCombo->clear();
            bar->FontSizeCombo->addItems(dock->FontSizes);
            bar->FontSizeCombo->setCurrentIndex(0);
        }
        html->InitMenuCommands();
        // The HTML editor is made, and its first document of the run loads the
        // block formats, when it first opens.
    });
    return *dock;
}
