// Twips, the unit of the original layouts, and their conversion to pixels at the logical DPI.
#include "platform/Twips.h"

#include "platform/VbMath.h"

#include <QGuiApplication>
#include <QScreen>

int Twips::twipsPerPixel()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            return twipsPerPixel(screen->logicalDotsPerInch());
    return twipsPerPixel(0);
}

int Twips::twipsPerPixel(double dpi)
{
    const qint64 value = dpi > 0 ? VbMath::roundHalfEven(1440.0 / dpi) : 0;
    return value > 0 ? int(value) : 15;
}

int Twips::toPixels(int twips) { return toPixels(twips, twipsPerPixel()); }

int Twips::toPixels(int twips, int perPixel) { return int(VbMath::roundHalfEven(double(twips) / perPixel)); }

int Twips::fromPixels(int pixels) { return fromPixels(pixels, twipsPerPixel()); }

int Twips::fromPixels(int pixels, int perPixel) { return pixels * perPixel; }

QRect Twips::rect(int left, int top, int width, int height)
{
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}
