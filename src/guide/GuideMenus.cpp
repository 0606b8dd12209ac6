// The menus that open the local guide pages: bookmarks, method, activities, glossary and lexicon.
#include "guide/GuideMenus.h"

#include "browser/frmBrowser.h"
#include "platform/WaitCursor.h"

#include <QAction>
#include <QMenu>

namespace {

using Item = GuideMenus::Item;

Item page(const char16_t *name, const char16_t *caption, const char16_t *path)
{
    return {QString::fromUtf16(name), QString::fromUtf16(caption), QString::fromUtf16(path), Item::Page, false};
}
// A page item of the submenu opened by the last Submenu item.
Item child(const char16_t *name, const char16_t *caption, const char16_t *path)
{
    Item i = page(name, caption, path);
    i.inSubmenu = true;
    return i;
}
Item submenu(const char16_t *name, const char16_t *caption)
{
    return {QString::fromUtf16(name), QString::fromUtf16(caption), QString(), Item::Submenu, false};
}
Item heading(const char16_t *name, const char16_t *caption)
{
    return {QString::fromUtf16(name), QString::fromUtf16(caption), QString(), Item::Heading, false};
}
Item separator(const char16_t *name)
{
    return {QString::fromUtf16(name), QString(), QString(), Item::Separator, false};
}

} // namespace

const QList<Item> &GuideMenus::favoritesItems()
{
    static const QList<Item> items{
        page(u"mnuArts", u"Arts plastiques", u"/Signets/Signets en Arts.htm"),
        page(u"mnuDoc", u"Documentation", u"/Signets/Signets en Documentation.htm"),
        page(u"mnuEps", u"Education Physique et Sportive", u"/Signets/Signets en EPS.htm"),
        page(u"mnuFrancais", u"Français", u"/Signets/Signets en Français.htm"),
        submenu(u"mnuHistGeo", u"Histoire-Géographie"),
        child(u"mnuHistoire", u"Histoire", u"/Signets/Signets en Histoire.htm"),
        child(u"mnuGeo", u"Géographie", u"/Signets/Signets en Géographie.htm"),
        child(u"mnuEdCiv", u"Education civique - ECJS", u"/Signets/Signets en ECJS.htm"),
        page(u"mnuInfo", u"Informatique et Internet", u"/Signets/Signets en Informatique.htm"),
        submenu(u"mnuLang2", u"Langues anciennes"),
        child(u"mnuLatin", u"Latin", u"/Signets/Signets en Latin.htm"),
        child(u"mnuGrec", u"Grec", u"/Signets/Signets en Grec.htm"),
        submenu(u"mnuLang1", u"Langues vivantes "),
        child(u"mnuAllemand", u"Allemand", u"/Signets/Signets en Allemand.htm"),
        child(u"mnuAnglais", u"Anglais", u"/Signets/Signets en Anglais.htm"),
        child(u"mnuArabe", u"Arabe", u"/Signets/Signets en Arabe.htm"),
        child(u"mnuEspagnol", u"Espagnol", u"/Signets/Signets en Espagnol.htm"),
        child(u"mnuItalien", u"Italien", u"/Signets/Signets en Italien.htm"),
        child(u"mnuRusse", u"Russe", u"/Signets/Signets en Russe.htm"),
        page(u"mnuMaths", u"Mathématiques", u"/Signets/Signets en Maths.htm"),
        page(u"mnuMusique", u"Musique", u"/Signets/Signets en Musique.htm"),
        page(u"mnuPedagogie", u"Pédagogie", u"/Signets/Signets en Pédagogie.htm"),
        page(u"mnuPhilo", u"Philosophie", u"/Signets/Signets en Philosophie.htm"),
        page(u"mnuSes", u"Sciences Economiques et Sociales", u"/Signets/Signets en SES.htm"),
        page(u"mnuPhysique", u"Sciences Physiques", u"/Signets/Signets en Physique.htm"),
        page(u"mnuSvt", u"Sciences de la Vie et de la Terre", u"/Signets/Signets en SVT.htm"),
        submenu(u"mnuTechno", u"Technologies"),
        child(u"mnuSMS", u"Sciences Médico-Sociales", u"/Signets/Signets en SMS.htm"),
        child(u"mnuSTI", u"Sciences et Technologies Industrielles", u"/Signets/Signets en STI.htm"),
        child(u"mnuSTT", u"Sciences et Technologies Tertiaires", u"/Signets/Signets en STT.htm"),
        child(u"mnuTechnologie", u"Technologie", u"/Signets/Signets en Technologie.htm"),
    };
    return items;
}

