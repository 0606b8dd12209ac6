// The hidden window that holds the main window's shared open dialog and the path chosen last.
#include "browser/frmOpen.h"

#include "platform/CommonDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

QString frmOpen::openFilter()
{
    return QStringLiteral("Format Htm (*.htm)|*.htm|Format Html (*.html)|*.html|Format Word (*.doc)|*.doc|"
                          "Format Rtf (*.rtf)|*.rtf|Format Txt (*.Txt)|*.txt|Format Gif (*.gif)|*.gif|"
                          "Format Jpg (*.jpg)|*.jpg|Tous les fichiers (*.*)|*.*");
}

QString frmOpen::initialFilter()
{
    return QStringLiteral("Web Documents (*.htm, *.html)|*.htm, *.html|Formats Texte (*.doc, *.rtf, *txt)|"
                          "*.doc,*.rtf, *.txt|Formats Image (*.gif, *.jpg, *bmp)|*.gif,*.jpg,*.bmp|"
                          "Tous les fichiers (*. *)|*.*");
}

frmOpen::frmOpen(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmOpen"));
    setWindowTitle(QStringLiteral("Ouvrir"));
    m_dialog = new CommonDialog(this);
    m_dialog->Filter = initialFilter();

    auto *layout = new QVBoxLayout(this);
    cboAddress = new QComboBox(this);
    cboAddress->setObjectName(QStringLiteral("cboAddress"));
    cboAddress->setEditable(true);
    optNewBrowserTab = new QCheckBox(QStringLiteral("Cocher la case pour ouvrir dans une nouvelle fen\u00eatre."), this);
    optNewBrowserTab->setObjectName(QStringLiteral("optNewBrowserTab"));
    cmdBrowse = new QPushButton(QStringLiteral("&Parcourir"), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    layout->addWidget(cboAddress);
    layout->addWidget(optNewBrowserTab);
    layout->addWidget(cmdBrowse);
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });

    // The load step.
    cboAddress->setEditText(QString());
}

bool frmOpen::cmdBrowse_Click()
{
    m_dialog->Filter = openFilter();
    m_dialog->Flags = OpenFlags;
    const bool chosen = m_dialog->ShowOpen(this);
    if (!m_dialog->FileName.isEmpty())
        cboAddress->setEditText(m_dialog->FileName);
    return chosen;
}
