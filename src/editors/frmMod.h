#pragma once

#include <QDialog>
#include <QString>

#include <array>

class frmBrowser;
class HtmlEditing;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class WebBrowser;

// "Modèles pour éditeur HTML": the nineteen templates of the settings section
// "Modèles" on three tabs, each with its list and a preview. OK (or a double
// click) loads the template last chosen into the HTML editor as a document
// without a name, so that saving it asks for one and the shared template stays
// as it is. It is loaded afresh at each showing and unloaded by every way out.
class frmMod : public QDialog {
    Q_OBJECT
public:
    frmMod(frmBrowser &window, HtmlEditing *editor);

    // Shows the chooser of `window`, modal, and returns at once.
    static void showFor(frmBrowser &window);

    struct Row {
        const char16_t *key;
        int list;       // 1, 2 or 3
        int position;   // in its list
    };
    static const std::array<Row, 19> &rows();
    // The row of a list's item, -1 when there is none.
    static int rowOf(int list, int position);
    // The application folder, then "\html\", then the template's file name.
    QString TemplatePath(int row) const;

    QTabWidget *Tab1 = nullptr;
    QListWidget *List1 = nullptr;
    QListWidget *List2 = nullptr;
    QListWidget *List3 = nullptr;
    WebBrowser *Web = nullptr;
    WebBrowser *Web2 = nullptr;
    WebBrowser *Web3 = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QString SelectedTemplatePath;

    void cmdOK_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QListWidget *list(int n) const;
    WebBrowser *preview(int n) const;
    void listClick(int n);
    void listDoubleClick(int n, QListWidgetItem *item);
    void load(const QString &path);

    frmBrowser &m_window;
    HtmlEditing *m_editor = nullptr;
};
