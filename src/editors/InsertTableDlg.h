#pragma once

#include "platform/HtmlEditing.h"

#include <QDialog>
#include <QLocale>

#include <variant>

class QLineEdit;
class QPushButton;

// "Insérer un tableau": the rows, columns, table and cell attributes and the
// caption of a table to insert into the HTML editor. Each opening starts from
// the editor's defaults; OK checks the counts, inserts the table and closes.
class InsertTableDlg : public QDialog {
    Q_OBJECT
public:
    // Counts above this are refused, as not being a count of table rows or columns.
    static constexpr int MaxCount = 200;
    static QString rowsMessage() { return QStringLiteral("Please specify a positive integer for the number of table rows."); }
    static QString columnsMessage() { return QStringLiteral("Please specify a positive integer for the number of table columns."); }

    // The table to insert from what the boxes hold, or the message that refuses it.
    // Counts are read in `locale`'s number format and rounded half to even.
    struct Input {
        QString rows, cols, tableAttrs, cellAttrs, caption;
    };
    static std::variant<InsertTableParam, QString> check(const Input &input, const InsertTableParam &defaults,
                                                         const QLocale &locale = QLocale());

    explicit InsertTableDlg(HtmlEditing *editor, QWidget *parent = nullptr);

    QLineEdit *Rows = nullptr;
    QLineEdit *Cols = nullptr;
    QLineEdit *TableAttrs = nullptr;
    QLineEdit *CellAttrs = nullptr;
    QLineEdit *TableCaption = nullptr;
    QPushButton *OkCmd = nullptr;
    QPushButton *CancelCmd = nullptr;

    void OkCmd_Click();

private:
    HtmlEditing *m_editor;
    InsertTableParam m_param;
};
