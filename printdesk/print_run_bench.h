#pragma once
// The set-up the print program's benchmarks share: an offscreen application and a program
// folder of the benchmark's own, with a copy of the staged reference database (open) and the
// page images; the folder goes when the benchmark ends.
#include <unistd.h>
#include <zint.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <string>
#include <vector>

#include "bridge/clsPDF.h"
#include "notices/clsGestorProgreso.h"
#include "platform/barcode/pdf417.h"
#include "platform/db/database.h"
#include "platform/dcl/dcl.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/print/printer.h"
#include "platform/ui/messagebox.h"
#include "printdesk/clsMain.h"
#include "printdesk/clsZR480.h"
#include "render/model/pdf_anchor_bench.h"

namespace korva::bench {

struct CarpetaImpresion {
    std::unique_ptr<QApplication> app;
    std::filesystem::path carpeta, wmf;
    platform::db::DatabasePtr db;
    std::string parametros;              // the run's parameter file
    std::vector<std::string> registros;  // the record of every barcode, in order

    // `p_strNombre` names the program; the folder is the temporary folder's
    // `p_strPrefijo` followed by the process id.
    CarpetaImpresion(const char* p_strNombre, const std::string& p_strPrefijo) {
        namespace fs = std::filesystem;
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static std::string nombre = p_strNombre;
        static char* argv[] = {nombre.data(), nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        platform::ui::installScriptedSink();
        carpeta = fs::temp_directory_path() / (p_strPrefijo + std::to_string(::getpid()));
        fs::create_directories(carpeta / "MODIMP");
        const fs::path stage = fs::path(platform::fs::programFolder()) / ".." / "stage";
        fs::copy_file(stage / "QM480R08.MDB", carpeta / "QM480R08.MDB",
                      fs::copy_options::overwrite_existing);
        wmf = stage / "MODIMP" / "_WMF";
        fs::copy(wmf, carpeta / "MODIMP" / "_WMF", fs::copy_options::recursive);
        db = platform::db::OpenDatabase((carpeta / "QM480R08.MDB").string(), false, true);
    }
    ~CarpetaImpresion() {
        std::error_code ec;
        std::filesystem::remove_all(carpeta, ec);
    }

    // One run of the print program on `parametros`; `p_alLeerLinea` is called at every line
    // of the data file read. True when the run ends as done.
    bool ejecutar(const std::function<void(int32_t)>& p_alLeerLinea = {}) {
        printdesk::clsMain run(*db, parametros);
        run.alLeerLinea = p_alLeerLinea;
        clsGestorProgreso progreso;
        run.booRealizarDeclaraciones(progreso);
        return run.enumResultado() == printdesk::clsMain::Resultado::Realizado;
    }

    // A run on a recording printer: the pages it drew, with the record of every barcode kept
    // in `registros` (the run keeps the last return's record, replaced by every return).
    std::vector<platform::print::RecordedPage> grabar();
};

// Stops the benchmark program before any timing when an anchor does not do its project
// side's work.
[[noreturn]] inline void Abortar(const std::string& p_strMotivo) {
    std::fprintf(stderr, "anchor check failed: %s\n", p_strMotivo.c_str());
    std::exit(2);
}

// The number of pages of a PDF file.
inline int ContarPaginasPdf(const std::string& p_strPdf) {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(p_strPdf.c_str());
    return int(QPDFPageDocumentHelper(pdf).getAllPages().size());
}

// The pages the recording printers drew, in order, over every document.
inline std::vector<platform::print::RecordedPage> PaginasGrabadas(
    const platform::print::Recording& p_grabacion) {
    std::vector<platform::print::RecordedPage> paginas;
    for (const auto& d : p_grabacion.documents())
        for (const auto& p : d.pages) paginas.push_back(p);
    return paginas;
}

inline std::vector<platform::print::RecordedPage> CarpetaImpresion::grabar() {
    auto& grabacion =
        platform::print::installRecordingPrinters({platform::print::pdfPrinterName()});
    const std::string registro =
        printdesk::clsZR480::strFicheroPDF(platform::fs::dataFolder() + "/MODIMP");
    // A record that an earlier run left behind is none of this run's.
    if (platform::fs::fileExists(registro)) platform::fs::Kill(registro);
    auto tomar = [&] {
        if (!platform::fs::fileExists(registro)) return;
        std::string r = platform::fs::readBytes(registro);
        if (registros.empty() || registros.back() != r) registros.push_back(std::move(r));
    };
    if (!ejecutar([&](int32_t) { tomar(); })) return {};
    tomar();
    return PaginasGrabadas(grabacion);
}

// A barcode's payload as the print program makes it: the control record (its marker, type
// A1, the data's length and its vowels, digits and blanks, blanks and its end mark) in front
// of the data, imploded with the PKWARE library (ASCII coding, 4 KB dictionary).
inline std::string CargaCodigoBarras(const std::string& p_strDatos) {
    auto nueve = [](size_t n) {
        std::string s = std::to_string(n);
        return std::string(9 - s.size(), '0') + s;
    };
    size_t vocales = 0, digitos = 0, blancos = 0;
    for (char c : p_strDatos) {
        if (std::string_view("AEIOUaeiou").find(c) != std::string_view::npos) ++vocales;
        if (c >= '0' && c <= '9') ++digitos;
        if (c == ' ') ++blancos;
    }
    std::string rc =
        "KVOTERNIQA1" + nueve(p_strDatos.size()) + nueve(vocales) + nueve(digitos) + nueve(blancos);
    rc.resize(97, ' ');
    rc += "KVO";
    return *platform::dcl::implode(rc + p_strDatos, platform::dcl::Mode::Ascii, 4096);
}

// libzint encoding a payload as a PDF417 symbol of the shape the print program's symbol has:
// its rows and its error correction level. libzint makes no Macro PDF417 symbol of one
// segment: its plain symbol of the same bytes lacks the control block, and may be one column
// narrower for it.
struct CodigoZint {
    zint_symbol* simbolo = ZBarcode_Create();
    // The rows and error correction level of every return's symbol.
    std::vector<std::pair<int, int>> formas;
    CodigoZint() = default;
    CodigoZint(const CodigoZint&) = delete;
    CodigoZint& operator=(const CodigoZint&) = delete;
    ~CodigoZint() { ZBarcode_Delete(simbolo); }

