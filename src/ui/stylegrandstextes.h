// The style of the board's labels: the application's own, except that a
// text too large for the paint engine's glyph cache is drawn once into a
// picture, kept for its text, font, colour and size, and copied at each
// paint. Qt fills such glyphs' outlines every time, which on a board grown
// to fill a large screen took a third of a frame. The picture keeps only the
// rectangle the glyphs cover: the transparent rest would be blended for
// nothing at every paint.
#pragma once

#include <QCache>
#include <QPixmap>
#include <QProxyStyle>
#include <QString>

namespace irokan::ui {

class StyleGrandsTextes : public QProxyStyle
{
public:
    // Glyphs up to this many device pixels are cached by the paint engine
    // itself and drawn as they come.
    static constexpr int TailleGlypheEnCache = 64;
    // What the pictures of texts may take, in bytes.
    static constexpr int PlafondCache = 8 * 1024 * 1024;

    StyleGrandsTextes();

    void drawItemText(QPainter* peintre, const QRect& rect, int alignement, const QPalette& palette,
                      bool actif, const QString& texte,
                      QPalette::ColorRole role = QPalette::NoRole) const override;

    // How many pictures of texts were drawn since the start (for tests).
    int imagesDessinees() const { return dessinees_; }

private:
    // A text's picture and where it goes from the top left of the text's
    // rectangle, in the painter's pixels; none for a text with no ink.
    struct Texte
    {
        QPixmap image;
        QPoint decalage;
    };
    mutable QCache<QString, Texte> images_;
    mutable int dessinees_ = 0;
};

} // namespace irokan::ui
