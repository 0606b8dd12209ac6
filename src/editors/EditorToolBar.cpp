// The docked editors' tool bar: keyed buttons, font lists, colour swatch and pane-size list.
#include "editors/EditorToolBar.h"

#include "browser/frmBrowser.h"
#include "editors/EditorDock.h"
#include "platform/Twips.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QToolBar>
#include <QToolButton>

namespace {

struct ButtonSpec {
    const char16_t *key;
    const char16_t *toolTip;
    bool separatorAfter;
};

const QList<ButtonSpec> &specs()
{
    static const QList<ButtonSpec> list{
        {u"Nouveau", u"Nouveau", false},
        {u"Ouvrir", u"Ouvrir", false},
        {u"Enregistrer", u"Enregistrer sous", true},
        {u"Couper", u"Couper", false},
        {u"Copier", u"Copier", false},
        {u"Coller", u"Coller", true},
        {u"Tableau", u"Ins\u00e9rer un tableau", false},
        {u"Image", u"Ins\u00e9rer une image", false},
        {u"Lien", u"Ins\u00e9rer un lien", true},
        {u"Bold", u"Gras", false},
        {u"Italic", u"Italique", false},
        {u"Underline", u"Soulign\u00e9", false},
        {u"Color", u"Couleurs", true},
        {u"Numbers", u"Num\u00e9rotation", false},
        {u"Bullets", u"Puces", false},
        {u"Outdent", u"R\u00e9duire le retrait", false},
        {u"Indent", u"Augmenter le retrait", false},
        {u"LeftJustify", u"Align\u00e9 \u00e0 gauche", false},
        {u"Center", u"Centrer", false},
        {u"RightJustify", u"Align\u00e9 \u00e0 droite", false},
        {u"Print", u"Imprimer", false},
    };
    return list;
}

constexpr int Side = 20;        // the drawings' own square
constexpr int IconSide = 16;    // the buttons' images: every button fits the smallest window

void lines(QPainter &p, int left, int right, int count, const QList<int> &indents = {})
{
    for (int i = 0; i < count; ++i) {
        const int y = 4 + i * 4;
        p.drawLine(left + indents.value(i), y, right - (i % 2 ? 3 : 0), y);
    }
}

// The picture of one button, drawn on a transparent square.
QIcon drawIcon(const QString &key)
{
    QImage image(IconSide, IconSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(double(IconSide) / Side, double(IconSide) / Side);
    const QColor ink(40, 40, 40);
    p.setPen(QPen(ink, 1.6));
    auto letter = [&](const QString &text, bool bold, bool italic, bool underline) {
        QFont f(QStringLiteral("Liberation Serif"));
        f.setPixelSize(16);
        f.setBold(bold);
        f.setItalic(italic);
        f.setUnderline(underline);
        p.setFont(f);
        p.drawText(QRect(0, 0, Side, Side), Qt::AlignCenter, text);
    };
    if (key == QLatin1String("Nouveau") || key == QLatin1String("Ouvrir") || key == QLatin1String("Enregistrer")) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 2, 12, 16));
        if (key == QLatin1String("Ouvrir")) {
            p.setBrush(QColor(230, 190, 80));
            p.drawRect(QRectF(2, 9, 16, 9));
        } else if (key == QLatin1String("Enregistrer")) {
            p.setBrush(QColor(60, 90, 170));
            p.drawRect(QRectF(3, 3, 14, 14));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(6, 3, 8, 5));
        }
    } else if (key == QLatin1String("Couper")) {
        p.drawEllipse(QRectF(3, 12, 5, 5));
        p.drawEllipse(QRectF(12, 12, 5, 5));
        p.drawLine(QPointF(7, 12), QPointF(14, 2));
        p.drawLine(QPointF(13, 12), QPointF(6, 2));
    } else if (key == QLatin1String("Copier") || key == QLatin1String("Coller")) {
        p.setBrush(key == QLatin1String("Coller") ? QColor(200, 150, 80) : QColor(Qt::white));
        p.drawRect(QRectF(3, 3, 10, 12));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8, 7, 9, 11));
    } else if (key == QLatin1String("Tableau")) {
        p.drawRect(QRectF(2, 4, 16, 12));
        p.drawLine(2, 8, 18, 8);
        p.drawLine(2, 12, 18, 12);
        p.drawLine(10, 4, 10, 16);
    } else if (key == QLatin1String("Image")) {
        p.setBrush(QColor(170, 210, 240));
        p.drawRect(QRectF(2, 4, 16, 12));
        p.setBrush(QColor(60, 150, 60));
        p.drawPolygon(QPolygonF{{3, 15}, {8, 9}, {12, 13}, {14, 11}, {17, 15}});
    } else if (key == QLatin1String("Lien")) {
        p.setPen(QPen(QColor(30, 90, 200), 2));
        p.drawRoundedRect(QRectF(2, 7, 9, 6), 3, 3);
        p.drawRoundedRect(QRectF(9, 7, 9, 6), 3, 3);
    } else if (key == QLatin1String("Bold")) {
        letter(QStringLiteral("G"), true, false, false);
    } else if (key == QLatin1String("Italic")) {
        letter(QStringLiteral("I"), false, true, false);
    } else if (key == QLatin1String("Underline")) {
        letter(QStringLiteral("S"), false, false, true);
    } else if (key == QLatin1String("Color")) {
        p.setBrush(QColor(220, 40, 40));
        p.drawEllipse(QRectF(3, 3, 14, 14));
    } else if (key == QLatin1String("Numbers") || key == QLatin1String("Bullets")) {
        for (int i = 0; i < 3; ++i) {
            const int y = 5 + i * 5;
            if (key == QLatin1String("Bullets")) {
                p.setBrush(ink);
                p.drawEllipse(QPointF(4, y), 1.5, 1.5);
            } else {
                QFont f;
                f.setPixelSize(6);
                p.setFont(f);
                p.drawText(QRect(0, y - 4, 7, 8), Qt::AlignCenter, QString::number(i + 1));
            }
            p.drawLine(8, y, 18, y);
        }
    } else if (key == QLatin1String("Outdent") || key == QLatin1String("Indent")) {
        lines(p, 2, 18, 4, {0, 8, 8, 0});
        QPainterPath arrow;
        const bool in = key == QLatin1String("Indent");
        arrow.moveTo(in ? 2 : 7, 8);
        arrow.lineTo(in ? 6 : 3, 10);
        arrow.lineTo(in ? 2 : 7, 12);
        p.drawPath(arrow);
    } else if (key == QLatin1String("LeftJustify")) {
        lines(p, 2, 18, 4);
    } else if (key == QLatin1String("Center")) {
        lines(p, 2, 18, 4, {2, 4, 2, 4});
    } else if (key == QLatin1String("RightJustify")) {
        lines(p, 2, 18, 4, {4, 6, 4, 6});
    } else if (key == QLatin1String("Print")) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 2, 10, 6));
        p.setBrush(QColor(150, 150, 150));
        p.drawRect(QRectF(2, 8, 16, 7));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 13, 10, 5));
    }
    p.end();
    return QIcon(QPixmap::fromImage(image));
}

