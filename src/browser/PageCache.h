#pragma once

#include <QObject>
#include <functional>

class Download;

// The profile's page cache: fetches a page anew into a file of the cache
// folder, whose name must be a plain file name.
class PageCache : public QObject {
    Q_OBJECT
public:
    // `profileFolder` gives the folder of the chosen profile.
    explicit PageCache(std::function<QString()> profileFolder, QObject *parent = nullptr);

    QString folder() const;   // the profile folder followed by "\Cache\"
    static bool isCacheFileName(const QString &name);
    // Fetches `sourceUrl` anew into `localFile`, which must be folder() followed
    // by a plain file name; false (and nothing written) otherwise.
    bool DownloadFile(const QString &sourceUrl, const QString &localFile);
    // Cancels the downloads still running; their files stay as they were.
    void stopDownloads();
    // Whether each completed page is written into the cache ("Ecrire dans  le cache").
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);

signals:
    // A cache write has ended: ok is false when nothing was written (the fetch
    // failed, or the file or its folder was a symbolic link and was refused).
    void written(const QString &localFile, bool ok);
    void enabledChanged(bool on);

private:
    std::function<QString()> m_profileFolder;
    Download *m_download = nullptr;
    bool m_enabled = false;
};
