#pragma once

#include "browser/CommandKeys.h"

// The command keys the guide's parts register (beside the browser's).
namespace Keys {

inline const QString mnuHistoryHtml = QStringLiteral("mnuHistoryHtml");
inline const QString mnu_Session = QStringLiteral("mnu_Session");
inline const QString mnu_About = QStringLiteral("mnu_About");
inline const QString mnuAide = QStringLiteral("mnuAide");
inline const QString mnu_break = QStringLiteral("mnu_break");   // a separator line, no command

}