// A button's picture, drawn when it is first asked for: the bar stays hidden
// until an editor opens, so start-up does not spend its time drawing it.
class DrawnIconEngine : public QIconEngine {
public:
    explicit DrawnIconEngine(const QString &key) : m_key(key) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QIconEngine *clone() const override { return new DrawnIconEngine(*this); }

private:
    const QIcon &icon()
    {
        if (m_icon.isNull())
            m_icon = drawIcon(m_key);
        return m_icon;
    }

    QString m_key;
    QIcon m_icon;
};

QIcon iconFor(const QString &key)
{
    return QIcon(new DrawnIconEngine(key));
}

QComboBox *list(QWidget *row, const QString &name, const QString &toolTip, int widthTwips)
{
    auto *combo = new QComboBox(row);
    combo->setObjectName(name);
    combo->setToolTip(toolTip);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setFixedWidth(Twips::toPixels(widthTwips));
    return combo;
}

}

const QStringList &EditorToolBar::keys()
{
    static const QStringList all = [] {
        QStringList k;
        for (const ButtonSpec &s : specs())
            k << QString::fromUtf16(s.key);
        return k;
    }();
    return all;
}

EditorToolBar::EditorToolBar(EditorDock &dock)
    : QObject(&dock), m_dock(dock)
{
    setObjectName(QStringLiteral("EditorToolBar"));
    frmBrowser &window = dock.window();
    m_bar = window.Toolbar1();
    Combo3 = window.Combo3();
    m_bar->setIconSize(QSize(IconSide, IconSide));
    m_bar->setMovable(false);
    m_margins = m_bar->layout()->contentsMargins();
    for (const ButtonSpec &s : specs()) {
        const QString key = QString::fromUtf16(s.key);
        auto *a = new QAction(iconFor(key), QString::fromUtf16(s.toolTip), m_bar);
        a->setObjectName(key);
        a->setToolTip(QString::fromUtf16(s.toolTip));
        // Pressed and released by the editor's state only, never by the click itself.
        a->setCheckable(key != QLatin1String("Print"));
        m_bar->addAction(a);
        m_buttons.insert(key, a);
        connect(a, &QAction::triggered, this, [this, a, key] {
            if (a->isCheckable())
                a->setChecked(!a->isChecked());
            m_dock.window().runCommand(commandOf(key));
        });
        if (s.separatorAfter)
            m_bar->addSeparator();
    }

    // The lists' row: a child of the bar, placed by arrange().
    m_lists = new QWidget(m_bar);
    m_lists->setObjectName(QStringLiteral("Toolbar1Lists"));
    auto *row = new QHBoxLayout(m_lists);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Twips::toPixels(45));   // the lists stand a little apart
    FontCombo = list(m_lists, QStringLiteral("FontCombo"), QStringLiteral("Style de police"), 2600);
    Combo1 = list(m_lists, QStringLiteral("Combo1"), QStringLiteral("Style de police"), 2600);
    // The size lists are a little wider than their 640 twips: the platform's
    // arrow button leaves too little room there for " 72".
    FontSizeCombo = list(m_lists, QStringLiteral("FontSizeCombo"), QStringLiteral("Taille de police"), 840);
    Combo2 = list(m_lists, QStringLiteral("Combo2"), QStringLiteral("Taille de police"), 840);
    color1 = new QToolButton(m_lists);
    color1->setObjectName(QStringLiteral("color1"));
    color1->setToolTip(QStringLiteral("Couleur de police"));
    color1->setAutoRaise(true);
    color1->setFixedSize(Twips::toPixels(200), Twips::toPixels(280));
    setSwatch(Qt::black);
    Combo3->setParent(m_lists);
    for (QWidget *w : std::initializer_list<QWidget *>{FontCombo, Combo1, FontSizeCombo, Combo2, color1, Combo3})
        row->addWidget(w);
    Combo3->setToolTip(QStringLiteral("Taille de l'\u00e9diteur"));
    Combo3->setFixedWidth(Twips::toPixels(1485));
    for (QComboBox *c : {FontCombo, Combo1, FontSizeCombo, Combo2, Combo3})
        setShown(c, false);
    setShown(color1, true);

    // The lists and the swatch act on the open editor, by their own names.
    for (QComboBox *c : {FontCombo, Combo1, FontSizeCombo, Combo2})
        connect(c, &QComboBox::activated, this, [this, c] { m_dock.ButtonClick(c->objectName()); });
    connect(color1, &QToolButton::clicked, this, [this] { m_dock.ButtonClick(QStringLiteral("color1")); });
    for (const QString &key : keys())
        window.registerCommand(commandOf(key), [this, key] { m_dock.ButtonClick(key); });

    // A change of width, or of the buttons or lists shown, may move the lists.
    m_bar->installEventFilter(this);
    m_lists->installEventFilter(this);
}

