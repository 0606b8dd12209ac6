#pragma once

#include <QRect>

// Twips, the unit of the original layouts: 1440 per inch at the logical DPI.
class Twips {
public:
    // 1440 / logical DPI of the primary screen (15 at 96 DPI), 15 without a
    // screen, or the value set for tests.
    static int twipsPerPixel();
    static void setTwipsPerPixel(int value); // 0 goes back to the screen's value
    static int toPixels(int twips);          // rounded half to even
    static int fromPixels(int pixels);
    // A control's place given in twips, in pixels.
    static QRect rect(int left, int top, int width, int height);
};
