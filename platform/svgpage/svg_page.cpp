/*
 * Turns a small part of SVG into a flat list of shapes and paints that list with QPainter. Parsing
 * walks the XML once with a stack of inherited styles, and stores each rect, line or text with its
 * style and its whole transform already resolved. Drawing therefore needs no tree: it takes the
 * shapes in document order, so later ones cover earlier ones, and maps each from its own space
 * through the viewBox to the target. Parsing refuses a box without a positive width and height,
 * which the scaling in draw relies on.
 */
#include "platform/svgpage/svg_page.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>

#include "platform/fonts/fonts.h"

namespace korva::platform::svgpage {

namespace {

// What a shape takes from the groups around it.
struct Style {
    QTransform transform;
    // A default QColor is invalid, which stands for "no paint" all through: shapes start filled
    // black and without a stroke.
    QColor fill = Qt::black, stroke;
    double strokeWidth = 1;
    QString family = "sans-serif";
    double fontSize = 16;
    bool bold = false, italic = false;
    int anchor = 0;
};

// Reads the number at the start of the value and ignores what follows, so "12px" gives 12; a value
// that starts with no number gives the fallback.
double number(const QStringView value, double fallback = 0) {
    static const QRegularExpression re(R"(^\s*([-+]?[0-9]*\.?[0-9]+(?:[eE][-+]?[0-9]+)?))");
    const auto m = re.match(value.toString());
    return m.hasMatch() ? m.captured(1).toDouble() : fallback;
}

// A paint ("none", "#rgb", "#rrggbb", a colour name); invalid for none.
QColor paint(const QString& value, const QColor& inherited) {
    const QString v = value.trimmed();
    if (v.isEmpty() || v == "inherit") return inherited;
    if (v == "none" || v == "transparent") return {};
    QColor c = QColor::fromString(v);
    // A paint that QColor cannot read, such as "url(#a)", leaves the inherited one in place.
    return c.isValid() ? c : inherited;
}

// Multiplies the calls of a transform list into one matrix. Qt applies the left factor of a
// product first, so "translate(10 0) scale(3)" takes (1, 0) to (3, 0) and then to (13, 0).
QTransform transformOf(const QString& value) {
    static const QRegularExpression call(R"(([a-zA-Z]+)\s*\(([^)]*)\))");
    static const QRegularExpression separator(R"([\s,]+)");
    QTransform t;
    for (auto it = call.globalMatch(value); it.hasNext();) {
        const auto m = it.next();
        const QString name = m.captured(1);
        QList<double> a;
        for (const QString& s : m.captured(2).split(separator, Qt::SkipEmptyParts))
            a.append(s.toDouble());
        // Stays the identity for an unknown name or too few numbers, so such a call changes
        // nothing.
        QTransform step;
        if (name == "translate" && !a.isEmpty())
            step.translate(a[0], a.size() > 1 ? a[1] : 0);
        else if (name == "scale" && !a.isEmpty())
            step.scale(a[0], a.size() > 1 ? a[1] : a[0]);
        else if (name == "rotate" && !a.isEmpty()) {
            const double cx = a.size() > 2 ? a[1] : 0, cy = a.size() > 2 ? a[2] : 0;
            // Qt puts each new step before those already there: a point is first moved by minus
            // the centre, then turned, then moved back. Thus rotate(90 10 0) leaves (10, 0) where
            // it is.
            step.translate(cx, cy);
            step.rotate(a[0]);
            step.translate(-cx, -cy);
        } else if (name == "matrix" && a.size() == 6)
            step = QTransform(a[0], a[1], a[2], a[3], a[4], a[5]);
        // Each step acts on the user space the ones after it leave.
        t = step * t;
    }
    return t;
}

// Changes only what the element names, over a copy of its parent's style. The transform is
// multiplied with the inherited one, own part first; the other values replace theirs.
void applyStyle(const QXmlStreamAttributes& a, Style& s) {
    if (a.hasAttribute("transform"))
        s.transform = transformOf(a.value("transform").toString()) * s.transform;
    if (a.hasAttribute("fill")) s.fill = paint(a.value("fill").toString(), s.fill);
    if (a.hasAttribute("stroke")) s.stroke = paint(a.value("stroke").toString(), s.stroke);
    if (a.hasAttribute("stroke-width"))
        s.strokeWidth = number(a.value("stroke-width"), s.strokeWidth);
    if (a.hasAttribute("font-family")) {
        // The first family named, without its quotes.
        QString f = a.value("font-family").toString().section(',', 0, 0).trimmed();
        if (f.size() > 1 && (f.front() == '\'' || f.front() == '"')) f = f.mid(1, f.size() - 2);
        if (!f.isEmpty()) s.family = f;
    }
    if (a.hasAttribute("font-size")) s.fontSize = number(a.value("font-size"), s.fontSize);
    if (a.hasAttribute("font-weight")) {
        const QString w = a.value("font-weight").toString().trimmed();
        // Words such as "normal" hold no number and count as 400, so they switch an inherited bold
        // off; "700" switches it on.
        s.bold = w == "bold" || w == "bolder" || number(w, 400) >= 600;
    }
    if (a.hasAttribute("font-style")) {
        const QString st = a.value("font-style").toString().trimmed();
        s.italic = st == "italic" || st == "oblique";
    }
    if (a.hasAttribute("text-anchor")) {
        const QString t = a.value("text-anchor").toString().trimmed();
        s.anchor = t == "end" ? 2 : t == "middle" ? 1 : 0;
    }
}

// Text content as SVG shows it by default: line breaks dropped, runs of blanks made one,
// and no blank at either end.
QString collapsed(const QString& text) {
    QString s = text;
    // Breaks go before the runs of blanks are joined, so "y\n  nombre" ends with one blank between
    // the words, while "a\nb" becomes "ab".
    s.remove('\n').remove('\r').replace('\t', ' ');
    static const QRegularExpression blanks(" {2,}");
    return s.replace(blanks, " ").trimmed();
}

QFont fontOf(const Page::Shape& s, double emPixels, const QPaintDevice* device) {
    QFont f(QString::fromStdString(fonts::fontFamilyFor(s.family.toStdString())));
    // QFont turns points into pixels by the device's resolution, so the inverse is applied here:
    // 16 pixels at 96 dpi are 12 points. Without a usable device 72 makes both equal.
    const int dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 72;
    // QFont takes only sizes above zero, hence the floor.
    f.setPointSizeF(std::max(0.01, emPixels * 72.0 / dpi));
    f.setBold(s.bold);
    f.setItalic(s.italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

}  // namespace

std::shared_ptr<const Page> Page::read(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return nullptr;
    return parse(f.readAll());
}

std::shared_ptr<const Page> Page::parse(const QByteArray& svg) {
    auto b = std::make_shared<Page>();
    QXmlStreamReader xml(svg);
    // The bottom entry holds the defaults and is never popped, so back() is valid for the svg
    // element too. Each element read pushes one entry and its end pops it; skipped elements push
    // none.
    std::vector<Style> styles{Style{}};
    bool inSvg = false;
    // An index, since adding shapes may move the vector's storage; -1 while no text is open.
    int text = -1;    // the index of the text element being read
    int skipped = 0;  // depth inside elements that draw nothing here
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = xml.name();
            const QXmlStreamAttributes a = xml.attributes();
            if (skipped > 0 || (!inSvg && name != u"svg")) {
                // Every start inside a skipped element goes one deeper and every end comes back
                // one, so reading resumes exactly after the element that began the skip. A root
                // other than svg is skipped whole, with any svg in it.
                ++skipped;
                continue;
            }
            if (inSvg && name == u"svg") {
                // A drawing of its own inside, with a box of its own.
                b->m_complete = false;
                ++skipped;
                continue;
            }
            Style s = styles.back();
            if (name == u"svg") {
                inSvg = true;
                // Four numbers make the box; otherwise it starts at 0, 0 and takes the width and
                // height attributes, where a missing one counts as 0 and gets the page refused
                // below.
                const QStringList v = a.value("viewBox").toString().split(
                    QRegularExpression(R"([\s,]+)"), Qt::SkipEmptyParts);
                if (v.size() == 4)
                    b->m_viewBox =
                        QRectF(v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble());
                else
                    b->m_viewBox =
                        QRectF(0, 0, number(a.value("width")), number(a.value("height")));
                applyStyle(a, s);
            } else if (name == u"g") {
                applyStyle(a, s);
            } else if (name == u"rect" || name == u"line" || name == u"text") {
                applyStyle(a, s);
                Shape shape;
                shape.transform = s.transform;
                shape.fill = s.fill;
                shape.stroke = s.stroke;
                shape.strokeWidth = s.strokeWidth;
                if (name == u"rect") {
                    shape.kind = Shape::Rect;
                    shape.x = number(a.value("x"));
                    shape.y = number(a.value("y"));
                    shape.width = number(a.value("width"));
                    shape.height = number(a.value("height"));
                } else if (name == u"line") {
                    shape.kind = Shape::Line;
                    shape.x = number(a.value("x1"));
                    shape.y = number(a.value("y1"));
                    // A line keeps its second end in width and height, not a size; draw uses them
                    // as a point.
                    shape.width = number(a.value("x2"));
                    shape.height = number(a.value("y2"));
                } else {
                    shape.kind = Shape::Text;
                    shape.x = number(a.value("x"));
                    shape.y = number(a.value("y"));
                    shape.family = s.family;
                    shape.fontSize = s.fontSize;
                    shape.bold = s.bold;
                    shape.italic = s.italic;
                    shape.anchor = s.anchor;
                }
                b->m_shapes.push_back(shape);
                if (name == u"text") text = int(b->m_shapes.size()) - 1;
            } else {
                // What only describes the drawing draws nothing.
                if (name != u"title" && name != u"desc" && name != u"metadata")
                    b->m_complete = false;
                ++skipped;
                continue;
            }
            styles.push_back(s);
        } else if (token == QXmlStreamReader::EndElement) {
            if (skipped > 0) {
                --skipped;
                continue;
            }
            if (xml.name() == u"text" && text >= 0) {
                // Blanks are joined only now, because a run may be split between pieces of the
                // text.
                b->m_shapes[size_t(text)].text = collapsed(b->m_shapes[size_t(text)].text);
                text = -1;
            }
            if (styles.size() > 1) styles.pop_back();
        } else if (token == QXmlStreamReader::Characters && text >= 0 && skipped == 0) {
            // The reader may hand over one text in several pieces, so they are appended. Those
            // inside a skipped child, such as a tspan, do not get here.
            b->m_shapes[size_t(text)].text += xml.text();
        }
    }
    // The loop also ends at an XML error, so a page read halfway is dropped here.
    if (xml.hasError() || !inSvg || b->m_viewBox.width() <= 0 || b->m_viewBox.height() <= 0)
        return nullptr;
    return b;
}

void Page::draw(QPainter& p, const QRectF& target) const {
    const double sx = target.width() / m_viewBox.width();
    const double sy = target.height() / m_viewBox.height();
    // Takes the viewBox's corner to the target's, each axis with its own scale. A box from x 50,
    // 100 wide, on a target from x 10, 200 wide, gives a scale of 2 and a shift of -90: 50 goes to
    // 10 and 150 to 210.
    const QTransform box(sx, 0, 0, sy, target.x() - m_viewBox.x() * sx,
                         target.y() - m_viewBox.y() * sy);
    p.save();
    // Taken before the loop replaces the painter's transform, so that `target` keeps its meaning
    // in the caller's coordinates.
    const QTransform base = p.worldTransform();
    for (const Shape& s : m_shapes) {
        const QTransform t = s.transform * box * base;
        if (s.kind == Shape::Text) {
            if (s.text.isEmpty() || !s.fill.isValid()) continue;
            // QPainter writes text with the pen, so the fill goes there; a text's stroke is not
            // drawn.
            p.setPen(s.fill);
            // Upright and unmirrored, as the backgrounds' texts are, the text is drawn in the
            // device's own coordinates at the size it takes there; else in its user space.
            const bool upright = t.type() <= QTransform::TxScale && t.m11() > 0 && t.m22() > 0;
            QPointF at(s.x, s.y);
            double em = s.fontSize;
            if (upright) {
                at = t.map(at);
                // Only the vertical scale sets the size: 16 at a scale of 0.5 becomes 8, and
                // uneven scales do not stretch the letters.
                em *= t.m22();
                // The point is already mapped; keeping a transform would map it twice.
                p.setWorldTransform(QTransform());
            } else {
                p.setWorldTransform(t);
            }
            const QFont f = fontOf(s, em, p.device());
            p.setFont(f);
            // Needs the font set above, as the painter measures with its current one. An advance
            // of 40 moves the start 20 to the left for the middle and 40 for the end.
            if (s.anchor != 0) {
                // Measured as the painter lays the text out, which is how it is drawn.
                const double advance =
                    p.boundingRect(QRectF(), Qt::TextSingleLine | Qt::TextDontClip, s.text).width();
                at.rx() -= s.anchor == 2 ? advance : advance / 2;
            }
            p.drawText(at, s.text);
            continue;
        }
        p.setWorldTransform(t);
        QPen pen(Qt::NoPen);
        // A pen of width 0 would still draw a hairline in Qt, so a zero width has to mean no pen.
        if (s.stroke.isValid() && s.strokeWidth > 0) {
            pen = QPen(s.stroke, s.strokeWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
            pen.setMiterLimit(4);
        }
        p.setPen(pen);
        if (s.kind == Shape::Line) {
            p.drawLine(QPointF(s.x, s.y), QPointF(s.width, s.height));
        } else if (s.width > 0 && s.height > 0) {
            // Set for each rect, or one without fill would take the brush of the rect before it.
            p.setBrush(s.fill.isValid() ? QBrush(s.fill) : QBrush(Qt::NoBrush));
            p.drawRect(QRectF(s.x, s.y, s.width, s.height));
        }
    }
    p.restore();
}

}  // namespace korva::platform::svgpage
