// The generated notes page and site-list page, every value escaped.
#include "collections/CollectionPages.h"

#include "platform/HtmlText.h"
#include "platform/TextFile.h"


namespace {

const QString Font = QStringLiteral("<FONT FACE=\"TAHOMA\" SIZE=\"-1\">");

QString esc(const QString &text) { return HtmlText::escape(text); }

} // namespace

QString CollectionPages::link(const QString &address)
{
    if (!HtmlText::isLinkAddress(address))
        return esc(address);
    return QStringLiteral("<A HREF=\"") + esc(address) + QStringLiteral("\">") + esc(address) + QStringLiteral("</A>");
}

QString CollectionPages::notesHead(const QString &user, const QString &stamp)
{
    return QStringLiteral("<HTML><TITLE>Prise de notes</TITLE><HEAD><CENTER><B>PRISE DE NOTES SUR INTERNET</B> (")
        + esc(user) + QStringLiteral(")<BR>Etat r\u00e9alis\u00e9 au ") + esc(stamp)
        + QStringLiteral("</CENTER></HEAD><BODY><BR><BR><TABLE BORDER=1 WIDTH=100%>"
                         "<TD bgcolor=#C0C0C0 align=center width=20%><B>Adresse</B></TD>"
                         "<TD bgcolor=#C0C0C0 align=center width=10%><B>Date</B></TD></TD>"
                         "<TD bgcolor=#C0C0C0 align=center width=30%><B>S\u00e9lection</B></TD>"
                         "<TD bgcolor=#C0C0C0 align=center width=15%><B>Commentaire</B></TD>"
                         "<TD bgcolor=#C0C0C0 align=center width=15%><B>Titre</B></TD>"
                         "<TD bgcolor=#C0C0C0 align=center width=10%><B>Int\u00e9r\u00eat</B></TD></TR><TD>");
}

QString CollectionPages::notesRow(const QString &address, const QString &date, const QString &selection,
                                  const QString &comment, const QString &title, const QString &interest)
{
    return QStringLiteral("<TR><TD WIDTH=20%>") + Font + link(address)
        + QStringLiteral("</FONT></TD><TD WIDTH=10%> ") + Font + esc(date)
        + QStringLiteral(" </FONT></TD><TD WIDTH=30%> ") + Font + esc(selection)
        + QStringLiteral(" </FONT></TD><TD WIDTH=15%> ") + Font + esc(comment)
        + QStringLiteral(" </FONT></TD><TD WIDTH=15%> ") + Font + esc(title)
        + QStringLiteral(" </FONT></TD><TD WIDTH=10%> ") + Font + esc(interest)
        + QStringLiteral(" </FONT></TD></TR> ");
}

QString CollectionPages::siteListHead(const QString &user, const QString &stamp)
{
    return QStringLiteral("<HTML><TITLE>Liste de sites web</TITLE><HEAD><CENTER><B>LISTE DE SITES WEB</B> (")
        + esc(user) + QStringLiteral(")<BR>\u00e9tablie au ") + esc(stamp)
        + QStringLiteral("</CENTER></HEAD><BODY><BR><BR><TABLE BORDER=1 WIDTH=100%>"
                         "<TR><TD bgcolor=#C0C0C0 align=center><B>Nom du site</B></TD>"
                         "<TD bgcolor=#C0C0C0 align=center><B>Adresse URL</B></TD>"
                         "<TD bgcolor=#C0C0C0 align=center><B>Rubrique</B></TD>"
                         "<TD bgcolor=#C0C0C0 align=center><B>Commentaires</B></TR><TD>");
}

QString CollectionPages::siteRow(const QString &name, const QString &address, const QString &rubric,
                                 const QString &comments)
{
    return QStringLiteral("<TR><TD>") + Font + esc(name) + QStringLiteral("</FONT></TD><TD> ") + Font + link(address)
        + QStringLiteral("</FONT></TD><TD> ") + Font + esc(rubric) + QStringLiteral(" </FONT></TD><TD> ") + Font
        + esc(comments) + QStringLiteral(" </FONT></TD></TR> ");
}

QString CollectionPages::foot()
{
    return QStringLiteral("</FONT></TABLE><BR><BR></BODY></HTML>");
}

bool CollectionPages::write(const QString &path, const QString &head, const QString &rows, const QString &foot)
{
    const QLatin1String crLf("\r\n");
    return TextFile::writeGeneratedPage(path, [&](TextFile::Encoder &page) {
        page << head << crLf << rows << crLf << foot << crLf;
    });
}
