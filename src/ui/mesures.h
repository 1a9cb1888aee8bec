// Control positions are designed in twips (1/1440 inch); on screen they are
// logical pixels at 96 dpi, 15 twips to the pixel. Every conversion goes
// through here.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace irokan::ui {

inline constexpr int TwipsParPixel = 15;

constexpr int Twips(int twips)
{
    return twips / TwipsParPixel;
}

constexpr int EnTwips(int pixels)
{
    return pixels * TwipsParPixel;
}

inline QRect RectTwips(int left, int top, int width, int height)
{
    return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

inline QPoint PointTwips(int left, int top)
{
    return QPoint(Twips(left), Twips(top));
}

inline QSize TailleTwips(int width, int height)
{
    return QSize(Twips(width), Twips(height));
}

} // namespace irokan::ui
