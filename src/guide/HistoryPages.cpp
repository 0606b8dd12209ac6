#include "guide/HistoryPages.h"

#include "browser/PageCommands.h"
#include "browser/frmBrowser.h"
#include "guide/HistoryStore.h"
#include "platform/HtmlText.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/WaitCursor.h"

namespace {

const QString CrLf = QStringLiteral("\r\n");

// The history page.
const QString HistoryHead = QStringLiteral("<html>\r\n<title>Votre historique sur Internet</title>\r\n<font size=4 face=arial color=black><center>Historique de vos consultations :</center><br></br><font size=2 face=arial color=black>\r\n");
const QString HistoryFooter = QStringLiteral("</a><font size=1 face=arial color=black><br></br></HTML>");

// The session page: the head of "Editer le détail de la session", then that of "Détails".
const QString SessionTitleStyled = QStringLiteral("<title>Historique de votre session</title><style type=text/css><!--A:link, A:visited { text-decoration: ; color: #0033FF; font-weight: normal } A:hover { font-weight: normal; font-style: normal; text-decoration: ; color: #FF6633} }--></style>");
const QString SessionTitlePlain = QStringLiteral("<title>Historique de votre session</title>");
const QString SessionUserBefore = QStringLiteral("<body text=#000000 link=#0033FF vlink=#0033FF alink=#0033FF scrolling=yes><font size=3 face=arial color=black><center><u>Historique détaillé de la session (");
const QString SessionUserAfter = QStringLiteral(")</u> :</center></font><br></br>");
const QString SessionTableEdit = QStringLiteral("<table width=100% border=1 cellspacing=2 cellpadding=5><tr><td align=center>DATE ET HEURE</td><td align=center>ADRESSE URL</td><td align=center>OPERATIONS</td></tr><font size=2 face=arial color=black>");
const QString SessionTableDetails = QStringLiteral("<table width=100% border=1 cellspacing=2 cellpadding=5><font size=2 face=arial color=black><tr><td align=center>DATE ET HEURE</td><td align=center>ADRESSE URL</td><td align=center>OPERATIONS</td></tr>");
const QString SessionFooterEdit = QStringLiteral(
    "</font></table><br><table width=100% border=0 cellspacing=2 cellpadding=5><font size=2 face=arial color=black>Ce tableau permet d'analyser les pages web consultées, le temps passé sur chaque page et les principaux types d'opérations. Cet historique est enregistré sous forme de fichier temporaire (cf 'historique.htm') dans le profil de chaque utilisateur. Attention : Il peut y avoir des doublons sur les dernières pages consultées mais le logiciel les supprime au fur et à mesure de la navigation. Il faut lire les opérations en les décalant d'une ligne vers le haut et il n'y a pas forcément d'ordre chronologique dans les opérations enregistrées sur chaque ligne. Le fichier est écrasé après chaque session, il est donc conseillé de l'imprimer ou d'en faire une sauvegarde avant de relancer le navigateur en utilisant le menu 'Fichier/Enregistrer sous' (page Html).</table></font></body></HTML>");
const QString SessionFooterDetails = QStringLiteral(
    "</table></font><br><font size=2 face=arial color=black><table width=100% border=0 cellspacing=2 cellpadding=5>Ce tableau permet d'analyser les pages web consultées, le temps passé sur chaque page et les principaux types d'opérations : clic sur les boutons Précédent et Suivant, fonction Copier, prise de notes, ouverture d'un Document dans la même fenêtre ou dans une nouvelle fenêtre, fermeture d'un ou plusieurs Onglets, erreur de navigation (erreur 404). Cet historique est enregistré sous forme de fichier temporaire (cf 'historique.htm') dans le profil de chaque utilisateur. Attention : le fichier est écrasé après chaque session, il est donc conseillé de l'imprimer ou d'en faire une sauvegarde avant de relancer le navigateur en utilisant le menu 'Fichier/Enregistrer sous'(page Html).</table></font></body></HTML>");

// A value inside an unquoted attribute ends at a blank: blanks and control
// characters are percent-encoded there, as the address form would have them.
QString hrefValue(const QString &address)
{
    QString out;
    out.reserve(address.size());
    for (const QChar c : address) {
        if (c.unicode() <= 0x20 || c.unicode() == 0x7F)
            out += QLatin1Char('%') + QString::number(c.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            out += c;
    }
    return HtmlText::escape(out);
}

} // namespace

QString HistoryPages::linkStart(const QString &address)
{
    if (!HtmlText::isLinkAddress(address))
        return HtmlText::escape(address);
    return QLatin1String("<a href=") + hrefValue(address) + QLatin1Char('>') + HtmlText::escape(address);
}

QString HistoryPages::historyPageText(const QStringList &entries)
{
    QString text = HistoryHead + CrLf;
    for (const QString &entry : entries)
        text += linkStart(entry) + QLatin1String("<br>") + CrLf;
    return text + HistoryFooter + CrLf;
}

QString HistoryPages::sessionPageText(SessionPage page, const QString &user, const QStringList &rows)
{
    const bool edit = page == EditPage;
    QString text = QLatin1String("<html>") + CrLf + (edit ? SessionTitleStyled : SessionTitlePlain) + CrLf
        + SessionUserBefore + HtmlText::escape(user) + SessionUserAfter + CrLf
        + (edit ? SessionTableEdit : SessionTableDetails) + CrLf;
    for (const QString &row : rows)
        text += row + QLatin1String("</tr>") + CrLf;
    return text + (edit ? SessionFooterEdit : SessionFooterDetails) + CrLf;
}

QString HistoryPages::historyPagePath(const frmBrowser &window)
{
    return window.paths().appDir + QStringLiteral("\\historique.htm");
}

QString HistoryPages::sessionPagePath(const frmBrowser &window)
{
    return window.ProfileFolder() + QStringLiteral("\\historique.htm");
}

bool HistoryPages::writePage(const QString &path, const QString &text)
{
    return TextFile::writeText(path, text, true);
}

bool HistoryPages::writeHistoryPage(const frmBrowser &window, const HistoryStore &history)
{
    return writePage(historyPagePath(window), historyPageText(history.entries()));
}

bool HistoryPages::writeSessionPage(const frmBrowser &window, HistoryStore &history, SessionPage page)
{
    QStringList rows = history.sessionRows();
    if (rows.removeDuplicates() > 0)
        history.setSessionRows(rows);
    return writePage(sessionPagePath(window), sessionPageText(page, window.CurrentUser(), rows));
}

void HistoryPages::open(frmBrowser &window, const QString &path, bool written)
{
    // A page that could not be written is not opened: an older one may still
    // stand in its place, and the user is told.
    const QString local = Paths::local(path);
    if (written)
        window.NewTab(local, 2);
    else
        PageCommands::reportPageSaveFailure(local);
}

void HistoryPages::showHistoryPage(frmBrowser &window, HistoryStore &history)
{
    WaitCursor wait;
    open(window, historyPagePath(window), writeHistoryPage(window, history));
}

void HistoryPages::showSessionPage(frmBrowser &window, HistoryStore &history, SessionPage page)
{
    WaitCursor wait;
    open(window, sessionPagePath(window), writeSessionPage(window, history, page));
}
