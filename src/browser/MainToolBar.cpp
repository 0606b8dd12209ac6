// The main tool bar: twelve buttons, four with a drop-down menu, reporting their clicks by key.
#include "browser/MainToolBar.h"

#include "browser/MainLayout.h"
#include "platform/SmallFace.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include <cmath>

namespace {

constexpr int IconSide = 24;

struct MenuEntry {
    const char *text;   // nullptr: a separator line
    const char *key;
};

struct ButtonSpec {
    const char *key;    // nullptr: a separator
    const char *toolTip;
    const char *image;
    QList<MenuEntry> menu;
};

QList<ButtonSpec> buttonSpecs()
{
    return {
        {"Back", "Précédent ", "Back", {}},
        {"Forward", "Suivant", "Forward", {}},
        {nullptr, nullptr, nullptr, {}},
        {"Stop", "Arrêter", "Stop",
         {{"Arrêter", "Arrêter1"}, {"Arrêter toutes les fenêtres", "Arrêter2"}}},
        {"Refresh", "Actualiser", "Refresh",
         {{"Actualiser", "Actualiser1"}, {"Actualiser toutes les fenêtres", "Actualiser2"}}},
        {"Home", "Démarrage", "Home", {}},
        {"Search", "Rechercher", "Search",
         {{"Google", "Google"}, {"Yahoo", "Yahoo"}, {"Nomade", "Nomade"},
          {"Altavista", "Altavista"}, {"Excite", "Excite"}, {"Lycos", "Lycos"},
          {"Voila", "Voila"}, {"Kartoo", "Kartoo"}, {nullptr, "sep"},
          {"Educasource", "Educasource"}, {"Spinoo", "Spinoo"}, {"Educlic", "Educlic"},
          {"Educnet", "Educnet"}}},
        {"History", "Historique", "History", {}},
        {"Favorites", "Favoris", "Favoris",
         {{"Ajouter un favori", "Ajouter"}, {"Consulter les favoris", "Consulter"},
          {"Organiser les favoris", "Organiser"}, {"Importer-Exporter", "Importer"}}},
        {nullptr, nullptr, nullptr, {}},
        {"Mel", "Envoyer un message", "Mel", {}},
        {"Print", "Imprimer", "Print", {}},
    };
}

QPolygonF arrow(bool pointsLeft)
{
    QPolygonF p{{3, 12}, {11, 4}, {11, 8}, {21, 8}, {21, 16}, {11, 16}, {11, 20}};
    if (!pointsLeft)
        for (QPointF &pt : p)
            pt.setX(IconSide - pt.x());
    return p;
}

QPolygonF star(QPointF centre, double outer, double inner)
{
    QPolygonF p;
    for (int i = 0; i < 10; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 ? inner : outer;
        p << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    return p;
}

// The coloured picture of one image key, drawn on a 24 x 24 transparent square.
QImage drawImage(const QString &key)
{
    QImage image(IconSide, IconSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen outline(QColor(40, 40, 40), 1.2);
    p.setPen(outline);

    if (key == QLatin1String("Back") || key == QLatin1String("Forward")) {
        p.setBrush(QColor(46, 160, 67));
        p.drawPolygon(arrow(key == QLatin1String("Back")));
    } else if (key == QLatin1String("Stop")) {
        QPolygonF octagon;
        for (int i = 0; i < 8; ++i) {
            const double angle = M_PI / 8 + i * M_PI / 4;
            octagon << QPointF(12 + 10 * std::cos(angle), 12 + 10 * std::sin(angle));
        }
        p.setBrush(QColor(210, 40, 40));
        p.drawPolygon(octagon);
        p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 8), QPointF(16, 16));
        p.drawLine(QPointF(16, 8), QPointF(8, 16));
    } else if (key == QLatin1String("Refresh")) {
        p.setPen(QPen(QColor(30, 110, 200), 3, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(4, 4, 16, 16), 90 * 16, 270 * 16);
        p.setPen(outline);
        p.setBrush(QColor(30, 110, 200));
        p.drawPolygon(QPolygonF{{12, 0.5}, {18, 4}, {12, 7.5}});
    } else if (key == QLatin1String("Home")) {
        p.setBrush(QColor(200, 70, 50));
        p.drawPolygon(QPolygonF{{2, 12}, {12, 3}, {22, 12}});
        p.setBrush(QColor(240, 220, 170));
        p.drawRect(QRectF(5, 12, 14, 9));
        p.setBrush(QColor(130, 80, 40));
        p.drawRect(QRectF(10, 15, 4, 6));
    } else if (key == QLatin1String("Search")) {
        p.setPen(QPen(QColor(90, 60, 30), 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14.5, 14.5), QPointF(21, 21));
        p.setPen(QPen(QColor(40, 40, 40), 2));
        p.setBrush(QColor(170, 215, 245));
        p.drawEllipse(QPointF(9.5, 9.5), 6.5, 6.5);
    } else if (key == QLatin1String("History")) {
        p.setBrush(QColor(250, 245, 225));
        p.drawEllipse(QPointF(12, 12), 10, 10);
        p.setPen(QPen(QColor(30, 60, 150), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 12), QPointF(12, 5.5));
        p.drawLine(QPointF(12, 12), QPointF(16.5, 14));
    } else if (key == QLatin1String("Favoris")) {
        p.setBrush(QColor(245, 200, 30));
        p.drawPolygon(star(QPointF(12, 12.5), 10.5, 4.5));
    } else if (key == QLatin1String("Mel")) {
        p.setBrush(QColor(250, 250, 240));
        p.drawRect(QRectF(2.5, 5.5, 19, 13));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF{{2.5, 5.5}, {12, 13}, {21.5, 5.5}});
    } else if (key == QLatin1String("Print")) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 2.5, 11, 8));
        p.setBrush(QColor(120, 120, 130));
        p.drawRoundedRect(QRectF(2.5, 9.5, 19, 9), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 15.5, 11, 6));
        p.setBrush(QColor(80, 200, 80));
        p.drawEllipse(QPointF(18.5, 12.5), 1, 1);
    }
    return image;
}

