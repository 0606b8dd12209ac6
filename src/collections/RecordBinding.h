#pragma once

#include "platform/DataControl.h"

#include <QHash>
#include <QObject>

#include <functional>

class QTableView;
class QWidget;

// What a window shows of a data control: the fields bound to columns of the
// current record, the grid, the record arrows, and the data control's failures
// during the user's own moves (the arrows, the grid), which are shown to the
// user unless a receiver of error() cancels their display.
class RecordBinding : public QObject {
    Q_OBJECT
public:
    // The binding of `data`, which must outlive it.
    explicit RecordBinding(DataControl &data, QObject *parent = nullptr);

    // A line edit or plain text edit that shows and edits `column` of the current record.
    void bindField(QWidget *field, const QString &column);
    // The grid that shows the view and moves the current record.
    void attachGrid(QTableView *grid);
    // The record arrows, first, previous, next and last, around `caption`.
    QWidget *createNavigator(const QString &caption, QWidget *parent);

    // The description of a failure, as the user reads it.
    static QString describe(const DataControl::Failure &failure);

signals:
    // The user moved the grid's current cell.
    void rowColChange();
    // A failure during the user's own moves; set *cancelDisplay to keep the
    // description from being shown.
    void error(const QString &description, bool *cancelDisplay);

private:
    void fillFields();
    void syncGrid();
    void userMove(const std::function<bool()> &move);
    void onFailed(const DataControl::Failure &failure);

    DataControl &m_data;
    QHash<QWidget *, QString> m_fields;
    QTableView *m_grid = nullptr;
    bool m_filling = false;
    bool m_syncing = false;
    int m_user = 0;
    bool m_refused = false;   // a move of the user's met a failure
};
