#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class frmBrowser;
class HistoryStore;

// The two generated pages: the history page (the visited addresses as links,
// in the application folder) and the session page (the session rows as a
// table, in the profile folder), each written whole and opened in a new tab.
//
// Every value put into a page is escaped, and an address is a link only for
// the schemes a page may point to (platform/HtmlText).
class HistoryPages {
public:
    enum SessionPage { EditPage, DetailsPage };   // "Editer le détail de la session", "Détails"

    // "<a href=ADDRESS>ADDRESS" for a link address, otherwise the address as text.
    static QString linkStart(const QString &address);

    // The pages' bytes, in Windows-1252, encoded piece by piece (the session
    // page's rows each once).
    static QByteArray historyPage(const QStringList &entries);
    static QByteArray sessionPage(SessionPage page, const QString &user, const QStringList &rows);

    static QString historyPagePath(const frmBrowser &window);   // the application folder's "historique.htm"
    static QString sessionPagePath(const frmBrowser &window);   // the profile folder's "historique.htm"

    // Write the page whole, encoded as it is written (TextFile::writeGeneratedPage);
    // false when it was not written (the old one, if any, then stays as it was).
    static bool writeHistoryPage(const frmBrowser &window, const HistoryStore &history);
    // Removes the repeated session rows from the history window's list too.
    static bool writeSessionPage(const frmBrowser &window, HistoryStore &history, SessionPage page);

    // The commands: write, then open the page in a new tab when it was written;
    // otherwise say that it could not be written.
    static void showHistoryPage(frmBrowser &window, HistoryStore &history);
    static void showSessionPage(frmBrowser &window, HistoryStore &history, SessionPage page);

private:
    static void open(frmBrowser &window, const QString &path, bool written);
};
