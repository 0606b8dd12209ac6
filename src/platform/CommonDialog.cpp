// The main window's open and save dialog, keeping its properties from one use to the next.
#include "platform/CommonDialog.h"

#include "platform/DialogResponder.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

bool haveWidgets() { return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr; }

} // namespace

CommonDialog::CommonDialog(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("CommonDialog"));
}

QStringList CommonDialog::qtFilters(const QString &vbFilter)
{
    QStringList result;
    const QStringList parts = vbFilter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (QString p : parts.at(i + 1).split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts)) {
            p = p.trimmed();
            if (p.isEmpty())
                continue;
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
            if (!patterns.contains(p))
                patterns << p;
        }
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        result << parts.at(i).trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return result;
}

QString CommonDialog::startPath() const
{
    const QString file = Paths::local(FileName);
    const QFileInfo info(file);
    const QString name = FileName.isEmpty() ? QString() : info.fileName();
    QString folder;
    if (!FileName.isEmpty() && file.contains(QLatin1Char('/')) && QFileInfo(info.path()).isDir())
        folder = info.path();
    else if (!InitDir.isEmpty())
        folder = Paths::local(InitDir);
    if (folder.isEmpty())
        return name;
    return name.isEmpty() ? folder : QDir(folder).filePath(name);
}

void CommonDialog::prepare(QFileDialog &dialog, bool save) const
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!save && (Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!DialogTitle.isEmpty())
        dialog.setWindowTitle(DialogTitle);
    const QStringList filters = qtFilters(Filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    const QFileInfo start(startPath());
    if (start.isDir()) {
        dialog.setDirectory(start.filePath());
    } else {
        if (QFileInfo(start.path()).isDir())
            dialog.setDirectory(start.path());
        if (!start.fileName().isEmpty())
            dialog.selectFile(start.fileName());
    }
}

bool CommonDialog::showFile(QWidget *parent, bool save)
{
    const QString kind = save ? QStringLiteral("FileSave") : QStringLiteral("FileOpen");
    if (const auto answer = DialogResponder::answer(
            DialogCall{kind, qtFilters(Filter).join(QStringLiteral(";;")), DialogTitle, Flags, startPath()})) {
        const QString path = answer->toString();
        if (path.isEmpty())
            return false;
        // The dialog itself refuses a file or folder that does not exist when the flags ask it to.
        const QFileInfo chosen(path);
        if (!save && (Flags & OFN_FILEMUSTEXIST) && !chosen.isFile())
            return false;
        if ((Flags & OFN_PATHMUSTEXIST) && !QFileInfo(chosen.path()).isDir())
            return false;
        FileName = path;
        return true;
    }
    if (!haveWidgets())
        return false;
    QFileDialog dialog(parent);
    prepare(dialog, save);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    return true;
}

bool CommonDialog::ShowOpen(QWidget *parent) { return showFile(parent, false); }

bool CommonDialog::ShowSave(QWidget *parent) { return showFile(parent, true); }
