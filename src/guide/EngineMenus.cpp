// The search engines menu: 36 engines in submenus, their captions and addresses from the settings.
#include "guide/EngineMenus.h"

#include "browser/frmBrowser.h"
#include "settings/Settings.h"

#include <QAction>
#include <QMenu>

const std::array<EngineMenus::Entry, EngineMenus::EntryCount + 1> &EngineMenus::entries()
{
    static const std::array<Entry, EntryCount + 1> table{{
        {QString(), QString(), General},   // no entry 0
        {QStringLiteral("mnu_Altavista"), QStringLiteral("Altavista"), General},
        {QStringLiteral("mnu_Excite"), QStringLiteral("Excite"), General},
        {QStringLiteral("mnu_Francite"), QStringLiteral("Francité"), General},
        {QStringLiteral("mnu_Google"), QStringLiteral("Google"), General},
        {QStringLiteral("mnu_Lycos"), QStringLiteral("Lycos"), General},
        {QStringLiteral("mnu_Msn"), QStringLiteral("Msn"), General},
        {QStringLiteral("mnu_Nomade"), QStringLiteral("Nomade"), General},
        {QStringLiteral("mnu_Voila"), QStringLiteral("Voila"), General},
        {QStringLiteral("mnu_Yahoo"), QStringLiteral("Yahoo"), General},
        {QStringLiteral("mnu_HotBot"), QStringLiteral("Hotbot"), Specialised},
        {QStringLiteral("mnu_Kartoo"), QStringLiteral("Kartoo"), Specialised},
        {QStringLiteral("mnu_Metasearch"), QStringLiteral("Metasearch"), Specialised},
        {QStringLiteral("mnu_Profusion"), QStringLiteral("Profusion"), Specialised},
        {QStringLiteral("mnu_Webcrawler"), QStringLiteral("Webcrawler"), Specialised},
        {QStringLiteral("mnu_Educasource"), QStringLiteral("Educasource"), Educational},
        {QStringLiteral("mnu_Educlic"), QStringLiteral("Educlic"), Educational},
        {QStringLiteral("mnu_Educnet"), QStringLiteral("Educnet"), Educational},
        {QStringLiteral("mnu_acad"), QStringLiteral("Sites académiques"), Educational},
        {QStringLiteral("mnu_IUFM"), QStringLiteral("Sites des IUFM"), Educational},
        {QStringLiteral("mnu_Aleph"), QStringLiteral("Moteur Aleph"), Educational},
        {QStringLiteral("mnu_Cogito"), QStringLiteral("Moteur Cogitosearch"), Educational},
        {QStringLiteral("mnu_Spinoo"), QStringLiteral("Moteur Spinoo"), Educational},
        {QStringLiteral("mnu_Allemand"), QStringLiteral("Allemand"), BySubject},
        {QStringLiteral("mnu_Doc"), QStringLiteral("Documentation"), BySubject},
        {QStringLiteral("mnu_EcoGest"), QStringLiteral("Economie-Gestion"), BySubject},
        {QStringLiteral("mnu_MotFrancais"), QStringLiteral("Français"), BySubject},
        {QStringLiteral("mnu_MotHist"), QStringLiteral("Histoire-Géographie"), BySubject},
        {QStringLiteral("mnu_Latin"), QStringLiteral("Latin"), BySubject},
        {QStringLiteral("mnu_Maths"), QStringLiteral("Maths"), BySubject},
        {QStringLiteral("mnu_Philo"), QStringLiteral("Philosophie"), BySubject},
        {QStringLiteral("mnu_Russe"), QStringLiteral("Russe"), BySubject},
        {QStringLiteral("mnu_Ses"), QStringLiteral("Sciences Economiques et Sociales"), BySubject},
        {QStringLiteral("mnu_Svt"), QStringLiteral("Sciences de la Vie et de la Terre"), BySubject},
        {QStringLiteral("mnu_Cafe"), QStringLiteral("Moteur du Café Pédagogique"), Educational},
        {QStringLiteral("mnu_HFrancais"), QStringLiteral("Moteur de la liste H-Français"), Educational},
        {QStringLiteral("mnuIndex"), QStringLiteral("Index de sites éducatifs francophones"), Educational},
    }};
    return table;
}

EngineMenus::EngineMenus(frmBrowser &window)
    : QObject(&window), m_window(window)
{
    setObjectName(QStringLiteral("EngineMenus"));
    QMenu *top = window.mnu_Moteurs();
    if (!top)
        return;
    m_groups[General] = m_window.addSubmenu(top, QStringLiteral("mnu_Moteur1"), QStringLiteral("Moteurs généralistes"));
    m_groups[Specialised] = m_window.addSubmenu(top, QStringLiteral("mnu_Moteur2"), QStringLiteral("Moteurs spécialisés"));
    m_groups[Educational] = m_window.addSubmenu(top, QStringLiteral("mnu_Moteur3"), QStringLiteral("Moteurs éducatifs"));

    for (int k = 1; k <= EntryCount; ++k) {
        const Entry &e = entries()[k];
        // "Moteurs par discipline" stands in "Moteurs éducatifs" after entry 22.
        if (e.group == BySubject && !m_groups[BySubject])
            m_groups[BySubject] = m_window.addSubmenu(m_groups[Educational], QStringLiteral("mnu_MotInter"),
                                                  QStringLiteral("Moteurs par discipline"));
        m_entries[k] = m_window.addMenuCommand(m_groups[e.group], e.name, e.designCaption, [this, k] { runEngine(k); });
    }
    connect(top, &QMenu::aboutToShow, this, &EngineMenus::refreshCaptions);
}

QAction *EngineMenus::entry(int k) const
{
    return k >= 1 && k <= EntryCount ? m_entries[k] : nullptr;
}

QMenu *EngineMenus::groupMenu(Group group) const { return m_groups[group]; }

void EngineMenus::runEngine(int k)
{
    if (k < 1 || k > EntryCount)
        return;
    const QString url = m_window.settings().EngineUrls[k];
    if (url.isEmpty())
        return;
    m_window.Ongle(url);
}

void EngineMenus::refreshCaptions()
{
    const Settings &s = m_window.settings();
    for (int k = 1; k <= EntryCount; ++k)
        if (QAction *a = m_entries[k])
            a->setText(s.EngineCaptions[k]);
}
