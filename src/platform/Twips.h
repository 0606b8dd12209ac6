#pragma once

#include <QRect>

// Twips, the unit of the original layouts: 1440 per inch at the logical DPI.
class Twips {
public:
    // Of the primary screen's logical DPI (15 at 96 DPI), 15 without a screen.
    static int twipsPerPixel();
    // 1440 / `dpi` rounded half to even; 15 for no DPI.
    static int twipsPerPixel(double dpi);
    // At the primary screen's ratio, or at `perPixel` twips per pixel.
    static int toPixels(int twips); // rounded half to even
    static int toPixels(int twips, int perPixel);
    static int fromPixels(int pixels);
    static int fromPixels(int pixels, int perPixel);
    // A control's place given in twips, in pixels.
    static QRect rect(int left, int top, int width, int height);
};