    // The shape of the print program's symbol of the payload.
    static platform::barcode::Symbol Nuestro(const std::string& p_strCarga) {
        platform::barcode::EncodeOptions o;
        o.rows = 38;
        o.eccPercent = 10;
        o.macro = true;
        o.blockCount = -1;
        auto simbolos = platform::barcode::encode(p_strCarga, o);
        if (simbolos.size() != 1) Abortar("a barcode's payload does not fit one symbol");
        return simbolos.front();
    }
    void Preparar(const std::vector<std::string>& p_registros) {
        formas.clear();
        for (const std::string& r : p_registros) {
            const auto nuestro = Nuestro(CargaCodigoBarras(r));
            formas.emplace_back(nuestro.rows, nuestro.ecLevel);
        }
    }
    // Encodes the payload of return `p_i` (from 0); the symbol's rows.
    int Codificar(const std::string& p_strCarga, size_t p_i) {
        ZBarcode_Clear(simbolo);
        simbolo->symbology = BARCODE_PDF417;
        simbolo->input_mode = DATA_MODE;
        simbolo->option_1 = formas.at(p_i).second;
        simbolo->option_3 = formas.at(p_i).first;
        if (ZBarcode_Encode(simbolo, reinterpret_cast<const unsigned char*>(p_strCarga.data()),
                            int(p_strCarga.size())) >= ZINT_ERROR)
            Abortar(simbolo->errtxt);
        return simbolo->rows;
    }
    // Encodes the payload and writes its bitmap file.
    void Bmp(const std::string& p_strCarga, size_t p_i, const std::string& p_strFichero) {
        Codificar(p_strCarga, p_i);
        std::snprintf(simbolo->outfile, sizeof simbolo->outfile, "%s", p_strFichero.c_str());
        if (ZBarcode_Print(simbolo, 0) >= ZINT_ERROR) Abortar(simbolo->errtxt);
    }
    // Encodes the payload and gives its image (one pixel a module).
    QImage Imagen(const std::string& p_strCarga, size_t p_i) {
        Codificar(p_strCarga, p_i);
        simbolo->scale = 0.5f;
        if (ZBarcode_Buffer(simbolo, 0) >= ZINT_ERROR) Abortar(simbolo->errtxt);
        QImage imagen(reinterpret_cast<const uchar*>(simbolo->bitmap), simbolo->bitmap_width,
                      simbolo->bitmap_height, simbolo->bitmap_width * 3, QImage::Format_RGB888);
        return imagen.copy();
    }
};

// Draws recorded pages with bare QPainter on one QPdfWriter, as the PDF file printer lays
// them out (A4, 18-point margins, 1200 dpi, positions in twips): texts, lines and pictures;
// a picture whose file is gone (a barcode's bitmap, removed when its return was printed)
// takes the next of `p_codigos`. Each page background (an SVG picture) is drawn once, into a
// one-page PDF of its own, and laid under every page that has it as one form XObject that
// the pages share (qpdf).
inline void DibujarGrabacion(const QString& p_strPdf,
                             const std::vector<platform::print::RecordedPage>& p_paginas,
                             const std::vector<QImage>& p_codigos = {}) {
    const QString paginas = p_strPdf + ".paginas.pdf";
    QHash<QString, int> fondos;               // a background's file: its one-page PDF
    std::vector<std::pair<int, int>> debajo;  // page, background
    {
        QPdfWriter writer(paginas);
        PrepararPdf(writer);
        QPainter p(&writer);
        const double escala = writer.logicalDpiX() / 1440.0;
        QHash<QString, QImage> imagenes;
        size_t codigo = 0;
        for (size_t i = 0; i < p_paginas.size(); ++i) {
            if (i > 0) writer.newPage();
            for (const auto& e : p_paginas[i].items) {
                const QRectF rect(e.x * escala, e.y * escala, e.width * escala, e.height * escala);
                if (e.kind == platform::print::RecordedItem::Text) {
                    QFont f(QString::fromStdString(e.font.name));
                    f.setPointSizeF(e.font.size);
                    f.setBold(e.font.bold);
                    f.setItalic(e.font.italic);
                    f.setUnderline(e.font.underline);
                    p.setFont(f);
                    QFontMetricsF fm(f, &writer);
                    p.setPen(QColor(e.color & 0xff, (e.color >> 8) & 0xff, (e.color >> 16) & 0xff));
                    p.drawText(QPointF(rect.x(), rect.y() + fm.ascent()),
                               QString::fromStdString(e.text));
                } else if (e.kind == platform::print::RecordedItem::Line) {
                    p.setPen(QPen(Qt::black, 1));
                    p.drawLine(QPointF(e.x * escala, e.y * escala),
                               QPointF(e.width * escala, e.height * escala));
                } else if (QString f = QString::fromStdString(e.text);
                           f.endsWith(".svg", Qt::CaseInsensitive)) {
                    auto it = fondos.find(f);
                    if (it == fondos.end()) {
                        it = fondos.insert(f, int(fondos.size()));
                        QPdfWriter fondo(p_strPdf + QString(".fondo%1.pdf").arg(*it));
                        PrepararPdf(fondo);
                        QPainter pf(&fondo);
                        QSvgRenderer(f).render(&pf, rect);
                    }
                    debajo.emplace_back(int(i), *it);
                } else if (QFileInfo::exists(f)) {
                    auto& imagen = imagenes[f];
                    if (imagen.isNull()) imagen = QImage(f);
                    p.drawImage(rect, imagen);
                } else if (codigo < p_codigos.size()) {
                    p.drawImage(rect, p_codigos[codigo++]);
                }
            }
        }
        p.end();
    }
    PonerFondos(paginas, p_strPdf, int(fondos.size()), debajo);
}

// Each payload is the run's barcode data (the control record the run puts in front of the
// return's record, which follows it), and libzint's symbol of it has the run's rows and its
// columns (one fewer at most, the run's control block).
inline void ComprobarCodigos(const std::vector<std::string>& p_registros, CodigoZint& p_zint,
                             const std::filesystem::path& p_carpeta) {
    clsPDF pdf;
    const std::string f = (p_carpeta / "registro.txt").string();
    for (size_t i = 0; i < p_registros.size(); ++i) {
        const std::string& r = p_registros[i];
        platform::fs::writeBytes(f, r);
        const std::string carga = CargaCodigoBarras(r);
        const auto datos = platform::dcl::explode(carga);
        if (!datos || datos->substr(0, 100) != pdf.strRegistroControl("A1", f) ||
            datos->substr(100) != r)
            Abortar("the anchor's barcode payload differs from the run's");
        const auto nuestro = CodigoZint::Nuestro(carga);
        const int filas = p_zint.Codificar(carga, i);
        const int anchura = p_zint.simbolo->width;
        if (filas != nuestro.rows || anchura > nuestro.width() || anchura + 17 < nuestro.width())
            Abortar("libzint's symbol has " + std::to_string(filas) + " rows of " +
                    std::to_string(p_zint.simbolo->width) + " modules, the run's " +
                    std::to_string(nuestro.rows) + " of " + std::to_string(nuestro.width()));
    }
    platform::fs::Kill(f);
}

}  // namespace korva::bench
