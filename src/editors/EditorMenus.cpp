#include "editors/EditorMenus.h"

#include "browser/frmBrowser.h"
#include "editors/EditorDock.h"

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

    // An item whose click runs the window's command of its name; "-" is a separator,
    // a line without a text (a menu would draw a separator's text beside its line).
    auto item = [&window](QMenu *menu, const QString &name, const QString &caption, bool ordered) {
        const bool separator = caption == QLatin1String("-");
        auto *a = new QAction(separator ? QString() : caption, menu);
        a->setObjectName(name);
        if (separator)
            a->setSeparator(true);
        else
            // A check mark follows the editor's state, never the click itself.
            connect(a, &QAction::triggered, &window, [&window, a, name] {
                if (a->isCheckable())
                    a->setChecked(!a->isChecked());
                window.runCommand(name);
            });
        if (ordered)
            window.placeMenuItem(menu, a);
        else
            menu->addAction(a);
        a->setEnabled(false);
        return a;
    };
    // A key of the dock, run in the open editor.
    auto keyed = [&](QMenu *menu, const QString &name, const QString &caption, bool ordered) {
        QAction *a = item(menu, name, caption, ordered);
        if (!a->isSeparator())
            window.registerCommand(name, [this, name] { m_dock.ButtonClick(name); });
        return a;
    };
    auto submenu = [&](QMenu *parent, const QString &name, const QString &caption) {
        auto *m = new QMenu(caption, parent);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        window.placeMenuItem(parent, m->menuAction());
        return m;
    };

    mnuEd = submenu(editeurs, QStringLiteral("mnuEd"), QStringLiteral("Ouvrir un \u00e9diteur "));
    mnuEditeur = item(mnuEd, QStringLiteral("mnuEditeur"), QStringLiteral("Editeur Html"), true);
    mnuEdiTxt = item(mnuEd, QStringLiteral("mnuEdiTxt"), QStringLiteral("Editeur Texte"), true);
    mnuEditeur->setEnabled(true);
    mnuEdiTxt->setEnabled(true);
    mnuEditeurClose = item(editeurs, QStringLiteral("mnuEditeurClose"), QStringLiteral("Fermer un \u00e9diteur"), true);
    FileNew = item(editeurs, QStringLiteral("FileNew"), QStringLiteral("Nouveau"), true);
    FileOpen = item(editeurs, QStringLiteral("FileOpen"), QStringLiteral("Ouvrir"), true);
    FileSave = item(editeurs, QStringLiteral("FileSave"), QStringLiteral("Enregistrer"), true);
    FileSaveAs = item(editeurs, QStringLiteral("FileSaveAs"), QStringLiteral("Enregistrer sous"), true);
    for (int i = 0; i < 10; ++i)
        EditSub << keyed(editeurs, indexed("EditSub", i), QString::fromUtf16(kEditCaptions[i]), true);
    ViewSub << keyed(editeurs, indexed("ViewSub", 0), QStringLiteral("Afficher les bordures"), true)
            << keyed(editeurs, indexed("ViewSub", 1), QStringLiteral("Afficher le formatage"), true);
    for (QAction *a : std::as_const(ViewSub))
        a->setCheckable(true);

    mnuInserer = submenu(editeurs, QStringLiteral("mnuInserer"), QStringLiteral("Ins\u00e9rer"));
    InsertSub << keyed(mnuInserer, indexed("InsertSub", 0), QStringLiteral("Image"), false)
              << keyed(mnuInserer, indexed("InsertSub", 1), QStringLiteral("Lien Hypertexte"), false);
    InsertButton = keyed(mnuInserer, QStringLiteral("InsertButton"), QStringLiteral("Bouton"), false);
    for (QAction *a : std::as_const(InsertSub))
        a->setEnabled(true);
    InsertButton->setEnabled(true);

    Format = submenu(editeurs, QStringLiteral("Format"), QStringLiteral("Format"));
    for (int i = 0; i < 16; ++i) {
        QAction *a = keyed(Format, indexed("FormatSub", i), QString(), false);
        a->setCheckable(true);
        a->setEnabled(true);
        a->setVisible(false);   // an item shows once it has a caption
        FormatSub << a;
    }
    Table = submenu(editeurs, QStringLiteral("Table"), QStringLiteral("Tableau"));
    for (int i = 0; i < 12; ++i) {
        QAction *a = keyed(Table, indexed("TableSub", i), QString::fromUtf16(kTableCaptions[i]), false);
        a->setEnabled(true);
        TableSub << a;
    }
    for (QMenu *m : {mnuInserer, Format, Table})
        m->menuAction()->setEnabled(false);
}
