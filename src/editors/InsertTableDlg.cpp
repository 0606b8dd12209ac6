// The insert-table dialog: the counts checked, then the table inserted into the HTML editor.
#include "editors/InsertTableDlg.h"

#include "platform/Decmd.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "platform/VbMath.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A count as the user wrote it; nothing when it is not a positive number no larger than the limit.
std::optional<double> count(const QString &text, const QLocale &locale)
{
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !(value > 0) || value > InsertTableDlg::MaxCount)
        return std::nullopt;
    return value;
}

}

std::variant<InsertTableParam, QString> InsertTableDlg::check(const Input &input, const InsertTableParam &defaults,
                                                              const QLocale &locale)
{
    const auto rows = count(input.rows, locale);
    if (!rows)
        return rowsMessage();
    const auto cols = count(input.cols, locale);
    if (!cols)
        return columnsMessage();
    InsertTableParam p = defaults;
    p.NumRows = int(VbMath::roundHalfEven(*rows));
    p.NumCols = int(VbMath::roundHalfEven(*cols));
    // An emptied box keeps the editor's value.
    if (!input.tableAttrs.isEmpty())
        p.TableAttrs = input.tableAttrs;
    if (!input.cellAttrs.isEmpty())
        p.CellAttrs = input.cellAttrs;
    if (!input.caption.isEmpty())
        p.Caption = input.caption;
    return p;
}

InsertTableDlg::InsertTableDlg(HtmlEditing *editor, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_editor(editor)
{
    setObjectName(QStringLiteral("InsertTableDlg"));
    setWindowTitle(QStringLiteral("Ins\u00e9rer un tableau"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Twips::toPixels(5100), Twips::toPixels(2280));

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setVerticalSpacing(2);
    auto box = [this, grid](const QString &name, const QString &label, int row) {
        auto *l = new QLabel(label, this);
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        l->setBuddy(edit);
        grid->addWidget(l, row, 0);
        grid->addWidget(edit, row, 1);
        return edit;
    };
    Rows = box(QStringLiteral("Rows"), QStringLiteral("Nombre de lignes : "), 0);
    Cols = box(QStringLiteral("Cols"), QStringLiteral("Nombre de colonnes :"), 1);
    TableAttrs = box(QStringLiteral("TableAttrs"), QStringLiteral("Propri\u00e9t\u00e9s du tableau :"), 2);
    CellAttrs = box(QStringLiteral("CellAttrs"), QStringLiteral("Propri\u00e9t\u00e9s des cellules"), 3);
    TableCaption = box(QStringLiteral("TableCaption"), QStringLiteral("Titre :"), 4);

    auto *buttons = new QVBoxLayout;
    OkCmd = new QPushButton(QStringLiteral("OK"), this);
    OkCmd->setObjectName(QStringLiteral("OkCmd"));
    OkCmd->setDefault(true);
    CancelCmd = new QPushButton(QStringLiteral("Annuler"), this);
    CancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    buttons->addWidget(OkCmd);
    buttons->addWidget(CancelCmd);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 5, 1);
    connect(OkCmd, &QPushButton::clicked, this, &InsertTableDlg::OkCmd_Click);
    connect(CancelCmd, &QPushButton::clicked, this, &QDialog::close);
    connect(this, &QDialog::rejected, this, &QDialog::close);

    // A new set of the editor's values at each opening.
    Rows->setText(QString::number(m_param.NumRows));
    Cols->setText(QString::number(m_param.NumCols));
    TableAttrs->setText(m_param.TableAttrs);
    CellAttrs->setText(m_param.CellAttrs);
    TableCaption->setText(m_param.Caption);
}

void InsertTableDlg::OkCmd_Click()
{
    const auto result = check({Rows->text(), Cols->text(), TableAttrs->text(), CellAttrs->text(), TableCaption->text()},
                              m_param);
    if (const QString *message = std::get_if<QString>(&result)) {
        MsgBox(*message, vbCritical);
        return;
    }
    m_param = std::get<InsertTableParam>(result);
    if (m_editor)
        m_editor->ExecCommand(Decmd::INSERTTABLE, Decmd::DONTPROMPTUSER, m_param.toVariant());
    close();
}
