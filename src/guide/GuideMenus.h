#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QMenu;
class frmBrowser;

// The menus of the local guide pages: "&Signets", "Méthode", "Activités" and
// the glossary and lexicon of "&?". Each page command opens its page, a path
// under the application folder, through the main window's Ongle.
class GuideMenus : public QObject {
    Q_OBJECT
public:
    struct Item {
        enum Kind {
            Page,       // opens `page`
            Submenu,    // opens the submenu holding the next items marked inSubmenu
            Heading,    // does nothing
            Separator,
            Research,   // "Conduire une recherche simple"
            Steps,      // "Décomposer une recherche par étapes"
        };
        QString name;
        QString caption;
        QString page;   // relative to the application folder, beginning with "/"
        Kind kind = Page;
        bool inSubmenu = false;
    };

    static const QList<Item> &favoritesItems();
    static const QList<Item> &methodItems();
    static const QList<Item> &activitiesItems();
    static const QList<Item> &helpItems();
    // The four pages of "Conduire une recherche simple", in tab order.
    static const QStringList &researchPages();
    static QString stepsPage() { return QStringLiteral("/Html/EtapesRecherche.htm"); }

    // Fills the window's menus "&Signets", "Méthode" and "Activités", and
    // appends the glossary and lexicon to "&?".
    explicit GuideMenus(frmBrowser &window);

    // The page command: Ongle on the application folder followed by page.
    void openPage(const QString &page);
    void mnuRech1_Click();   // "Conduire une recherche simple"
    void mnuRech2_Click();   // "Décomposer une recherche par étapes"

private:
    void fill(QMenu *menu, const QList<Item> &items);

    frmBrowser &m_window;
};
