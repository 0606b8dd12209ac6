// The password asked before the settings editor opens, or chosen there the first time.
#include "settings/frmPasse.h"

#include "platform/MsgBox.h"
#include "platform/ProfileStrings.h"
#include "platform/WindowRegistry.h"
#include "settings/AdminPassword.h"
#include "settings/FrmIni.h"
#include "settings/Settings.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>

namespace {

const QString kTitle = QStringLiteral("Mot de passe");

// Every typed character shows as '*' (the styles draw a dot by default).
class StarEchoStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QLineEdit *passwordBox(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    auto *style = new StarEchoStyle;
    style->setParent(box);
    box->setStyle(style);
    return box;
}

} // namespace

frmPasse::frmPasse(WindowRegistry &windows, Settings &settings, SettingsLoader &loader, const AppPaths &paths,
                   const ProfileContext &published, QWidget *mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                              | Qt::WindowCloseButtonHint),
      m_windows(windows), m_settings(settings), m_loader(loader), m_paths(paths), m_published(published), m_mainWindow(mainWindow),
      m_choosing(AdminPassword::isUnset(settings.AdminPassword))
{
    setObjectName(QStringLiteral("frmPasse"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    auto *Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(360);
    Text1 = passwordBox(QStringLiteral("Text1"), this);
    ComdOK = new QPushButton(QStringLiteral("OK"), this);
    ComdOK->setObjectName(QStringLiteral("ComdOK"));
    ComdOK->setDefault(true);
    ComdAnnuler = new QPushButton(QStringLiteral("Annuler"), this);
    ComdAnnuler->setObjectName(QStringLiteral("ComdAnnuler"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Text1);
    if (m_choosing) {
        Label1->setText(QStringLiteral("Aucun mot de passe n'est encore d\u00e9fini. Choisissez le mot de passe qui "
                                       "prot\u00e9gera les param\u00e8tres et les profils du navigateur QORV :"));
        auto *Label2 = new QLabel(QStringLiteral("Tapez-le une seconde fois :"), this);
        Label2->setObjectName(QStringLiteral("Label2"));
        Text2 = passwordBox(QStringLiteral("Text2"), this);
        layout->addWidget(Label2);
        layout->addWidget(Text2);
    } else {
        Label1->setText(QStringLiteral("Entrez le mot de passe pour acc\u00e9der aux param\u00e8tres et aux profils du "
                                       "navigateur QORV :"));
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ComdOK);
    buttons->addWidget(ComdAnnuler);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ComdOK, &QPushButton::clicked, this, &frmPasse::ComdOK_Click);
    connect(ComdAnnuler, &QPushButton::clicked, this, &frmPasse::ComdAnnuler_Click);
}

QWidget *frmPasse::showOptions(WindowRegistry &windows, Settings &settings, SettingsLoader &loader,
                               const AppPaths &paths, const ProfileContext &published, QWidget *mainWindow)
{
    QWidget *window = windows.loaded(QStringLiteral("FrmIni"));
    if (!window)
        window = windows.loaded(QStringLiteral("frmPasse"));
    if (!window) {
        auto *dialog = new frmPasse(windows, settings, loader, paths, published, mainWindow);
        windows.registerOpen(QStringLiteral("frmPasse"), dialog);
        FrmIni::centreOnScreen(dialog);
        window = dialog;
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void frmPasse::ComdOK_Click()
{
    const QString entry = Text1->text();
    if (!m_choosing) {
        if (!AdminPassword::verify(entry, m_settings.AdminPassword)) {
            MsgBox(QStringLiteral("Mot de passe incorrect. Recommencez."));
            return;
        }
        openEditor();
        return;
    }

    if (entry.isEmpty()) {
        MsgBox(QStringLiteral("Le mot de passe ne peut pas \u00eatre vide."), vbExclamation, kTitle);
        return;
    }
    if (entry != Text2->text()) {
        MsgBox(QStringLiteral("Les deux mots de passe tap\u00e9s ne sont pas identiques. Recommencez."), vbExclamation,
               kTitle);
        return;
    }
    // A missing settings file is not made here: the editor says that it is missing.
    if (PathExists(m_settings.SettingsPath)) {
        const QString hash = AdminPassword::hash(entry);
        if (!WriteIniKey(QStringLiteral("Profils"), QStringLiteral("Mot de passe"), hash, m_settings.SettingsPath)) {
            MsgBox(QStringLiteral("Le mot de passe n'a pas pu \u00eatre enregistr\u00e9 dans le fichier 'QORV.ini'."),
                   vbCritical, kTitle);
            return;
        }
        // From now on this password opens the editor, without waiting for a reload.
        m_settings.AdminPassword = hash;
    }
    openEditor();
}

void frmPasse::openEditor()
{
    close();
    auto *editor = new FrmIni(m_windows, m_settings, m_loader, m_paths, m_published, m_mainWindow);
    if (!editor->Load())
        return;   // the editor has said why and is closing
    FrmIni::centreOnScreen(editor);
    editor->show();
    editor->raise();
    editor->activateWindow();
}

void frmPasse::ComdAnnuler_Click()
{
    close();
}
