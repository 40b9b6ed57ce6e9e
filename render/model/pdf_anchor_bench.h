#pragma once
// The bare anchor of the print benchmarks: pages of one background and positioned texts drawn
// with QPainter on a QPdfWriter, as the print engine lays them out (A4, 18-point margins,
// Liberation Mono 8, positions in twips); the background drawn once, into a PDF of its own,
// and laid under every page as one form XObject that the pages share (qpdf).
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <memory>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <string>
#include <utility>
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

// Writes `p_strPdf`: the pages of `p_strPaginas` with the backgrounds `p_strPdf` + ".fondo<i>.pdf"
// (i from 0 to before `p_intFondos`, one page each) laid under them, each page by `p_debajo`
// (page from 0, background).
inline void PonerFondos(const QString& p_strPaginas, const QString& p_strPdf, int p_intFondos,
                        const std::vector<std::pair<int, int>>& p_debajo) {
    QPDF pdf;
    pdf.processFile(QFile::encodeName(p_strPaginas).constData());
    std::vector<std::unique_ptr<QPDF>> origenes;
    std::vector<QPDFObjectHandle> formas;
    for (int i = 0; i < p_intFondos; ++i) {
        auto origen = std::make_unique<QPDF>();
        origen->processFile(
            QFile::encodeName(p_strPdf + QString(".fondo%1.pdf").arg(i)).constData());
        formas.push_back(pdf.copyForeignObject(
            QPDFPageDocumentHelper(*origen).getAllPages().front().getFormXObjectForPage()));
        origenes.push_back(std::move(origen));
    }
    auto hojas = QPDFPageDocumentHelper(pdf).getAllPages();
    for (const auto& [hoja, fondo] : p_debajo) {
        QPDFObjectHandle recursos = hojas[size_t(hoja)].getAttribute("/Resources", true);
        QPDFObjectHandle x = recursos.getKey("/XObject");
        if (!x.isDictionary()) {
            x = QPDFObjectHandle::newDictionary();
            recursos.replaceKey("/XObject", x);
        }
        const std::string nombre = "/Fondo" + std::to_string(fondo);
        x.replaceKey(nombre, formas[size_t(fondo)]);
        hojas[size_t(hoja)].addPageContents(
            QPDFObjectHandle::newStream(&pdf, "q " + nombre + " Do Q\n"), true);
    }
    QPDFWriter escritor(pdf, QFile::encodeName(p_strPdf).constData());
    escritor.setObjectStreamMode(qpdf_o_generate);
    escritor.write();
}

// One PDF document of `p_intPaginas` pages, each the background and the values.
inline void DibujarPaginasQPainter(const QString& p_strPdf, QSvgRenderer& p_svg,
                                   const std::vector<ValorPagina>& p_valores, int p_intPaginas) {
    const QString paginas = p_strPdf + ".paginas.pdf";
    std::vector<std::pair<int, int>> debajo;
    {
        QPdfWriter writer(paginas);
        PrepararPdf(writer);
        QPainter p(&writer);
        const double escala = writer.logicalDpiX() / 1440.0;
        {
            QPdfWriter fondo(p_strPdf + ".fondo0.pdf");
            PrepararPdf(fondo);
            QPainter pf(&fondo);
            p_svg.render(&pf, QRectF(0, 0, 11906 * escala, 16838 * escala));
        }
        QFont font("Liberation Mono");
        font.setPointSizeF(8);
        p.setFont(font);
        QFontMetricsF fm(font, &writer);
        for (int i = 0; i < p_intPaginas; ++i) {
            if (i > 0) writer.newPage();
            debajo.emplace_back(i, 0);
            for (const auto& v : p_valores)
                p.drawText(QPointF(v.x * escala, (v.y + 171) * escala - fm.descent()),
                           QString::fromStdString(v.texto));
        }
        p.end();
    }
    PonerFondos(paginas, p_strPdf, 1, debajo);
}

}  // namespace korva::bench