void EditorToolBar::setShown(QObject *widget, bool shown)
{
    if (auto *w = qobject_cast<QWidget *>(widget); w && w->parent() == m_lists)
        w->setVisible(shown);
}

bool EditorToolBar::isShown(QObject *widget) const
{
    const auto *w = qobject_cast<QWidget *>(widget);
    return w && w->parent() == m_lists && !w->isHidden();
}

bool EditorToolBar::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_bar && event->type() == QEvent::Resize) || event->type() == QEvent::LayoutRequest)
        arrange();
    return QObject::eventFilter(watched, event);
}

void EditorToolBar::arrange()
{
    QLayout *buttons = m_bar->layout();
    const int spacing = m_lists->layout()->spacing();
    const QSize lists = m_lists->sizeHint();
    // The buttons' row alone, without the room kept for a second row.
    const QSize row = buttons->sizeHint() - QSize(0, buttons->contentsMargins().bottom() - m_margins.bottom());
    int height = row.height();
    QMargins margins = m_margins;
    QRect place;
    if (row.width() + spacing + lists.width() <= m_bar->width()) {
        height = std::max(height, lists.height() + m_margins.top() + m_margins.bottom());
        place = QRect(QPoint(row.width() - m_margins.right() + spacing, (height - lists.height()) / 2), lists);
    } else {
        margins.setBottom(m_margins.bottom() + spacing + lists.height());
        place = QRect(QPoint(m_margins.left(), row.height() - m_margins.bottom() + spacing), lists);
        height = row.height() + spacing + lists.height();
    }
    buttons->setContentsMargins(margins);
    m_lists->setGeometry(place);
    m_bar->setFixedHeight(height);
}

void EditorToolBar::setSwatch(const QColor &color)
{
    m_swatch = color;
    color1->setStyleSheet(QStringLiteral("QToolButton#color1 { background-color: %1; border: none; }").arg(color.name()));
}
