// The generated history and session pages, escaped, written whole and opened in a new tab.
#include "guide/HistoryPages.h"

#include "browser/PageCommands.h"
#include "browser/frmBrowser.h"
#include "guide/HistoryStore.h"
#include "platform/HtmlText.h"
#include "platform/LineIndex.h"
#include "platform/Parallel.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/WaitCursor.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

bool breaksAttribute(QChar c)
{
    return c.unicode() <= 0x20 || c.unicode() == 0x7F;
}

// A value inside an unquoted attribute ends at a blank: blanks and control
// characters are percent-encoded there, as the address form would have them.
QString hrefValue(const QString &address)
{
    QString out;
    out.reserve(address.size());
    for (const QChar c : address) {
        if (breaksAttribute(c))
            out += QLatin1Char('%') + QString::number(c.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            out += c;
    }
    return HtmlText::escape(out);
}

// Whether a character of `text` would end an unquoted attribute; eight at a time where the processor can.
bool breaksAnywhere(QStringView text)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= text.size(); i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text.utf16() + i));
        const __m128i blank = _mm_cmpeq_epi16(_mm_subs_epu16(units, _mm_set1_epi16(0x20)), _mm_setzero_si128());
        if (_mm_movemask_epi8(_mm_or_si128(blank, _mm_cmpeq_epi16(units, _mm_set1_epi16(0x7F)))))
            return true;
    }
#endif
    return std::any_of(text.begin() + i, text.end(), breaksAttribute);
}

// "<a href=ADDRESS>ADDRESS" for a link address, otherwise the address as text,
// given piece by piece to `put` (which takes a QStringView and a QLatin1String),
// so that a page gets them without a string made for each row.
template <typename Put>
void linkPieces(const QString &address, Put put)
{
    if (!HtmlText::isLinkAddress(address)) {
        HtmlText::escapeInto(address, put);
        return;
    }
    put(QLatin1String("<a href="));
    if (breaksAnywhere(address))
        put(hrefValue(address));
    else
        HtmlText::escapeInto(address, put);
    put(QLatin1String(">"));
    HtmlText::escapeInto(address, put);
}

} // namespace

QString HistoryPages::linkStart(const QString &address)
{
    QString link;
    link.reserve(2 * address.size() + 10);
    linkPieces(address, [&](auto piece) { link += piece; });
    return link;
}

namespace {

// The rows given to `put` one after the other, encoded side by side by a few
// threads a block of rows each, the blocks then written out in their order:
// the encoding of a long page is shared out, and only a few blocks stand in
// memory at once. `bytesEach` is about what a row takes.
template <typename Put>
void putSideBySide(TextFile::Encoder &page, const QStringList &rows, qsizetype bytesEach, Put put)
{
    constexpr qsizetype kBlock = 2048;
    const int threads = Parallel::threadsFor(rows.size() * bytesEach);
    std::vector<QByteArray> blocks(static_cast<std::size_t>(threads));
    for (qsizetype first = 0; first < rows.size(); first += threads * kBlock) {
        Parallel::run(threads, [&](int i) {
            const qsizetype from = std::min(rows.size(), first + i * kBlock);
            const qsizetype to = std::min(rows.size(), from + kBlock);
            TextFile::Encoder block(true, (to - from) * bytesEach);
            for (qsizetype row = from; row < to; ++row)
                put(block, rows.at(row));
            blocks[std::size_t(i)] = block.take();
        });
        for (const QByteArray &block : blocks)
            page.appendEncoded(block);
    }
}

void putHistoryPage(TextFile::Encoder &page, const QStringList &entries)
{
    page << HistoryHead << CrLf;
    putSideBySide(page, entries, 160, [](TextFile::Encoder &block, const QString &entry) {
        linkPieces(entry, [&](auto piece) { block << piece; });
        block << QLatin1String("<br>\r\n");
    });
    page << HistoryFooter << CrLf;
}

QString sessionHead(HistoryPages::SessionPage page, const QString &user)
{
    const bool edit = page == HistoryPages::EditPage;
    return QLatin1String("<html>") + CrLf + (edit ? SessionTitleStyled : SessionTitlePlain) + CrLf
        + SessionUserBefore + HtmlText::escape(user) + SessionUserAfter + CrLf
        + (edit ? SessionTableEdit : SessionTableDetails) + CrLf;
}

// The rows, each once, where it first comes; their hashes made side by side first.
QStringList eachOnce(const QStringList &rows)
{
    std::vector<quint32> hashes(std::size_t(rows.size()));
    const int threads = Parallel::threadsFor(rows.size() * 256);
    Parallel::run(threads, [&](int i) {
        const qsizetype end = rows.size() * (i + 1) / threads;
        for (qsizetype row = rows.size() * i / threads; row < end; ++row)
            hashes[std::size_t(row)] = LineIndex::hash(rows.at(row));
    });
    QStringList kept;
    kept.reserve(rows.size());
    LineIndex index;
    index.reserve(rows.size());
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const quint32 hash = hashes[std::size_t(row)];
        if (index.find(hash, [&](qsizetype r) { return kept.at(r) == rows.at(row); }) >= 0)
            continue;
        index.add(hash);
        kept << rows.at(row);
    }
    return kept;
}

