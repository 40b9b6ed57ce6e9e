/*
 * Chooses what draws an SVG file and keeps the choice for later callers. Drawing::of looks the
 * path up in one shared table and builds a Drawing when needed. The constructor tries our page
 * first, and draw turns to Qt SVG when there is none.
 */
#include "platform/svgpage/svg_drawing.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace korva::platform::svgpage {

namespace {

struct Kept {
    std::shared_ptr<const Drawing> drawing;
    QDateTime changed;
    qint64 size = 0;
};

// Left to the end of the process: Qt SVG's drawings hold fonts, which must not outlive the
// application object.
QHash<QString, Kept>& kept() {
    static auto* drawings = new QHash<QString, Kept>;
    return *drawings;
}

}  // namespace

std::shared_ptr<const Drawing> Drawing::of(const QString& path) {
    const QFileInfo info(path);
    const QDateTime changed = info.lastModified();
    const qint64 size = info.size();
    auto it = kept().find(path);
    // Either difference is enough to read again. The new entry replaces the old, whose drawing
    // lives on for callers still holding it.
    if (it == kept().end() || it->changed != changed || it->size != size)
        it = kept().insert(path, Kept{std::make_shared<const Drawing>(path), changed, size});
    return it->drawing;
}

Drawing::Drawing(const QString& path) : m_path(path), m_page(Page::read(path)) {
    // A page read in part is dropped, so that Qt SVG draws the whole file instead of our page
    // leaving things out.
    if (m_page && !m_page->complete()) m_page.reset();
}

Drawing::~Drawing() = default;

QSvgRenderer& Drawing::renderer() const {
    if (!m_renderer) m_renderer = std::make_unique<QSvgRenderer>(m_path);
    return *m_renderer;
}

void Drawing::draw(QPainter& painter, const QRectF& target) const {
    if (m_page)
        m_page->draw(painter, target);
    else
        renderer().render(&painter, target);
}

bool Drawing::valid() const { return renderer().isValid(); }

QSize Drawing::defaultSize() const { return renderer().defaultSize(); }

}  // namespace korva::platform::svgpage
