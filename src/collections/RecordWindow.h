#pragma once

#include "collections/FixedWindow.h"

#include <functional>

class DataControl;
class RecordBinding;
class QLabel;
class QPushButton;
class QTableView;
class frmBrowser;

// What the notes window and the site-list window share: a window of fixed size
// in twips over one table of the profile's database, with its data control and
// its binding (record arrows, grid, fields), the lock button and the delete
// button, the yellow field labels, the position label and the composed record
// the window opened on.
class RecordWindow : public FixedWindow {
    Q_OBJECT
public:
    // The message of a data error during the user's own moves.
    static QString dataErrorMessage();

    DataControl *Adodc1 = nullptr;
    QWidget *Adodc1Bar = nullptr;   // the record arrows, named "Adodc1" as well
    QTableView *DataGrid1 = nullptr;
    QPushButton *Command1 = nullptr;   // "Editer" / "Verrouiller"
    QPushButton *Command2 = nullptr;   // "Effacer"
    QLabel *Label4 = nullptr;          // position in the view

    // The composed record's present key (0 once removed or deleted).
    qint64 composedKey() const;
    // The page's head, made at load with that moment's date and time.
    QString pageHead() const { return m_head; }

protected:
    // `notStored`, `notDeleted` and `title`: the messages, and their title, for a
    // record the window could not store or delete.
    RecordWindow(frmBrowser &window, const QString &name, int widthTwips, int heightTwips, const QString &notStored,
                 const QString &notDeleted, const QString &title);

    // A field label: centred on pale yellow, with a single border.
    QLabel *fieldLabel(const QString &name, const QString &text, int left, int top, int width, int height);
    // The data control on the profile's database, its arrows and grid at their places.
    void setUpData(const QStringList &columns, const QStringList &captions, const QRect &grid, const QRect &arrows);
    // Places the position label at `place` and keeps it showing "position/count".
    void setUpPosition(const QRect &place);
    // Opens the view on `source`, moves to its end and appends the composed record.
    void openOnComposed(const QString &source);
    QString databasePath() const;

    void Command1_Click();   // lock or unlock the grid
    void Command2_Click();   // delete the current record; says so when it could not be deleted

    enum class Stored { Yes, Empty, Failed };
    // Stores the current record (the composed one when it is current).
    // Empty: the composed record is empty and is not stored; Failed: it could
    // not be stored, or it is gone (removed here or deleted from the table by
    // another workstation).
    Stored storeComposed();

    // Shows what kept the composed record from being stored: the data error
    // message for an empty one, otherwise the window's failure message. False
    // when it was stored.
    bool reportUnstored(Stored result);
    // "Afficher en Html": stores the composed record (an empty one is dropped),
    // writes the page at `path` from the view's rows in view order, opens it in a
    // new tab and closes the window. Stops, keeping the window, when the composed
    // record could not be stored; says so when the page could not be written.
    void showAsPage(const QString &path, const std::function<QString(int row)> &row);
    // "&Quitter": stores the pupil's change to the current record, removes the
    // composed record (or says that it could not) and closes the window.
    void quit();
    // Whatever closes the window first stores the pupil's change to the current record.
    void closeEvent(QCloseEvent *event) override;

    // Stores the current record when it is a stored record with changes (a
    // pending composed record is left as it is). False when it could not be stored.
    bool storeChanges();
    // Stores the pupil's change before the window closes. The first time it
    // cannot be stored, says so and answers false: the window stays open with it.
    bool mayClose();

    RecordBinding *m_binding = nullptr;   // the fields, grid and arrows of Adodc1
    qint64 m_composed = 0;
    QString m_head;   // the page's head and foot, made at load
    QString m_foot;

private:
    QString m_notStored;
    QString m_notDeleted;
    QString m_title;
    bool m_closingRefused = false;
};
