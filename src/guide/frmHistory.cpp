// The history window: the visited addresses, with adding, removing, clearing and saving the list.
#include "guide/frmHistory.h"

#include "browser/frmBrowser.h"
#include "guide/HistoryPages.h"
#include "guide/HistoryStore.h"
#include "platform/InputBox.h"
#include "platform/Paths.h"
#include "platform/SmallFace.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>

namespace {

void setBackground(QWidget *w, QPalette::ColorRole role, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

frmHistory::frmHistory(frmBrowser &window, HistoryStore &store)
    : QWidget(&window, Qt::Dialog), m_window(window), m_store(store)
{
    setObjectName(QStringLiteral("frmHistory"));
    setWindowTitle(QStringLiteral("Historique"));
    setBackground(this, QPalette::Window, Qt::white);
    setFont(SmallFace::of(font()));   // the face the places below are made for
    resize(Twips::toPixels(7950), Twips::toPixels(6180));

    lstHistory = new QListView(this);
    lstHistory->setObjectName(QStringLiteral("lstHistory"));
    lstHistory->setModel(m_store.VisitedUrls);
    lstHistory->setGeometry(Twips::rect(120, 150, 6255, 3765));
    lstHistory->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstHistory->setSelectionMode(QAbstractItemView::SingleSelection);
    lstHistory->setUniformItemSizes(true);
    {
        QPalette p = lstHistory->palette();
        p.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
        p.setColor(QPalette::Text, QColor(0, 0, 0xC0));
        lstHistory->setPalette(p);
    }
    connect(lstHistory, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { lstHistory_DblClick(index.row()); });

    Command1 = button(QStringLiteral("Command1"), QStringLiteral("Ajouter"), 6600, 600, 1215, 465);
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("Retirer"), 6600, 1200, 1215, 465);
    Command4 = button(QStringLiteral("Command4"), QStringLiteral("Effacer la liste"), 6600, 1800, 1245, 570);
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("D\u00e9tails"), 6600, 2520, 1215, 495);
    Fermer = button(QStringLiteral("Fermer"), QStringLiteral("Fermer"), 3480, 5685, 975, 375);
    connect(Command1, &QPushButton::clicked, this, &frmHistory::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &frmHistory::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmHistory::Command4_Click);
    connect(Command2, &QPushButton::clicked, this, &frmHistory::Command2_Click);
    connect(Fermer, &QPushButton::clicked, this, &frmHistory::Fermer_Click);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setFrameShadow(QFrame::Sunken);
    Frame1->setGeometry(Twips::rect(120, 3960, 7695, 1575));
    setBackground(Frame1, QPalette::Window, Qt::white);
    Label1 = new QLabel(QStringLiteral(
        "Tous les sites consult\u00e9s sont enregistr\u00e9s dans un fichier 'Historique.txt' qui figure dans le profil "
        "de chaque utilisateur et qui peut \u00eatre consult\u00e9 pour retrouver des adresses ou v\u00e9rifier la "
        "tra\u00e7abilit\u00e9 de l'utilisateur sur Internet. Cliquez sur une adresse URL pour consulter le site dans "
        "le navigateur."), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setGeometry(Twips::rect(120, 120, 7455, 615));
    QFont bold = font();
    bold.setBold(true);
    lblHist = new QLabel(QStringLiteral("Fichier o\u00f9 sont enregistr\u00e9es toutes les adresses URL :"), Frame1);
    lblHist->setObjectName(QStringLiteral("lblHist"));
    lblHist->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblHist->setFont(bold);
    lblHist->setGeometry(Twips::rect(240, 840, 7335, 255));
    tbHist = new QLineEdit(QStringLiteral("historique.txt"), Frame1);
    tbHist->setObjectName(QStringLiteral("tbHist"));
    tbHist->setFrame(false);
    tbHist->setAlignment(Qt::AlignCenter);
    tbHist->setFont(bold);
    tbHist->setGeometry(Twips::rect(120, 1080, 7425, 285));

    List1 = new QListView(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setModel(m_store.SessionRows);
    List1->hide();
}

QPushButton *frmHistory::button(const QString &name, const QString &caption, int left, int top, int width, int height)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setGeometry(Twips::rect(left, top, width, height));
    return b;
}

void frmHistory::mnu_EditViewHistory_Click()
{
    m_store.ensureLoaded();
    tbHist->setText(Paths::local(m_store.historyFilePath()));
    if (!isVisible())
        move(m_window.frameGeometry().center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
    activateWindow();
}

void frmHistory::Command1_Click()
{
    QString answer = InputBox(QStringLiteral("Ajouter une adresse web \u00e0 l'historique :"),
                              QStringLiteral("Navigateur QORV"));
    // One entry is one line of the history file: a pasted line break must not split it.
    answer.remove(QLatin1Char('\r'));
    answer.remove(QLatin1Char('\n'));
    if (!answer.isEmpty())
        m_store.append(answer);
}

void frmHistory::Command2_Click()
{
    HistoryPages::showSessionPage(m_window, m_store, HistoryPages::DetailsPage);
    hide();
}

void frmHistory::Command3_Click()
{
    m_store.ensureLoaded();
    const QModelIndexList selected = lstHistory->selectionModel()->selectedRows();
    if (!selected.isEmpty())
        m_store.VisitedUrls->removeRows(selected.first().row(), 1);
}

void frmHistory::Command4_Click()
{
    m_store.ensureLoaded();
    m_store.VisitedUrls->setStringList({});
}

void frmHistory::Fermer_Click()
{
    m_store.unloadAndLoad();
    hide();
}

void frmHistory::lstHistory_DblClick(int row)
{
    // Read once: setting the address text removes duplicates, which may move the rows.
    const QString entry = m_store.VisitedUrls->index(row).data().toString();
    m_window.cboAddress()->setEditText(entry);
    m_window.NewTab(entry, TabModel::PlainTab);
}

void frmHistory::closeEvent(QCloseEvent *event)
{
    // Loaded again, hidden, at the next use of its lists.
    m_store.unload();
    event->accept();
}
