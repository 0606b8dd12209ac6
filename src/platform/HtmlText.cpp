#include "platform/HtmlText.h"

#include <QRegularExpression>

QString HtmlText::escape(const QString &text)
{
    if (!text.contains(QLatin1Char('<')) && !text.contains(QLatin1Char('>')) && !text.contains(QLatin1Char('"'))
        && !text.contains(QLatin1Char('&')))
        return text;
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar c : text) {
        // "&" too: "&lt;" or "&copy=" in a value would be shown as another text.
        if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            out += QLatin1String("&gt;");
        else if (c == QLatin1Char('"'))
            out += QLatin1String("&quot;");
        else
            out += c;
    }
    return out;
}

bool HtmlText::isLinkAddress(const QString &address)
{
    if (address.isEmpty())
        return true;
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    const QRegularExpressionMatch m = scheme.match(address);
    if (!m.hasMatch())
        return false;
    const QString s = m.captured(1).toLower();
    return s == QLatin1String("http") || s == QLatin1String("https") || s == QLatin1String("ftp")
        || s == QLatin1String("file");
}
