// The text editor's find dialog: in the selection or from the caret, then in the whole text.
#include "editors/frmFind.h"

#include "browser/frmBrowser.h"
#include "editors/TextEditor.h"
#include "platform/MsgBox.h"
#include "platform/SmallFace.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {
QString notFound() { return QStringLiteral("L'objet de la recherche n'a pu \u00eatre trouv\u00e9."); }
}

frmFind::frmFind(frmBrowser &window, TextEditor *rtf)
    : QDialog(&window), m_window(window), m_rtf(rtf)
{
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(QStringLiteral("Rechercher"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(SmallFace::of(font()));   // the face the places below are made for
    setModal(false);
    setFixedSize(Twips::toPixels(3765), Twips::toPixels(1470));
    auto place = [](QWidget *w, int left, int top, int width, int height) {
        w->setGeometry(Twips::rect(left, top, width, height));
    };
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    place(Text1, 120, 240, 3495, 285);
    Check1 = new QCheckBox(QStringLiteral("&Respecter la casse"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    place(Check1, 120, 720, 1815, 195);
    cmdFind = new QPushButton(QStringLiteral("&Rechercher"), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setAutoDefault(false);
    place(cmdFind, 2160, 960, 1335, 375);
    connect(cmdFind, &QPushButton::clicked, this, &frmFind::cmdFind_Click);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

bool frmFind::findAll(const QString &text, int options)
{
    if (m_rtf->Find(text, 0, m_rtf->Text().size(), options) >= 0) {
        success();
        return true;
    }
    MsgBox(QStringLiteral("Impossible de trouver l'objet recherch\u00e9."), vbOKOnly | vbExclamation,
           QStringLiteral("Recherche impossible"));
    return false;
}

void frmFind::success()
{
    m_window.activateWindow();
    m_rtf->setFocus();
    close();
}

void frmFind::cmdFind_Click()
{
    if (!m_rtf)
        return;
    const QString text = Text1->text();
    const int options = Check1->isChecked() ? 4 : 0;
    const int start = m_rtf->SelStart();
    const int length = m_rtf->SelLength();
    if (length >= 1) {
        if (m_rtf->Find(text, start, start + length, options) >= 0) {
            success();
            return;
        }
        if (MsgBox(notFound() + QLatin1Char('\n') + QStringLiteral("Souhaitez-vous poursuivre ?"), vbYesNo | vbQuestion,
                   QStringLiteral("Recherche"))
            != vbYes)
            return;
        findAll(text, options);
        return;
    }
    if (start < 1) {
        findAll(text, options);
        return;
    }
    if (m_rtf->Find(text, start, -1, options) >= 0) {
        success();
        return;
    }
    if (start != 1
        && MsgBox(notFound() + QLatin1Char('\n') + QStringLiteral("Voulez-vous chercher \u00e0 partir du d\u00e9but ?"),
                  vbYesNo | vbQuestion, QStringLiteral("Recherche"))
               != vbYes)
        return;
    findAll(text, options);
}
