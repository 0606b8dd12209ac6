// The main window's status bar: four panels side by side, sized in twips.
#include "browser/StatusPanels.h"

#include "platform/Twips.h"

#include <QLabel>

StatusPanels::StatusPanels(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StatusBar"));
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("StatusBarPanel%1").arg(i + 1));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setIndent(3);
        m_labels[i] = label;
    }

}

void StatusPanels::setPanelText(int panel, const QString &text)
{
    if (panel >= 1 && panel <= 4)
        m_labels[panel - 1]->setText(text);
}

QString StatusPanels::panelText(int panel) const
{
    return panel >= 1 && panel <= 4 ? m_labels[panel - 1]->text() : QString();
}

std::array<int, 4> StatusPanels::startWidths(int scaleWidth)
{
    std::array<int, 4> w{0, 4000, 1000, 1000};
    w[0] = scaleWidth - (w[1] + w[2] + w[3]);
    return w;
}

void StatusPanels::setPanelWidths(const std::array<int, 4> &twips)
{
    m_widths = twips;
    applyGeometry();
}

void StatusPanels::setPanelWidth(int panel, int twips)
{
    if (panel < 1 || panel > 4)
        return;
    m_widths[panel - 1] = twips;
    applyGeometry();
}

void StatusPanels::setPanelVisible(int panel, bool visible)
{
    if (panel < 1 || panel > 4)
        return;
    m_visible[panel - 1] = visible;
    applyGeometry();
}

int StatusPanels::panelLeft(int panel) const
{
    int left = 0;
    for (int i = 1; i < panel; ++i)
        if (m_visible[i - 1])
            left += m_widths[i - 1];
    return left;
}

void StatusPanels::applyGeometry()
{
    for (int i = 1; i <= 4; ++i) {
        m_labels[i - 1]->setGeometry(Twips::toPixels(panelLeft(i)), 0,
                                     Twips::toPixels(std::max(0, panelWidth(i))), height());
        m_labels[i - 1]->setVisible(m_visible[i - 1]);
    }
}

void StatusPanels::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyGeometry();
}
