#pragma once

#include <QString>

// The keys of the window's command table that the browser registers or runs, in
// their exact spellings (the objectNames of the menu items and tool-bar buttons).
// The parts above the browser keep theirs in their own key headers.
namespace Keys {

// File menu.
inline const QString mnu_New = QStringLiteral("mnu_New");
inline const QString mnu_NewBlank = QStringLiteral("mnu_NewBlank");
inline const QString mnu_Open1 = QStringLiteral("mnu_Open1");
inline const QString mnu_Open2 = QStringLiteral("mnu_Open2");
inline const QString mnu_SaveAs = QStringLiteral("mnu_SaveAs");
inline const QString mnu_Properties = QStringLiteral("mnu_Properties");
inline const QString mnu_PageSetup = QStringLiteral("mnu_PageSetup");
inline const QString mnu_PrintPrev = QStringLiteral("mnu_PrintPrev");
inline const QString mnu_Print = QStringLiteral("mnu_Print");
inline const QString mnu_Workinline = QStringLiteral("mnu_Workinline");
inline const QString mnu_WorkOffline = QStringLiteral("mnu_WorkOffline");
inline const QString mnu_Fermer = QStringLiteral("mnu_Fermer");
inline const QString mnu_Exit = QStringLiteral("mnu_Exit");

// Edit menu.
inline const QString mnu_Annuler = QStringLiteral("mnu_Annuler");
inline const QString mnu_EditCut = QStringLiteral("mnu_EditCut");
inline const QString mnu_EditCopy = QStringLiteral("mnu_EditCopy");
inline const QString mnu_EditPast = QStringLiteral("mnu_EditPast");
inline const QString mnuCopierUrl = QStringLiteral("mnuCopierUrl");
inline const QString mnu_EditSelectAll = QStringLiteral("mnu_EditSelectAll");
inline const QString mnu_EditFind = QStringLiteral("mnu_EditFind");
inline const QString mnuAdresseIP = QStringLiteral("mnuAdresseIP");   // an item without a command

// View menu.
inline const QString mnu_DeleteTab = QStringLiteral("mnu_DeleteTab");
inline const QString mnu_DeleteAllTabs = QStringLiteral("mnu_DeleteAllTabs");
inline const QString mnu_Source = QStringLiteral("mnu_Source");
inline const QString mnuPopUp = QStringLiteral("mnuPopUp");

// Tools menu.
inline const QString mnuCache1 = QStringLiteral("mnuCache1");
inline const QString mnuCache3 = QStringLiteral("mnuCache3");
inline const QString mnuCache4 = QStringLiteral("mnuCache4");
inline const QString mnu_Icones = QStringLiteral("mnu_Icones");
inline const QString mnu_Adresse = QStringLiteral("mnu_Adresse");
inline const QString mnu_Etat = QStringLiteral("mnu_Etat");
inline const QString mnu_InterNetOptions = QStringLiteral("mnu_InterNetOptions");
inline const QString mnuOptions = QStringLiteral("mnuOptions");
// Registered by the history's part, run by the tool bar's "History".
inline const QString mnu_EditViewHistory = QStringLiteral("mnu_EditViewHistory");

// The editors' commands the browser runs (registered by the editors' part).
inline const QString mnuEditeurClose = QStringLiteral("mnuEditeurClose");
inline const QString OpenInHtmlEditor = QStringLiteral("OpenInHtmlEditor");

// The main tool bar's buttons and drop-down entries.
inline const QString Back = QStringLiteral("Back");
inline const QString Forward = QStringLiteral("Forward");
inline const QString Stop = QStringLiteral("Stop");
inline const QString Arreter1 = QStringLiteral("Arr\u00eater1");
inline const QString Arreter2 = QStringLiteral("Arr\u00eater2");
inline const QString Refresh = QStringLiteral("Refresh");
inline const QString Actualiser1 = QStringLiteral("Actualiser1");
inline const QString Actualiser2 = QStringLiteral("Actualiser2");
inline const QString Home = QStringLiteral("Home");
inline const QString Search = QStringLiteral("Search");
inline const QString History = QStringLiteral("History");
inline const QString Favorites = QStringLiteral("Favorites");
inline const QString Ajouter = QStringLiteral("Ajouter");
inline const QString Consulter = QStringLiteral("Consulter");
inline const QString Organiser = QStringLiteral("Organiser");
inline const QString Importer = QStringLiteral("Importer");
inline const QString Mel = QStringLiteral("Mel");
inline const QString Print = QStringLiteral("Print");

}
