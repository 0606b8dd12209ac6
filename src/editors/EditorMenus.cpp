// The items of the editors' menu, placed in menu order, each running the command of its name.
#include "editors/EditorMenus.h"

#include "browser/frmBrowser.h"
#include "editors/EditorDock.h"
#include "editors/EditorKeys.h"

#include <QAction>
#include <QMenu>

namespace {

const char16_t *const kEditCaptions[] = {u"Annuler", u"R\u00e9tablir", u"-", u"Couper", u"Copier", u"Coller",
                                          u"S\u00e9lectionner tout", u"-", u"Rechercher", u"-"};
const char16_t *const kTableCaptions[] = {
    u"Ins\u00e9rer un tableau", u"-", u"Ins\u00e9rer des lignes", u"Ins\u00e9rer des colonnes",
    u"Ins\u00e9rer des cellules", u"-", u"Effacer des lignes", u"Effacer des colonnes", u"Effacer des cellules", u"-",
    u"Espacement des cellules", u"Fractionner des cellules"};

}

EditorMenus::EditorMenus(EditorDock &dock)
    : QObject(&dock), m_dock(dock)
{
    setObjectName(QStringLiteral("EditorMenus"));
    frmBrowser &window = dock.window();
    QMenu *editeurs = window.mnuEditeurs();

    // An item whose click runs the window's command of its name, `handler` when one
    // is given, else the command its owner registers; "-" is a separator, a line
    // without a text (a menu would draw a separator's text beside its line). A check
    // mark follows the editor's state, never the click itself.
    auto item = [&window](QMenu *menu, const QString &name, const QString &caption, CommandTable::Handler handler = {}) {
        const bool separator = caption == QLatin1String("-");
        QAction *a = separator
            ? window.addMenuCommand(menu, name, QString(), {}, frmBrowser::MenuClick::Nothing)
            : window.addMenuCommand(menu, name, caption, std::move(handler), frmBrowser::MenuClick::KeepsMark);
        a->setSeparator(separator);
        a->setEnabled(false);
        return a;
    };
    // A key of the dock, run in the open editor.
    auto keyed = [&](QMenu *menu, const QString &name, const QString &caption) {
        return item(menu, name, caption, [this, name] { m_dock.ButtonClick(name); });
    };

    mnuEd = window.addSubmenu(editeurs, QStringLiteral("mnuEd"), QStringLiteral("Ouvrir un \u00e9diteur "));
    mnuEditeur = item(mnuEd, Keys::mnuEditeur, QStringLiteral("Editeur Html"));
    mnuEdiTxt = item(mnuEd, Keys::mnuEdiTxt, QStringLiteral("Editeur Texte"));
    mnuEditeur->setEnabled(true);
    mnuEdiTxt->setEnabled(true);
    mnuEditeurClose = item(editeurs, Keys::mnuEditeurClose, QStringLiteral("Fermer un \u00e9diteur"));
    FileNew = item(editeurs, Keys::FileNew, QStringLiteral("Nouveau"));
    FileOpen = item(editeurs, Keys::FileOpen, QStringLiteral("Ouvrir"));
    FileSave = item(editeurs, Keys::FileSave, QStringLiteral("Enregistrer"));
    FileSaveAs = item(editeurs, Keys::FileSaveAs, QStringLiteral("Enregistrer sous"));
    for (int i = 0; i < 10; ++i)
        EditSub << keyed(editeurs, indexed("EditSub", i), QString::fromUtf16(kEditCaptions[i]));
    ViewSub << keyed(editeurs, indexed("ViewSub", 0), QStringLiteral("Afficher les bordures"))
            << keyed(editeurs, indexed("ViewSub", 1), QStringLiteral("Afficher le formatage"));
    for (QAction *a : std::as_const(ViewSub))
        a->setCheckable(true);

    mnuInserer = window.addSubmenu(editeurs, QStringLiteral("mnuInserer"), QStringLiteral("Ins\u00e9rer"));
    InsertSub << keyed(mnuInserer, indexed("InsertSub", 0), QStringLiteral("Image"))
              << keyed(mnuInserer, indexed("InsertSub", 1), QStringLiteral("Lien Hypertexte"));
    InsertButton = keyed(mnuInserer, QStringLiteral("InsertButton"), QStringLiteral("Bouton"));
    for (QAction *a : std::as_const(InsertSub))
        a->setEnabled(true);
    InsertButton->setEnabled(true);

    Format = window.addSubmenu(editeurs, QStringLiteral("Format"), QStringLiteral("Format"));
    for (int i = 0; i < 16; ++i) {
        QAction *a = keyed(Format, indexed("FormatSub", i), QString());
        a->setCheckable(true);
        a->setEnabled(true);
        a->setVisible(false);   // an item shows once it has a caption
        FormatSub << a;
    }
    Table = window.addSubmenu(editeurs, QStringLiteral("Table"), QStringLiteral("Tableau"));
    for (int i = 0; i < 12; ++i) {
        QAction *a = keyed(Table, indexed("TableSub", i), QString::fromUtf16(kTableCaptions[i]));
        a->setEnabled(true);
        TableSub << a;
    }
    for (QMenu *m : {mnuInserer, Format, Table})
        m->menuAction()->setEnabled(false);
}
