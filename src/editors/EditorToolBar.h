#pragma once

#include <QColor>
#include <QHash>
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
// pane-size list `Combo3` the window made. A button runs the command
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

    // A list or the swatch is shown or hidden through its place on the tool bar.
    void setShown(QObject *widget, bool shown);
    bool isShown(QObject *widget) const;
    // The swatch's colour.
    void setSwatch(const QColor &color);
    QColor swatch() const { return m_swatch; }

private:
    EditorDock &m_dock;
    QToolBar *m_bar = nullptr;
    QHash<QString, QAction *> m_buttons;
    QHash<QObject *, QAction *> m_places;
    QColor m_swatch = Qt::black;
};