const QString &sessionFooter(HistoryPages::SessionPage page)
{
    return page == HistoryPages::EditPage ? SessionFooterEdit : SessionFooterDetails;
}

// The page of the rows given.
void putSessionPage(TextFile::Encoder &text, const QString &head, const QString &footer, const QStringList &rows)
{
    text << head;
    putSideBySide(text, rows, 256, [](TextFile::Encoder &block, const QString &row) {
        block << row << QLatin1String("</tr>\r\n");
    });
    text << footer << CrLf;
}

} // namespace

QByteArray HistoryPages::historyPage(const QStringList &entries)
{
    qsizetype size = HistoryHead.size() + HistoryFooter.size() + 4;
    for (const QString &entry : entries)
        size += 2 * entry.size() + 16;   // "<a href=E>E<br>" and its line end
    TextFile::Encoder page(true, size);
    putHistoryPage(page, entries);
    return page.take();
}

QByteArray HistoryPages::sessionPage(SessionPage page, const QString &user, const QStringList &rows)
{
    const QString head = sessionHead(page, user);
    const QString &footer = sessionFooter(page);
    qsizetype size = head.size() + footer.size() + 2;
    for (const QString &row : rows)
        size += row.size() + 7;   // "</tr>" and the line end
    TextFile::Encoder text(true, size);
    putSessionPage(text, head, footer, eachOnce(rows));
    return text.take();
}

QString HistoryPages::historyPagePath(const frmBrowser &window)
{
    return window.paths().appDir + QStringLiteral("\\historique.htm");
}

QString HistoryPages::sessionPagePath(const frmBrowser &window)
{
    return window.ProfileFolder() + QStringLiteral("\\historique.htm");
}

// The pages are written as they are encoded.
bool HistoryPages::writeHistoryPage(const frmBrowser &window, const HistoryStore &history)
{
    const QStringList entries = history.entries();
    return TextFile::writeGeneratedPage(historyPagePath(window),
                                        [&](TextFile::Encoder &page) { putHistoryPage(page, entries); });
}

bool HistoryPages::writeSessionPage(const frmBrowser &window, HistoryStore &history, SessionPage page)
{
    const QStringList rows = history.sessionRows();
    const QString head = sessionHead(page, window.CurrentUser());
    // Each row once: the page and the rows kept.
    const QStringList kept = eachOnce(rows);
    const bool written = TextFile::writeGeneratedPage(sessionPagePath(window), [&](TextFile::Encoder &text) {
        putSessionPage(text, head, sessionFooter(page), kept);
    });
    if (kept.size() < rows.size())
        history.setSessionRows(kept);
    return written;
}

void HistoryPages::open(frmBrowser &window, const QString &path, bool written)
{
    // A page that could not be written is not opened: an older one may still
    // stand in its place, and the user is told.
    const QString local = Paths::local(path);
    if (written)
        window.NewTab(local, TabModel::PlainTab);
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
