#pragma once

#include <QString>

// The scripts the program runs in its pages, compiled in from scripts/*.js.
namespace PageScripts {
// The text of one script ("html-editing.js"); "" if it is not compiled in.
QString text(const QString &name);
} // namespace PageScripts
