// The picture controls, Image and PictureBox.
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "platform/runtime/runtime_error.h"
#include "platform/svgpage/svg_drawing.h"
#include "platform/text/text.h"
#include "platform/ui/click_label.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/picture_file.h"
#include "platform/ui/picture_size.h"
#include "platform/ui/qt_text.h"

namespace korva::platform::ui {

namespace {
// Unchecked cast: the caller must know the widget's real class. Both constructors below create a
// ClickLabel, so asking for that or for its QLabel base holds.
template <class W>
W* as(QWidget* w) {
    return static_cast<W*>(w);
}
}  // namespace

// --- Image ---

Image::Image(const ControlSite& site) : ControlOf(site, new ClickLabel(parentWidgetOf(site))) {
    auto* l = as<ClickLabel>(widget());
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setMouseTracking(true);
    // onClick is read when the click arrives, so a handler assigned after construction is the one
    // that runs.
    l->clicked = [this] { fire(onClick); };
}
void Image::setPicture(const std::string& file) {
    auto* l = as<QLabel>(widget());
    if (text::Trim(file).empty()) {
        l->setPixmap(QPixmap());
        m_picture.clear();
        return;
    }
    // Loaded before anything is changed, so a file that raises an error leaves the old picture and
    // its name in place.
    QPixmap pm = loadPicture(file);
    l->setPixmap(pm);
    m_picture = file;
    // Without stretch the control takes the picture's size: 200 by 100 pixels become 3000 by 1500
    // twips.
    if (!m_stretch) Move(Left(), Top(), pixelsToTwips(pm.width()), pixelsToTwips(pm.height()));
}
void Image::setStretch(bool value) {
    m_stretch = value;
    as<QLabel>(widget())->setScaledContents(value);
}
// The source must be an Image too. Stretch is copied first because setPicture reads it to decide
// whether to resize; the base copy comes last, so a size set there wins over the picture's.
void Image::copyPropertiesFrom(const Control& other) {
    const auto& o = static_cast<const Image&>(other);
    setStretch(o.m_stretch);
    if (!o.m_picture.empty()) setPicture(o.m_picture);
    Control::copyPropertiesFrom(other);
}

// --- PictureBox ---

namespace {
// Pictures are drawn at 96 dots per inch: 15 twips a pixel, and points as on the screen.
constexpr int kDotsPerMeter = 3780;

// A side below 1 is raised to 1, since a QImage without area is null and cannot be painted on.
QImage blankImage(int w, int h, const QColor& fill) {
    QImage image(std::max(w, 1), std::max(h, 1), QImage::Format_ARGB32_Premultiplied);
    // 96 / 0.0254 is 3779.5, rounded to 3780. Fonts set in points take their pixel size from this:
    // 12 points come out as 16 pixels.
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    image.fill(fill);
    return image;
}

// A picture file in its own size: an SVG in the size it declares, a bitmap pixel for pixel.
QImage loadImage(const std::string& file) {
    const std::string path = text::Trim(file);
    if (!QFileInfo::exists(q(path))) raise(53, "File not found");
    if (q(path).endsWith(".svg", Qt::CaseInsensitive)) {
        const auto svg = svgpage::Drawing::of(q(path));
        double w = 0, h = 0;
        // pictureSize answers in twips, hence the conversion below: 3000 twips give an image 200
        // pixels wide.
        if (!svg->valid() || !pictureSize(path, w, h)) raise(481, "Invalid picture");
        QImage image = blankImage(twipsToPixels(w), twipsToPixels(h), Qt::transparent);
        QPainter p(&image);
        svg->draw(p, QRectF(0, 0, image.width(), image.height()));
        return image;
    }
    QImage image(q(path));
    if (image.isNull()) raise(481, "Invalid picture");
    // One paintable format for all bitmaps: QPainter cannot draw on an indexed image, such as a
    // palette PNG.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Replaces the resolution stored in the file, so text printed over the picture has the same
    // size whatever file it came from.
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    return image;
}
}  // namespace

PictureBox::PictureBox(const ControlSite& site)
    : ControlOf(site, new ClickLabel(parentWidgetOf(site))) {
    auto* l = as<ClickLabel>(widget());
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMouseTracking(true);
    l->clicked = [this] { fire(onClick); };
}

PictureBox::~PictureBox() = default;

// m_base is what Cls goes back to and m_canvas is what drawing changes; the two are set together
// and cleared together. A new picture drops earlier drawing but leaves the print position alone.
void PictureBox::setPicture(const std::string& file) {
    auto* l = as<QLabel>(widget());
    if (text::Trim(file).empty()) {
        m_base.reset();
        m_canvas.reset();
        m_picture.clear();
        l->setPixmap(QPixmap());
        return;
    }
    m_base = std::make_unique<QImage>(loadImage(file));
    // The copy shares its pixels with m_base until something is painted on it; painting then
    // detaches the canvas and leaves the base as it was.
    m_canvas = std::make_unique<QImage>(*m_base);
    m_picture = file;
    if (m_autoSize) {
        setWidth(pixelsToTwips(m_base->width()));
        setHeight(pixelsToTwips(m_base->height()));
    }
    l->setPixmap(QPixmap::fromImage(*m_canvas));
}

void PictureBox::setAutoSize(bool value) {
    m_autoSize = value;
    if (value && m_base) {
        setWidth(pixelsToTwips(m_base->width()));
        setHeight(pixelsToTwips(m_base->height()));
    }
}

// Makes a blank canvas on first use, with the widget's size and background colour at that moment.
// A canvas already there is kept, so drawing adds up.
void PictureBox::ensureCanvas() {
    if (m_canvas) return;
    QWidget* w = widget();
    QColor back = w->palette().color(QPalette::Window);
    m_base = std::make_unique<QImage>(blankImage(w->width(), w->height(), back));
    m_canvas = std::make_unique<QImage>(*m_base);
}

// Puts the canvas on the label at the next turn of the event loop. While one refresh is pending
// further calls do nothing, so a hundred Print calls in a row cost one pixmap conversion.
void PictureBox::changed() {
    if (m_refreshPending) return;
    m_refreshPending = true;
    QPointer<QWidget> w = widget();
    QTimer::singleShot(0, w, [this, w] {
        // The widget is also the timer's context, so the call is dropped if it is destroyed first;
        // this check comes before any member is touched.
        if (!w) return;
        m_refreshPending = false;
        // The canvas may be gone by now if the picture was cleared after the drawing.
        if (m_canvas) as<QLabel>(w.data())->setPixmap(QPixmap::fromImage(*m_canvas));
    });
}

// With no base there is no canvas either, so only the print position has to go back to the origin.
void PictureBox::Cls() {
    if (m_base) m_canvas = std::make_unique<QImage>(*m_base);
    m_x = 0;
    m_y = 0;
    changed();
}

void PictureBox::PaintPicture(const std::string& file, double x, double y, double width,
                              double height) {
    // Loaded first, so a bad file raises its error before a canvas is made or painted.
    QImage picture = loadImage(file);
    ensureCanvas();
    QPainter p(m_canvas.get());
    // Position and size come in twips. A negative width or height stands for the picture's own, so
    // -1 for a 200-pixel picture draws it 200 pixels wide.
    const QRectF target(x / kTwipsPerPixel, y / kTwipsPerPixel,
                        width < 0 ? picture.width() : width / kTwipsPerPixel,
                        height < 0 ? picture.height() : height / kTwipsPerPixel);
    p.drawImage(target, picture);
    changed();
}

void PictureBox::Print(const std::string& value, bool newLine) {
    ensureCanvas();
    const QFont font = widget()->font();
    {
        // The painter ends with this block, before the canvas is used again for measuring below.
        QPainter p(m_canvas.get());
        p.setFont(font);
        const QFontMetricsF metrics(font, m_canvas.get());
        const QString t = q(value);
        const QPointF at(m_x / kTwipsPerPixel, m_y / kTwipsPerPixel);
        if (!m_fontTransparent)
            p.fillRect(QRectF(at, QSizeF(metrics.horizontalAdvance(t), metrics.height())),
                       bgrToColor(BackColor()));
        p.setPen(bgrToColor(m_foreColor));
        // drawText places the baseline, so the ascent is added to make m_y the top of the line.
        p.drawText(QPointF(at.x(), at.y() + metrics.ascent()), t);
    }
    if (newLine) {
        m_x = 0;
        m_y += TextHeight(value);
    } else {
        m_x += TextWidth(value);
    }
    changed();
}

double PictureBox::TextWidth(const std::string& value) const {
    // Measuring needs the canvas for its resolution, so even a const call may create it; widths
    // then agree with what Print draws.
    const_cast<PictureBox*>(this)->ensureCanvas();
    return QFontMetricsF(widget()->font(), m_canvas.get()).horizontalAdvance(q(value)) *
           kTwipsPerPixel;
}

double PictureBox::TextHeight(const std::string&) const {
    const_cast<PictureBox*>(this)->ensureCanvas();
    return QFontMetricsF(widget()->font(), m_canvas.get()).height() * kTwipsPerPixel;
}

// Makes the present drawing the one Cls returns to. The file name is cleared because no file holds
// this picture, so copyPropertiesFrom does not pass it on.
void PictureBox::setPictureFromImage() {
    ensureCanvas();
    m_base = std::make_unique<QImage>(*m_canvas);
    m_picture.clear();
    changed();
}

// The reference lasts until the canvas is replaced, as setPicture and Cls do; copy the QImage to
// keep it longer.
const QImage& PictureBox::image() const {
    const_cast<PictureBox*>(this)->ensureCanvas();
    return *m_canvas;
}

void PictureBox::copyPropertiesFrom(const Control& other) {
    Control::copyPropertiesFrom(other);
    const auto& o = static_cast<const PictureBox&>(other);
    m_autoRedraw = o.m_autoRedraw;
    // Must precede setPicture, which resizes the control to the picture when this is on.
    m_autoSize = o.m_autoSize;
    if (!o.m_picture.empty()) setPicture(o.m_picture);
}

}  // namespace korva::platform::ui
