#pragma once
// The bare anchor of the print benchmarks: pages of one background and positioned texts drawn
// with QPainter on a QPdfWriter, as the print engine lays them out (A4, 18-point margins,
// Liberation Mono 8, positions in twips).
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <string>
#include <vector>

namespace korva::bench {

// A value as the engine prints it: position in twips and text.
struct ValorPagina {
    int x, y;
    std::string texto;
};

// A PDF writer set as the PDF file printer sets its pages: A4, 18-point margins, 1200 dpi.
inline void PrepararPdf(QPdfWriter& p_writer) {
    p_writer.setResolution(1200);
    p_writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(18, 18, 18, 18), QPageLayout::Point));
}

// One PDF document of `p_intPaginas` pages, each the background and the values.
inline void DibujarPaginasQPainter(const QString& p_strPdf, QSvgRenderer& p_svg,
                                   const std::vector<ValorPagina>& p_valores, int p_intPaginas) {
    QPdfWriter writer(p_strPdf);
    PrepararPdf(writer);
    QPainter p(&writer);
    const double escala = writer.logicalDpiX() / 1440.0;
    QFont font("Liberation Mono");
    font.setPointSizeF(8);
    p.setFont(font);
    QFontMetricsF fm(font, &writer);
    for (int i = 0; i < p_intPaginas; ++i) {
        if (i > 0) writer.newPage();
        p_svg.render(&p, QRectF(0, 0, 11906 * escala, 16838 * escala));
        for (const auto& v : p_valores)
            p.drawText(QPointF(v.x * escala, (v.y + 171) * escala - fm.descent()),
                       QString::fromStdString(v.texto));
    }
    p.end();
}

}  // namespace korva::bench
