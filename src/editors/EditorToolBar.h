#pragma once

#include <QColor>
#include <QHash>
#include <QMargins>
#include <QObject>
#include <QStringList>

class EditorDock;
class QAction;
class QComboBox;
class QToolBar;
class QToolButton;

// The docked editors' tool bar `Toolbar1`: the twenty-one keyed buttons, then
// the font lists of either editor (`FontCombo`/`Combo1` in one place,
// `FontSizeCombo`/`Combo2` in the next), the colour swatch `color1` and the
// pane-size list `Combo3` the window made. The lists stand right of the
// buttons while the width the layout gives the bar holds both, and on a row
// of their own under the buttons otherwise, so that nothing goes out of sight
// behind the bar's overflow button. A button runs the command
// "Toolbar1.<Key>" of the window's command table, which runs the key's action
// in the open editor (EditorDock::ButtonClick); the lists and the swatch run
// the keys of their own names.
class EditorToolBar : public QObject {
    Q_OBJECT
public:
    explicit EditorToolBar(EditorDock &dock);

    // The keys, left to right.
    static const QStringList &keys();
    static QString commandOf(const QString &key) { return QStringLiteral("Toolbar1.") + key; }

    QToolBar *bar() const { return m_bar; }
    QAction *button(const QString &key) const { return m_buttons.value(key); }
    QComboBox *FontCombo = nullptr;
    QComboBox *Combo1 = nullptr;
    QComboBox *FontSizeCombo = nullptr;
    QComboBox *Combo2 = nullptr;
    QToolButton *color1 = nullptr;
    QComboBox *Combo3 = nullptr;

    // A list or the swatch is shown or hidden in its row.
    void setShown(QObject *widget, bool shown);
    bool isShown(QObject *widget) const;
    // The swatch's colour.
    void setSwatch(const QColor &color);
    QColor swatch() const { return m_swatch; }

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Puts the lists beside the buttons or under them, and gives the bar the
    // height of its rows.
    void arrange();

    EditorDock &m_dock;
    QToolBar *m_bar = nullptr;
    QWidget *m_lists = nullptr;   // the row of the lists and the swatch
    QMargins m_margins;           // the bar's own margins around its buttons
    QHash<QString, QAction *> m_buttons;
    QColor m_swatch = Qt::black;
};
