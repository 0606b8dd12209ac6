#pragma once

#include <QObject>
#include <QString>

class frmBrowser;

// The main tool bar's commands that the browser window does not run itself:
// "D\u00e9marrage" (Home), "Rechercher" (Search) and its engine list, and
// "Envoyer un message" (Mel).
//
// The engine keys run the "Moteurs" menu's commands ("Google" runs mnu_Google, ...). Their
// entries show the caption the settings give that engine, read each time the
// list opens, so an entry always names the engine it opens. The favorites
// register the Favoris button and its entries.
class ToolBarCommands : public QObject {
    Q_OBJECT
public:
    struct EngineKey {
        QString key;   // the drop-down entry's key; "mnu_" + key is the "Moteurs" menu's command
        int entry;     // the engine's entry in the settings (1 to 36)
    };
    static const QList<EngineKey> &engineKeys();

    explicit ToolBarCommands(frmBrowser &window);

    // The public search engine's home page that the Search button opens.
    QString searchHome = QStringLiteral("http://www.google.fr/");

    // Sets each engine entry's text from the settings.
    void refreshEngineCaptions();

private:
    frmBrowser &m_window;
};