const QList<Item> &GuideMenus::methodItems()
{
    static const QList<Item> items{
        heading(u"mnuComp", u"COMPRENDRE"),
        separator(u"mnuMeth1"),
        page(u"mnuNet", u"Découvrir Internet", u"/Html/Internet.htm"),
        page(u"mnuUrl", u"Comprendre une Url", u"/Html/URL.htm"),
        page(u"mnuRecuperer", u"Savoir récupérer l'information", u"/Html/Information.htm"),
        page(u"mnuMoteur", u"Connaître les moteurs de recherche", u"/Aide/Moteurs.htm"),
        page(u"mnuMotcle", u"Utiliser des mots-clés pertinents", u"/Html/MotsClés.htm"),
        separator(u"mnuMeth2"),
        heading(u"mnuAnalyser", u"ANALYSER"),
        separator(u"mnuMeth3"),
        page(u"mnuSite", u"Analyser un site complet", u"/Html/GrillesAnalyse.htm"),
        page(u"mnuIdentifier", u"Savoir identifier des sites", u"/Html/Identification.htm"),
        page(u"mnuSources", u"Croiser différentes sources", u"/Html/Sources.htm"),
        page(u"mnuCarnet", u"Tenir un carnet de bord", u"/Html/CarnetdeBord.htm"),
        separator(u"mnuMeth4"),
        heading(u"mnuProduire", u"PRODUIRE"),
        separator(u"mnuMeth5"),
        page(u"mnuProblematique", u"Définir une problématique de recherche", u"/Html/Problématique.htm"),
        {QStringLiteral("mnuRech1"), QStringLiteral("Conduire une recherche simple"), QString(), Item::Research, false},
        {QStringLiteral("mnuRech2"), QStringLiteral("Décomposer une recherche par étapes"), stepsPage(), Item::Steps, false},
        page(u"mnuProduction", u"Elaborer une production", u"/Html/Production.htm"),
    };
    return items;
}

const QList<Item> &GuideMenus::activitiesItems()
{
    static const QList<Item> items{
        page(u"mnuInitier", u"S'initier à la recherche documentaire", u"/Html/RechercheDocumentaire.htm"),
        page(u"mnuRallye", u"Effectuer un rallye Internet", u"/Html/Rallye.htm"),
        page(u"mnuPresse", u"Etudier la presse en ligne", u"/Html/Presse.htm"),
        page(u"mnuListe", u"Préparer une liste de sites web", u"/Html/ListeWeb.htm"),
        page(u"mnuHyperdoc", u"Créer des pages web", u"/Html/PagesWeb.htm"),
        page(u"mnuB2I", u"Valider le Brevet Informatique et Internet (B2I)", u"/Html/B2I.htm"),
        separator(u"mnuActBreak3"),
        page(u"mnuIDD", u"Itinéraires de Découverte (IDD)", u"/Html/IDD.htm"),
        page(u"mnuTPE", u"Travaux Personnels Encadrés (TPE)", u"/Html/TPE.htm"),
        page(u"mnuPPCP", u"Projets Pluridisciplinaires à Caractère Professionnel (PPCP)", u"/Html/PPCP.htm"),
        page(u"mnuECJS", u"Education Civique Juridique et Sociale (ECJS)", u"/Html/ECJS.htm"),
        separator(u"mnuActBreak2"),
        page(u"mnuCulture", u"Education aux arts et à la culture", u"/Html/Culture.htm"),
        page(u"mnuOrient", u"Education à l'orientation", u"/Html/Orientation.htm"),
        page(u"mnuSante", u"Education à la santé", u"/Html/Santé.htm"),
        separator(u"mnuActBreak4"),
        page(u"mnuAutres", u"Autres fiches d'activités", u"/Html/Fiches.htm"),
    };
    return items;
}

const QList<Item> &GuideMenus::helpItems()
{
    static const QList<Item> items{
        page(u"mnuGlossaire", u"Glossaire de la recherche", u"/Html/Glossaire.htm"),
        page(u"mnuLexique", u"Lexique de l'Internet", u"/Html/Lexique.htm"),
    };
    return items;
}

const QStringList &GuideMenus::researchPages()
{
    static const QStringList pages{QStringLiteral("/Html/Méthode.htm"), QStringLiteral("/Html/Consultation.htm"),
                                   QStringLiteral("/Html/Identification.htm"), QStringLiteral("/Html/Production.htm")};
    return pages;
}

GuideMenus::GuideMenus(frmBrowser &window)
    : QObject(&window), m_window(window)
{
    setObjectName(QStringLiteral("GuideMenus"));
    fill(window.mnu_Favorites(), favoritesItems());
    fill(window.mnuMethode(), methodItems());
    fill(window.mnuActivites(), activitiesItems());
    fill(window.mnu_Help(), helpItems());
}

void GuideMenus::fill(QMenu *menu, const QList<Item> &items)
{
    if (!menu)
        return;
    QMenu *sub = nullptr;
    for (const Item &item : items) {
        QMenu *target = item.inSubmenu && sub ? sub : menu;
        CommandTable::Handler handler;
        switch (item.kind) {
        case Item::Page:
            handler = [this, p = item.page] { openPage(p); };
            break;
        case Item::Research:
            handler = [this] { mnuRech1_Click(); };
            break;
        case Item::Steps:
            handler = [this] { mnuRech2_Click(); };
            break;
        default:
            break;   // headings, separators and submenus do nothing
        }
        if (item.kind == Item::Submenu) {
            sub = m_window.addSubmenu(target, item.name, item.caption);
            continue;
        }
        const auto click = handler ? frmBrowser::MenuClick::RunsCommand : frmBrowser::MenuClick::Nothing;
        QAction *action = m_window.addMenuCommand(target, item.name, item.caption, std::move(handler), click);
        action->setSeparator(item.kind == Item::Separator);
    }
}

void GuideMenus::openPage(const QString &page)
{
    m_window.Ongle(m_window.paths().appDir + page);
}

void GuideMenus::mnuRech1_Click()
{
    const WaitCursor hourglass;
    m_window.DeleteAllTabs();
    for (const QString &p : researchPages())
        m_window.NewTab(m_window.paths().appDir + p, TabModel::PlainTab);
    for (int i = 0; i < 3; ++i)
        m_window.PreviousTab();
}

void GuideMenus::mnuRech2_Click()
{
    m_window.NewTab(m_window.paths().appDir + stepsPage(), TabModel::PlainTab);
}
