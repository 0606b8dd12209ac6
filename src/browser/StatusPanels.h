#pragma once

#include <QWidget>
#include <array>

class QLabel;

// The status bar of the main window: four panels side by side, sized in twips.
class StatusPanels : public QWidget {
    Q_OBJECT
public:
    explicit StatusPanels(QWidget *parent = nullptr);

    // Panels are numbered 1 to 4.
    void setPanelText(int panel, const QString &text);
    QString panelText(int panel) const;
    void setPanelWidths(const std::array<int, 4> &twips);
    int panelWidth(int panel) const { return m_widths[panel - 1]; }
    void setPanelWidth(int panel, int twips);
    // A hidden panel takes no room: the panels on its right move left.
    void setPanelVisible(int panel, bool visible);
    bool isPanelVisible(int panel) const { return m_visible[panel - 1]; }
    int panelLeft(int panel) const;   // twips from the bar's left edge
    QLabel *panel(int panel) const { return m_labels[panel - 1]; }

    // Panels 4, 3 and 2 measure 1000, 1000 and 4000 twips; panel 1 takes what is left.
    static std::array<int, 4> startWidths(int scaleWidth);

private:
    void applyGeometry();
    void resizeEvent(QResizeEvent *event) override;

    std::array<QLabel *, 4> m_labels{};
    std::array<int, 4> m_widths{1000, 1000, 1000, 1000};
    std::array<bool, 4> m_visible{true, true, true, true};
};
