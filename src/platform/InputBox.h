#pragma once

#include <QString>

// Asks for one line of text (or asks the installed DialogResponder). Returns
// "" on cancel. A box without a title of its own is titled "Qorv".
QString InputBox(const QString &prompt, const QString &title = QString(), const QString &defaultText = QString());
