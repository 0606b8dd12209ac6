/*
 * Holds the command names shared by the code that registers a window command and the menu items
 * that run it. Each text equals its constant's name, and the menu uses these texts as objectNames.
 */
#pragma once

#include "browser/CommandKeys.h"

// The command keys the docked editors register (beside the browser's).
namespace Keys {

inline const QString mnuEditeur = QStringLiteral("mnuEditeur");
inline const QString mnuEdiTxt = QStringLiteral("mnuEdiTxt");
inline const QString FileNew = QStringLiteral("FileNew");
inline const QString FileOpen = QStringLiteral("FileOpen");
inline const QString FileSave = QStringLiteral("FileSave");
inline const QString FileSaveAs = QStringLiteral("FileSaveAs");
inline const QString UpdateEditorMenus = QStringLiteral("UpdateEditorMenus");
inline const QString frmMod = QStringLiteral("frmMod");

}
