// The profile's rubric file, read item by item and written whole, and the sorted rubric lists.
#include "collections/RubricFile.h"

#include "browser/frmBrowser.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/TextOrder.h"
#include "settings/Settings.h"

#include <QComboBox>
#include <QListWidget>

QString RubricFile::path(const frmBrowser &window)
{
    return window.settings().rubricFilePath(window.paths().appDir, window.ProfileFolder());
}

QStringList RubricFile::read(const frmBrowser &window)
{
    return TextFile::readItems(path(window));
}

bool RubricFile::write(const frmBrowser &window, const QStringList &rubrics)
{
    const QString file = path(window);
    if (TextFile::writeLines(file, rubrics))
        return true;
    MsgBox(QStringLiteral("La liste des rubriques n'a pas pu \u00eatre enregistr\u00e9e dans le fichier \u00ab %1 \u00bb.")
               .arg(Paths::local(file)),
           vbExclamation);
    return false;
}

QStringList RubricFile::entries(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

void RubricFile::addSorted(QListWidget *list, const QString &rubric)
{
    list->insertItem(TextOrder::insertPosition(entries(list), rubric), rubric);
}

void RubricFile::addSorted(QComboBox *box, const QString &rubric)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    const int shown = box->currentIndex();
    box->insertItem(TextOrder::insertPosition(items, rubric), rubric);
    if (shown < 0)
        box->setCurrentIndex(-1);
}
