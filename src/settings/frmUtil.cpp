// The add-user dialog of the settings editor.
#include "settings/frmUtil.h"

#include "platform/MsgBox.h"
#include "platform/WaitCursor.h"
#include "settings/FrmIni.h"
#include "settings/ProfileNames.h"
#include "settings/Profiles.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kTitle = QStringLiteral("Ajouter un utilisateur");
}

frmUtil::frmUtil(FrmIni &editor)
    : QDialog(&editor, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint),
      m_editor(editor)
{
    setObjectName(QStringLiteral("frmUtil"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    auto *Label1 = new QLabel(QStringLiteral("Saisir le nom du nouvel utilisateur (10 caract\u00e8res maximum, sans "
                                             "espace et en minuscules)"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    auto *Label2 = new QLabel(QStringLiteral("Vos param\u00e8tres seront enregistr\u00e9s dans le dossier ci-dessous :"),
                              this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setWordWrap(true);
    ComdOK = new QPushButton(QStringLiteral("OK"), this);
    ComdOK->setObjectName(QStringLiteral("ComdOK"));
    ComdOK->setDefault(true);
    ComdAnnuler = new QPushButton(QStringLiteral("Annuler"), this);
    ComdAnnuler->setObjectName(QStringLiteral("ComdAnnuler"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ComdOK);
    buttons->addWidget(ComdAnnuler);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Text1);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Label1->setMinimumWidth(380);

    connect(Text1, &QLineEdit::textChanged, this, &frmUtil::Text1_Change);
    connect(ComdOK, &QPushButton::clicked, this, &frmUtil::ComdOK_Click);
    connect(ComdAnnuler, &QPushButton::clicked, this, &frmUtil::ComdAnnuler_Click);
}

void frmUtil::Text1_Change()
{
    // The root of the current settings, as the users file.
    Label3->setText(m_editor.profilesRoot() + Text1->text());
}

void frmUtil::ComdOK_Click()
{
    const QString name = Text1->text();
    const QString root = m_editor.publishedRoot();
    const QString refusal = ProfileNames::addRefusal(name, m_editor.users(), root, m_editor.appDir());
    if (!refusal.isEmpty()) {
        MsgBox(refusal, vbExclamation, kTitle);
        return;
    }
    bool added = false;
    QString problem;
    {
        WaitCursor wait;
        // The users file first: no folder is made for a name the file does not hold.
        added = m_editor.appendUser(name);
        if (!added)
            problem = QStringLiteral("Le fichier des utilisateurs n'a pas pu \u00eatre enregistr\u00e9 : "
                                     "l'utilisateur \u00ab %1 \u00bb n'a pas \u00e9t\u00e9 ajout\u00e9.").arg(name);
        else if (!Profiles::create(root, name, m_editor.appDir()))
            problem = QStringLiteral("L'utilisateur \u00ab %1 \u00bb a \u00e9t\u00e9 ajout\u00e9, mais son dossier "
                                     "n'a pas pu \u00eatre cr\u00e9\u00e9 enti\u00e8rement.").arg(name);
    }
    if (!problem.isEmpty())
        MsgBox(problem, vbExclamation, kTitle);
    if (added)
        close();
}

void frmUtil::ComdAnnuler_Click()
{
    close();
}
