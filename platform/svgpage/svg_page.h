#pragma once
// SVG pages (platform/svgpage): the official forms' backgrounds, read once and drawn with
// QPainter, the same on paper and on the screen. Only the part of SVG the backgrounds are made of
// is read: the svg element's size and viewBox, g, rect, line and text, with fill, stroke,
// stroke-width, font-family, font-size, font-weight, font-style, text-anchor and transform
// (inherited through g as in SVG). Texts are drawn with drawText, so that a PDF holds them as text
// in the font named (or the installed font that stands in for it), lines and boxes as vector lines.
#include <QColor>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <memory>
#include <vector>

class QPainter;

namespace korva::platform::svgpage {

class Page {
public:
    // The page of an SVG file; null when the file cannot be read as one.
    static std::shared_ptr<const Page> read(const QString& path);
    // The page of SVG text; null when it is not one.
    static std::shared_ptr<const Page> parse(const QByteArray& svg);

    // Draws the page's viewBox over `target` (in the painter's coordinates).
    void draw(QPainter& painter, const QRectF& target) const;

    struct Shape {
        enum Kind { Rect, Line, Text };
        Kind kind = Rect;
        QTransform transform;  // from the shape's user space to the viewBox's
        // A rect's corner and size, a line's two ends, a text's anchor point.
        double x = 0, y = 0, width = 0, height = 0;
        QColor fill, stroke;  // invalid: none
        double strokeWidth = 1;
        QString text, family;
        double fontSize = 16;
        bool bold = false, italic = false;
        int anchor = 0;  // 0 start, 1 middle, 2 end
    };
    const std::vector<Shape>& shapes() const { return m_shapes; }
    // False when the file has elements that draw what is not read here (paths, images…).
    bool complete() const { return m_complete; }
    const QRectF& viewBox() const { return m_viewBox; }

private:
    QRectF m_viewBox;
    std::vector<Shape> m_shapes;
    bool m_complete = true;
};

}  // namespace korva::platform::svgpage
