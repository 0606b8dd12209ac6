#pragma once

#include <QStringList>
#include <QWebEngineView>

class QWebEngineLoadingInfo;

// One browser control: a web view that speaks the vocabulary the rest of the
// program is written in (Navigate, LocationURL, LocationName, DocumentComplete).
class WebBrowser : public QWebEngineView {
    Q_OBJECT
public:
    explicit WebBrowser(int index, QWidget *parent = nullptr);

    int index() const { return m_index; }

    // Folders whose pages the program ships: only they may read other local files.
    void setShippedFolders(const QStringList &folders);

    // Navigation rules:
    //  ""                 nothing;
    //  "about:<html>..."  that HTML, shown with the address "about:blank";
    //  "view-source:..."  passed on as it is;
    //  a local path       QUrl::fromLocalFile (never QUrl(path): '#', '?', '%' in names);
    //  "scheme:..."       that address;
    //  anything else      QUrl::fromUserInput.
    void Navigate(const QString &text);
    static QUrl urlFor(const QString &text);   // the address Navigate loads ("about:" HTML excepted)

    QString LocationURL() const;    // fully encoded; "" before the first load
    QString LocationName() const;   // the title; "" for an untitled page
    bool Busy() const { return m_busy; }

    void GoBack() { back(); }
    void GoForward() { forward(); }
    void Refresh() { reload(); }
    void Stop() { stop(); }

signals:
    void DocumentComplete(const QString &url);

private:
    void onLoadingChanged(const QWebEngineLoadingInfo &info);
    void applyFileAccess(const QUrl &url);

    int m_index;
    bool m_busy = false;
    bool m_loadedOnce = false;
    QStringList m_shippedFolders;
};
