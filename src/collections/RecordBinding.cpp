// Binds a data control to a window: its fields, its grid, its record arrows and its messages.
#include "collections/RecordBinding.h"

#include "platform/MsgBox.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>

namespace {

// Keeps three things in step: the data control's current record, the bound fields and the grid.
// Signals of the data control refill the fields and move the grid's current cell, while typed text
// goes back through setValue(). Arrows and grid cells move the record through userMove(), which
// lets onFailed() tell the user's own moves from the program's. The flags m_filling and m_syncing
// keep an update made here from being taken for the user's input.
const QString EmptyRecord = QStringLiteral("L'enregistrement est vide : il n'est pas ajout\u00e9 \u00e0 la base de donn\u00e9es.");
const QString NotStored = QStringLiteral("L'enregistrement n'a pas pu \u00eatre enregistr\u00e9 dans la base de donn\u00e9es : ");
const QString NotDeleted = QStringLiteral("L'enregistrement n'a pas pu \u00eatre supprim\u00e9 de la base de donn\u00e9es : ");
const QString NoDatabase = QStringLiteral("La base de donn\u00e9es n'est pas ouverte.");
const QString Gone = QStringLiteral("il n'y est plus (il a pu \u00eatre supprim\u00e9 depuis un autre poste).");

} // namespace

RecordBinding::RecordBinding(DataControl &data, QObject *parent) : QObject(parent), m_data(data)
{
    connect(&m_data, &DataControl::moveComplete, this, [this] {
        syncGrid();
        fillFields();
    });
    connect(&m_data, &DataControl::dataChanged, this, &RecordBinding::fillFields);
    // A view closed (emptied) leaves the fields nothing to show; a view read
    // again shows its first record with moveComplete.
    connect(&m_data, &DataControl::modelReset, this, [this] {
        if (m_data.recordCount() == 0)
            fillFields();
    });
    connect(&m_data, &DataControl::failed, this, &RecordBinding::onFailed);
}

// Joins what failed to why. A Store that fails with Gone reads NotStored followed by Gone; a
// failed Open gives the reason alone. An empty record has a full sentence of its own, so it
// returns before any prefix is added.
QString RecordBinding::describe(const DataControl::Failure &failure)
{
    using Cause = DataControl::Cause;
    if (failure.cause == Cause::EmptyRecord)
        return EmptyRecord;
    const QString reason = failure.cause == Cause::NoDatabase ? NoDatabase
                           : failure.cause == Cause::Gone     ? Gone
                                                              : failure.engineText;
    switch (failure.step) {
    case DataControl::Step::Store:
        return NotStored + reason;
    case DataControl::Step::Delete:
        return NotDeleted + reason;
    case DataControl::Step::Open:
        break;
    }
    return reason;
}

// Only line edits and plain text edits are filled and listened to; another kind of widget is
// recorded but stays without effect. The closing fillFields() shows the current record at once.
void RecordBinding::bindField(QWidget *field, const QString &column)
{
    m_fields.insert(field, column);
    // The map holds bare pointers that fillFields() dereferences, so a destroyed field must leave
    // it. By then the widget part is gone, and `field` serves as a key only.
    connect(field, &QObject::destroyed, this, [this, field] { m_fields.remove(field); });
    if (auto *line = qobject_cast<QLineEdit *>(field))
        connect(line, &QLineEdit::textChanged, this, [this, column](const QString &text) {
            if (!m_filling)
                m_data.setValue(column, text);
        });
    else if (auto *box = qobject_cast<QPlainTextEdit *>(field))
        connect(box, &QPlainTextEdit::textChanged, this, [this, column, box] {
            if (!m_filling)
                m_data.setValue(column, box->toPlainText());
        });
    fillFields();
}

void RecordBinding::fillFields()
{
    m_filling = true;
    for (auto it = m_fields.constBegin(); it != m_fields.constEnd(); ++it) {
        const QString text = m_data.currentValue(it.value()).toString();
        if (auto *line = qobject_cast<QLineEdit *>(it.key())) {
            // Setting a text moves the cursor and drops the undo history, so a field that already
            // shows the value is left alone. This matters when a refill arrives while the user is
            // typing.
            if (line->text() != text)
                line->setText(text);
        } else if (auto *box = qobject_cast<QPlainTextEdit *>(it.key())) {
            if (box->toPlainText() != text)
                box->setPlainText(text);
        }
    }
    m_filling = false;
}