// The "off" picture: the same in greys, as the bar shows a button at rest.
QImage greyed(QImage image)
{
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int g = qGray(line[x]);
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
    return image;
}

QIcon buttonIcon(const QString &imageKey)
{
    const QImage on = drawImage(imageKey);
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(greyed(on)), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(on), QIcon::Active);
    return icon;
}

} // namespace

MainToolBar::MainToolBar(QWidget *parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("tbToolBar"));
    setMovable(false);
    setIconSize(QSize(IconSide, IconSide));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The captions in the tool bar's own face, the small one of the original,
    // so that the captioned bar keeps all its buttons in the smallest window.
    setFont(SmallFace::of(font()));

    for (const ButtonSpec &def : buttonSpecs()) {
        if (!def.key) {
            m_buttons << addSeparator();
            continue;
        }
        const QString key = QString::fromUtf8(def.key);
        auto *action = new QAction(buttonIcon(QString::fromUtf8(def.image)), QString(), this);
        action->setObjectName(key);
        action->setToolTip(QString::fromUtf8(def.toolTip));
        connect(action, &QAction::triggered, this, [this, key] { emit ButtonClick(key); });
        if (!def.menu.isEmpty()) {
            auto *menu = new QMenu(this);
            menu->setObjectName(key + QStringLiteral("Menu"));
            for (const MenuEntry &entry : def.menu) {
                QAction *item = entry.text ? menu->addAction(QString::fromUtf8(entry.text))
                                           : menu->addSeparator();
                item->setObjectName(QString::fromUtf8(entry.key));
            }
            connect(menu, &QMenu::triggered, this,
                    [this](QAction *item) { emit ButtonMenuClick(item->objectName()); });
            action->setMenu(menu);
            m_menus << menu;
        }
        addAction(action);
        if (!def.menu.isEmpty())
            if (auto *tool = qobject_cast<QToolButton *>(widgetForAction(action)))
                tool->setPopupMode(QToolButton::MenuButtonPopup);
        m_buttons << action;
    }
}

QAction *MainToolBar::button(int index) const
{
    return index >= 1 && index <= m_buttons.size() ? m_buttons[index - 1] : nullptr;
}

QAction *MainToolBar::buttonByKey(const QString &key) const
{
    for (QAction *a : m_buttons)
        if (!a->isSeparator() && a->objectName() == key)
            return a;
    return nullptr;
}

QToolButton *MainToolBar::toolButton(int index) const
{
    QAction *a = button(index);
    return a && !a->isSeparator() ? qobject_cast<QToolButton *>(widgetForAction(a)) : nullptr;
}

QMenu *MainToolBar::dropDown(const QString &buttonKey) const
{
    QAction *a = buttonByKey(buttonKey);
    return a ? a->menu<QMenu *>() : nullptr;
}

QAction *MainToolBar::menuItem(const QString &key) const
{
    for (QMenu *menu : m_menus)
        for (QAction *item : menu->actions())
            if (item->objectName() == key)
                return item;
    return nullptr;
}

void MainToolBar::setCaptioned(bool captioned)
{
    for (const auto &[index, caption] : MainLayout::toolBarCaptions())
        if (QAction *a = button(index))
            a->setText(captioned ? caption : QString());
    setToolButtonStyle(captioned ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
}
