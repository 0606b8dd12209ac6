#pragma once

#include "platform/Registry.h"

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class frmBrowser;

// The about box "Support technique": the program, its version and its maker,
// links to the support site and the support mail address, and the system
// information tool. One instance at most, the window registry's "frmAbout"; it
// deletes itself when it closes.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    // The maker's support addresses (the site without a closing "/").
    inline static QString SupportSiteAddress = QStringLiteral("http://qorv.example.org");
    inline static QString SupportMailAddress = QStringLiteral("support@qorv.example.org");

    // The registry key and value that name the system information program.
    static QString sysInfoKey() { return QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"); }
    static QString sysInfoLocationKey() { return QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"); }
    static QString unavailableMessage() { return QStringLiteral("Le système d'information est indisponible actuellement."); }
    static QString mailFailedMessage() { return QStringLiteral("Impossible d'ouvrir le logiciel de messagerie configuré par défaut."); }

    // Makes the registry answer the program's path with the first system
    // information program of this desktop found on the search path.
    static void provideSystemInformationPath(Registry &registry);
    // That search, on the current search path; "" when there is none.
    static QString findSystemInformationProgram();

    frmAbout(frmBrowser &window, const Registry &registry);

    void StartSysInfo();
    // Reads one value; false (and KeyVal "") when the key or value is missing
    // or does not fit the 1,024-character buffer. A number becomes hexadecimal text.
    bool GetKeyValue(RegistryRoot KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal) const;

    QLabel *picIcon = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblDescription = nullptr;
    QLabel *lblVersion = nullptr;
    QFrame *Line1 = nullptr;
    QLabel *lblMaker = nullptr;
    QLabel *lblAddress = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Mel = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Web = nullptr;
    QLabel *lblRegistrationCaption = nullptr;
    QLabel *lblRegistration = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdSysInfo = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QLabel *label(const QString &name, const QString &text, int left, int top, int width, int height);
    void Web_Click();
    void Mel_Click();
    static void ShellOpenMail(const QString &file);
    static void setLinkUnderline(QLabel *link, bool underline);

    frmBrowser &m_window;
    const Registry &m_registry;
};
