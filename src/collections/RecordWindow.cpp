// What the notes and site-list windows share: a fixed window over one table with its record controls.
#include "collections/RecordWindow.h"

#include "browser/PageCommands.h"
#include "browser/frmBrowser.h"
#include "collections/CollectionPages.h"
#include "collections/RecordBinding.h"
#include "platform/DataControl.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

RecordWindow::RecordWindow(frmBrowser &window, const QString &name, int widthTwips, int heightTwips,
                           const QString &notStored, const QString &notDeleted, const QString &title)
    : FixedWindow(window, name, widthTwips, heightTwips, true), m_notStored(notStored), m_notDeleted(notDeleted),
      m_title(title)
{
}

QString RecordWindow::dataErrorMessage()
{
    return QStringLiteral("Il est inutile de vouloir ajouter des lignes vides ! Il est conseill\u00e9 de quitter la base "
                          "de donn\u00e9es et de la relancer afin d'\u00e9viter le probl\u00e8me.");
}

QLabel *RecordWindow::fieldLabel(const QString &name, const QString &text, int left, int top, int width, int height)
{
    QLabel *l = label(name, text, left, top, width, height);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    l->setFrameShadow(QFrame::Plain);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
    l->setPalette(p);
    l->setAutoFillBackground(true);
    return l;
}

QString RecordWindow::databasePath() const
{
    return Paths::local(m_window.ProfileFolder() + QStringLiteral("\\donn\u00e9es.mdb"));
}

void RecordWindow::setUpData(const QStringList &columns, const QStringList &captions, const QRect &grid,
                             const QRect &arrows)
{
    Adodc1 = new DataControl(this);
    Adodc1->setObjectName(QStringLiteral("Adodc1"));
    Adodc1->setColumns(columns);
    for (int i = 0; i < columns.size(); ++i)
        Adodc1->setCaption(columns[i], captions.value(i));
    Adodc1->setDatabase(databasePath());
    m_binding = new RecordBinding(*Adodc1, Adodc1);
    DataGrid1 = new QTableView(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setGeometry(grid);
    DataGrid1->verticalHeader()->setDefaultSectionSize(DataGrid1->fontMetrics().height() + 4);
    DataGrid1->verticalHeader()->setFixedWidth(Twips::toPixels(300));
    m_binding->attachGrid(DataGrid1);
    DataGrid1->setEnabled(false);   // locked until "Editer"
    Adodc1Bar = m_binding->createNavigator(QStringLiteral("Consulter la base"), this);
    Adodc1Bar->setObjectName(QStringLiteral("Adodc1"));
    Adodc1Bar->setGeometry(arrows);
    // The binding's own report follows this message.
    connect(m_binding, &RecordBinding::error, this, [] { MsgBox(dataErrorMessage()); });
}

void RecordWindow::setUpPosition(const QRect &place)
{
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(place);
    connect(Adodc1, &DataControl::moveComplete, this, [this] {
        Label4->setText(Adodc1->position() < 0 ? QString()
                                               : QStringLiteral("%1/%2").arg(Adodc1->position() + 1).arg(Adodc1->recordCount()));
    });
}

void RecordWindow::openOnComposed(const QString &source)
{
    Adodc1->setRecordSource(source);
    Adodc1->refresh();
    Adodc1->moveLast();
    m_composed = Adodc1->addNew();
}

qint64 RecordWindow::composedKey() const
{
    return Adodc1 ? Adodc1->resolve(m_composed) : 0;
}

void RecordWindow::Command1_Click()
{
    const bool unlock = Command1->text() == QLatin1String("Editer");
    Command1->setText(unlock ? QStringLiteral("Verrouiller") : QStringLiteral("Editer"));
    Command2->setEnabled(unlock);
    DataGrid1->setEnabled(unlock);
}

void RecordWindow::Command2_Click()
{
    // With no current record there is nothing to delete, and nothing to say.
    if (Adodc1->currentKey() != 0 && !Adodc1->deleteCurrent())
        MsgBox(m_notDeleted, vbExclamation, m_title);
}

RecordWindow::Stored RecordWindow::storeComposed()
{
    const qint64 before = composedKey();
    if (before < 0 && Adodc1->currentKey() == before && Adodc1->isPending()) {
        // An empty composed record is never stored.
        bool empty = true;
        for (const QString &c : Adodc1->columns())
            empty = empty && Adodc1->currentValue(c).toString().isEmpty();
        if (empty)
            return Stored::Empty;
    }
    // Stored earlier (by a move), it may have been deleted since by another workstation.
    const bool ok = Adodc1->update();
    return ok && Adodc1->exists(composedKey()) ? Stored::Yes : Stored::Failed;
}

bool RecordWindow::reportUnstored(Stored result)
{
    if (result == Stored::Yes)
        return false;
    if (result == Stored::Empty)
        MsgBox(dataErrorMessage());
    else
        MsgBox(m_notStored, vbExclamation, m_title);
    return true;
}

void RecordWindow::showAsPage(const QString &path, const std::function<QString(int row)> &row)
{
    WaitCursor wait;
    const Stored stored = storeComposed();
    if (stored == Stored::Empty)
        Adodc1->removeRecord(m_composed);
    else if (reportUnstored(stored))
        return;
    QString rows;
    for (int i = 0; i < Adodc1->recordCount(); ++i)
        rows += row(i);
    Adodc1->closeView();
    // A page that could not be written is not opened: an older one may still
    // stand in its place.
    const QString local = Paths::local(path);
    if (CollectionPages::write(path, m_head, rows, m_foot))
        m_window.NewTab(local, TabModel::PlainTab);
    else
        PageCommands::reportPageSaveFailure(local);
    close();
}

bool RecordWindow::storeChanges()
{
    return !Adodc1 || Adodc1->isPending() || !Adodc1->isChanged() || Adodc1->update();
}

bool RecordWindow::mayClose()
{
    if (storeChanges() || m_closingRefused)
        return true;
    // Once only: told so, the pupil may then close the window without the change.
    m_closingRefused = true;
    reportUnstored(Stored::Failed);
    return false;
}

void RecordWindow::quit()
{
    if (!mayClose())
        return;
    // A composed record stored meanwhile that cannot be removed stays: said so.
    if (!Adodc1->removeRecord(m_composed))
        MsgBox(m_notDeleted, vbExclamation, m_title);
    close();
}

void RecordWindow::closeEvent(QCloseEvent *event)
{
    // The close box asks as "&Quitter" does; the program's own closing (its
    // commands, the shutdown) stores what it can and goes on.
    if (!event->spontaneous()) {
        storeChanges();
    } else if (!mayClose()) {
        event->ignore();
        return;
    }
    FixedWindow::closeEvent(event);
}
