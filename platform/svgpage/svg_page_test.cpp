/*
 * Checks the parsing of SVG held in strings; painting is not exercised. A helper wraps each body
 * in an svg element, a table pairs bodies with checks on the one shape they must give, and a
 * second test covers the box, the completeness flag and the inputs that must yield null. No SVG
 * file is needed, as the only path read is one expected not to open.
 */
#include "platform/svgpage/svg_page.h"

#include <gtest/gtest.h>

#include <QLineF>
#include <functional>
#include <string>

namespace korva::platform::svgpage {
namespace {

using Shape = Page::Shape;

// `svg` holds all the root's attributes besides the namespace, so passing a width and height also
// takes the default viewBox away.
std::shared_ptr<const Page> parse(const std::string& body,
                                  const std::string& svg = R"(viewBox="0 0 1000 2000")") {
    return Page::parse(QByteArray::fromStdString(
        "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" " + svg + ">" + body +
        "</svg>"));
}

// One body and the checks on its shape. As the checks are a function, a case looks only at the
// fields it is about.
struct Caso {
    const char* nombre;
    const char* cuerpo;
    // What the only shape read must be.
    std::function<void(const Shape&)> comprobar;
};

// The two transform cases use points that tell the order of the steps. (1, 1) doubled and then
// moved is (102, 52), while moving first would give (202, 102); likewise (1, 0) gives 13 and not
// 33.
TEST(SvgPage, ReadsTheShapesOfTheFormsBackgrounds) {
    const Caso casos[] = {
        {"a box: no fill, its stroke",
         R"(<rect x="10" y="20" width="30" height="40" fill="none" stroke="#808080" stroke-width="12"/>)",
         [](const Shape& s) {
             EXPECT_EQ(s.kind, Shape::Rect);
             EXPECT_EQ(QRectF(s.x, s.y, s.width, s.height), QRectF(10, 20, 30, 40));
             EXPECT_FALSE(s.fill.isValid());
             EXPECT_EQ(s.stroke, QColor(128, 128, 128));
             EXPECT_EQ(s.strokeWidth, 12);
         }},
        {"a rect fills black by default, without a stroke", R"(<rect width="5" height="6"/>)",
         [](const Shape& s) {
             EXPECT_EQ(s.fill, QColor(Qt::black));
             EXPECT_FALSE(s.stroke.isValid());
         }},
        {"a line's ends", R"(<line x1="1" y1="2" x2="3" y2="4" stroke="black"/>)",
         [](const Shape& s) {
             EXPECT_EQ(s.kind, Shape::Line);
             // The second end is found in width and height.
             EXPECT_EQ(QLineF(s.x, s.y, s.width, s.height), QLineF(1, 2, 3, 4));
             EXPECT_EQ(s.stroke, QColor(Qt::black));
         }},
        {"a text takes its group's font and fill",
         R"(<g font-family="'Liberation Sans', Arial" fill="#808080" font-size="130"><text x="7" y="8" font-weight="bold" text-anchor="end">NIF</text></g>)",
         [](const Shape& s) {
             EXPECT_EQ(s.kind, Shape::Text);
             EXPECT_EQ(s.text, "NIF");
             EXPECT_EQ(s.family, "Liberation Sans");
             EXPECT_EQ(s.fill, QColor(128, 128, 128));
             EXPECT_EQ(s.fontSize, 130);
             EXPECT_TRUE(s.bold);
             EXPECT_EQ(s.anchor, 2);
         }},
        {"a text's own attributes win over its group's",
         R"(<g font-weight="bold" font-size="100" fill="red"><text font-weight="400" font-size="50" fill="blue" font-style="italic" text-anchor="middle">x</text></g>)",
         [](const Shape& s) {
             // 400 lies below the 600 from which a weight counts as bold, so it undoes the group's
             // bold.
             EXPECT_FALSE(s.bold);
             EXPECT_TRUE(s.italic);
             EXPECT_EQ(s.fontSize, 50);
             EXPECT_EQ(s.fill, QColor(Qt::blue));
             EXPECT_EQ(s.anchor, 1);
         }},
        {"blanks and line breaks of a text shrink to single blanks, entities are read",
         "<text>\n   Apellidos   y\n  nombre &amp; raz&#243;n  </text>",
         [](const Shape& s) {
             EXPECT_EQ(s.text, QString::fromUtf8("Apellidos y nombre & razón"));
         }},
        {"a group's transform applies outside the shape's own",
         R"s(<g transform="translate(100, 50)"><rect transform="scale(2)" x="1" y="1" width="1" height="1"/></g>)s",
         [](const Shape& s) { EXPECT_EQ(s.transform.map(QPointF(1, 1)), QPointF(102, 52)); }},
        {"the steps of one transform act right to left",
         R"s(<rect transform="translate(10 0) scale(3)" width="1" height="1"/>)s",
         [](const Shape& s) { EXPECT_EQ(s.transform.map(QPointF(1, 0)), QPointF(13, 0)); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto b = parse(c.cuerpo);
        // Asserted, not just expected, since the lines below use the page and its first shape; a
        // failure here ends the whole test, with the case's name in the trace.
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->complete());
        ASSERT_EQ(b->shapes().size(), 1u);
        c.comprobar(b->shapes().front());
    }
}

TEST(SvgPage, TellsWhatItCannotDrawAndRefusesWhatIsNoSvg) {
    // What it reads as the drawing's box.
    EXPECT_EQ(parse("")->viewBox(), QRectF(0, 0, 1000, 2000));
    // Without a viewBox the box starts at 0, 0 with the size given.
    EXPECT_EQ(parse("", R"(width="300" height="400")")->viewBox(), QRectF(0, 0, 300, 400));
    // Titles draw nothing; paths, pictures, text pieces and drawings inside draw what is not
    // read here.
    EXPECT_TRUE(parse("<title>Modelo 110</title><desc>A4</desc><rect/>")->complete());
    // Each of these must still give a page, only marked as incomplete: an element that is not read
    // is no reason to refuse the rest.
    for (const char* otro :
         {R"(<path d="M0 0L10 10"/>)", R"(<image href="a.png"/>)", "<text>a<tspan>b</tspan></text>",
          "<g><circle r=\"3\"/></g>", "<svg/>"}) {
        SCOPED_TRACE(otro);
        const auto b = parse(otro);
        ASSERT_TRUE(b);
        EXPECT_FALSE(b->complete());
    }
    // Four ways to get null: a tag closed out of turn, a root that is not svg, a box without area
    // and a file that does not open.
    EXPECT_FALSE(Page::parse("<svg viewBox=\"0 0 10 10\"><rect></svg>"));
    EXPECT_FALSE(Page::parse("<html/>"));
    EXPECT_FALSE(parse("", R"(width="0" height="0")"));
    EXPECT_FALSE(Page::read("/no/existe.svg"));
}

}  // namespace
}  // namespace korva::platform::svgpage
