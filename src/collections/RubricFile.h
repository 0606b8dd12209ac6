#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;
class frmBrowser;

// The profile's rubric file: read item by item, written whole one rubric per
// line; and the sorted lists that show the rubrics.
class RubricFile {
public:
    // RubricFilePath, as the program writes it (worked out again at each use).
    static QString path(const frmBrowser &window);
    static QStringList read(const frmBrowser &window);
    // Writes the file whole; when it cannot be written the old file stays and
    // the user is told so.
    static bool write(const frmBrowser &window, const QStringList &rubrics);

    // Adds `rubric` at its sorted place (after its equals).
    static void addSorted(QListWidget *list, const QString &rubric);
    static void addSorted(QComboBox *box, const QString &rubric);
    static QStringList entries(const QListWidget *list);
};
