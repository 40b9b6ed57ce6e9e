#pragma once
// The drawing of an SVG file, wherever one is drawn (the printer's pages, the screen's
// pictures): our own page (svg_page.h) when it reads the whole file, else Qt SVG's; read once
// while the file stays as it was, in one cache for the whole process.
#include <QRectF>
#include <QSize>
#include <QString>
#include <memory>

#include "platform/svgpage/svg_page.h"

class QPainter;
class QSvgRenderer;

namespace korva::platform::svgpage {

class Drawing {
public:
    // The drawing of the file as it is now: the one read before while the file keeps its time
    // of change and its size, else read again. A file that neither reader reads draws nothing.
    // Only from the thread of the user interface.
    static std::shared_ptr<const Drawing> of(const QString& path);

    explicit Drawing(const QString& path);
    ~Drawing();
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    // Our page of the file; null when Qt SVG draws it (the file has what our page does not
    // read, or is no SVG page at all).
    const std::shared_ptr<const Page>& page() const { return m_page; }
    // Draws the file's viewBox over `target` (in the painter's coordinates).
    void draw(QPainter& painter, const QRectF& target) const;
    // Whether Qt SVG reads the file, and the size it gives it (in pixels).
    bool valid() const;
    QSize defaultSize() const;

private:
    QSvgRenderer& renderer() const;
    QString m_path;
    std::shared_ptr<const Page> m_page;
    // Qt SVG's drawing, made when first asked for.
    mutable std::unique_ptr<QSvgRenderer> m_renderer;
};

}  // namespace korva::platform::svgpage
