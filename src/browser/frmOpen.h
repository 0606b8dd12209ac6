#pragma once

#include <QWidget>

class CommonDialog;
class QCheckBox;
class QComboBox;
class QPushButton;

// The hidden window "Ouvrir": it owns the main window's shared dialog
// (CommonDialog), the choice between a new tab and the active tab, and the path
// chosen last. It is never shown; loading it empties the path, unloading it
// puts every property of the shared dialog back to its initial state.
//
// Other parts reach the shared dialog through the window registry:
//   window.windows().window<frmOpen>("frmOpen")->dialog()
// which loads it on first use; it stays loaded until the open-document command
// or the shutdown unloads it.
class frmOpen : public QWidget {
    Q_OBJECT
public:
    // The filter of the open-document command and its flags (path and file must
    // exist, not added to the recent documents).
    static QString openFilter();
    static constexpr int OpenFlags = 33560576;
    // The filter a fresh load gives the shared dialog.
    static QString initialFilter();

    explicit frmOpen(QWidget *parent = nullptr);

    CommonDialog *dialog() const { return m_dialog; }

    // The open-file dialog on the open-document filter; the chosen path goes
    // into cboAddress. True when a file was chosen.
    bool cmdBrowse_Click();

    QComboBox *cboAddress = nullptr;
    QCheckBox *optNewBrowserTab = nullptr;
    QPushButton *cmdBrowse = nullptr;

private:
    CommonDialog *m_dialog = nullptr;
};
