#pragma once

#include "browser/CommandKeys.h"

// The command keys the collections register (beside the browser's).
namespace Keys {

inline const QString mnu_Enotes = QStringLiteral("mnu_Enotes");
inline const QString mnuBase1 = QStringLiteral("mnuBase1");
inline const QString mnuBase2 = QStringLiteral("mnuBase2");

}
