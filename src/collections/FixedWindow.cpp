// A collections window of fixed size in twips, centred on the screen, unloaded when it closes.
#include "collections/FixedWindow.h"

#include "browser/frmBrowser.h"
#include "platform/SmallFace.h"
#include "platform/Twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

FixedWindow::FixedWindow(frmBrowser &window, const QString &name, int widthTwips, int heightTwips, bool minimise)
    : QWidget(&window, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                           | (minimise ? Qt::WindowMinimizeButtonHint : Qt::WindowType(0))),
      m_window(window)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(SmallFace::of(font()));   // the face the places are made for
    setFixedSize(Twips::toPixels(widthTwips), Twips::toPixels(heightTwips));
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r = rect();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

QRect FixedWindow::twips(int left, int top, int width, int height)
{
    return Twips::rect(left, top, width, height);
}

QPushButton *FixedWindow::button(const QString &name, const QString &text, int left, int top, int width, int height)
{
    auto *b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setGeometry(twips(left, top, width, height));
    return b;
}

QLabel *FixedWindow::label(const QString &name, const QString &text, int left, int top, int width, int height)
{
    auto *l = new QLabel(text, this);
    l->setObjectName(name);
    l->setGeometry(twips(left, top, width, height));
    return l;
}

void FixedWindow::showWindow(const QString &name)
{
    if (QWidget *w = m_window.windows().window(name)) {
        w->show();
        w->raise();
        w->activateWindow();
    }
}