// setModel() must come before the connection, since it gives the grid the selection model whose
// currentChanged is followed.
void RecordBinding::attachGrid(QTableView *grid)
{
    m_grid = grid;
    grid->setModel(&m_data);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &now) {
        // The grid's current cell also moves as rows come and go, and as it follows the current record.
        if (m_syncing || m_data.changingRows() || !now.isValid())
            return;
        // rowColChange() is emitted even when moveTo() fails, and before userMove() puts the grid
        // back on the old record.
        userMove([this, now] {
            const bool moved = m_data.moveTo(now.row());
            emit rowColChange();
            return moved;
        });
    });
    syncGrid();
}

void RecordBinding::syncGrid()
{
    if (!m_grid || !m_grid->selectionModel())
        return;
    // setCurrentIndex() and clearCurrentIndex() emit currentChanged before they return, so the
    // flag has to cover both branches.
    m_syncing = true;
    if (m_data.position() < 0) {
        m_grid->selectionModel()->clearCurrentIndex();
    } else {
        // The user's column is kept: from column 2, a move to row 5 makes cell (5, 2) current.
        // Without a current cell column() is -1, which becomes 0.
        const int column = std::max(0, m_grid->currentIndex().column());
        const QModelIndex at = m_data.index(m_data.position(), column);
        m_grid->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_grid->scrollTo(at);
    }
    m_syncing = false;
}

QWidget *RecordBinding::createNavigator(const QString &caption, QWidget *parent)
{
    auto *bar = new QFrame(parent);
    bar->setFrameShape(QFrame::Box);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    // Each arrow differs only in name, text and the DataControl method it calls. Going through
    // userMove() is what gets a failed move reported.
    auto arrow = [this, bar, layout](const QString &name, const QString &text, bool (DataControl::*move)()) {
        auto *b = new QToolButton(bar);
        b->setObjectName(name);
        b->setText(text);
        b->setAutoRaise(true);
        // Narrow arrows, so that the caption between them has room in the control's width.
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(text) + 8);
        layout->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, move] { userMove([this, move] { return (m_data.*move)(); }); });
    };
    arrow(QStringLiteral("MoveFirst"), QStringLiteral("|\u25c0"), &DataControl::moveFirst);
    arrow(QStringLiteral("MovePrevious"), QStringLiteral("\u25c0"), &DataControl::movePrevious);
    auto *label = new QLabel(caption, bar);
    label->setObjectName(QStringLiteral("Caption"));
    label->setAlignment(Qt::AlignCenter);
    QFont small = label->font();
    // A 10-point font becomes 8.5 points.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    label->setFont(small);
    label->setMinimumWidth(0);
    // The stretch of 1 gives the caption the width that the fixed arrows leave.
    layout->addWidget(label, 1);
    arrow(QStringLiteral("MoveNext"), QStringLiteral("\u25b6"), &DataControl::moveNext);
    arrow(QStringLiteral("MoveLast"), QStringLiteral("\u25b6|"), &DataControl::moveLast);
    return bar;
}

// Runs a move so that failures signalled before it returns count as the user's. A move that
// returns false without a failure leaves the grid as it is.
void RecordBinding::userMove(const std::function<bool()> &move)
{
    m_refused = false;
    // A count rather than a flag: a move started inside another brings it from 2 back to 1, and
    // the outer one still counts as the user's.
    ++m_user;
    const bool moved = move();
    --m_user;
    // The grid goes back to the record the move could not leave.
    if (!moved && m_refused)
        syncGrid();
}

// Outside userMove() the failure is passed over in silence here, and the caller has only the
// result of its own call to go by.
void RecordBinding::onFailed(const DataControl::Failure &failure)
{
    if (m_user <= 0)
        return;
    m_refused = true;
    const QString description = describe(failure);
    bool cancelDisplay = false;
    // The receiver writes through a pointer to a local variable, so it must answer before emit
    // returns. RecordWindow shows a message of its own here without setting the flag, so the
    // description follows it.
    emit error(description, &cancelDisplay);
    if (!cancelDisplay)
        MsgBox(description);
}
