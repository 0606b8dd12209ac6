#include "platform/Twips.h"

#include "platform/VbMath.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
int overrideValue = 0;
}

int Twips::twipsPerPixel()
{
    if (overrideValue > 0)
        return overrideValue;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const double dpi = screen->logicalDotsPerInch();
            if (dpi > 0) {
                const qint64 value = VbMath::roundHalfEven(1440.0 / dpi);
                if (value > 0)
                    return int(value);
            }
        }
    }
    return 15;
}

void Twips::setTwipsPerPixel(int value) { overrideValue = value > 0 ? value : 0; }

int Twips::toPixels(int twips) { return int(VbMath::roundHalfEven(double(twips) / twipsPerPixel())); }

int Twips::fromPixels(int pixels) { return pixels * twipsPerPixel(); }

QRect Twips::rect(int left, int top, int width, int height)
{
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}
