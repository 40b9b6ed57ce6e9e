// A filing run of 101 returns (the data file read, every return checked, loaded, given its
// barcode and its interested party's printed pages, the returns checked together, the
// filing file written and compressed, and its summary sheet printed to a PDF file), against
// the same output made directly: the data file read, the same barcodes encoded with libzint,
// the same filing bytes written and zipped with libzip, the same side files written and the
// summary sheet's pages drawn with QPainter on QPdfWriter. And the filing file alone made
// from 101 loaded returns (each added to the writer, the returns checked together, the file
// written), against writing that file's bytes and zipping them with libzip. Before timing,
// each anchor's output is checked against its project side's (same bytes, same pages, same
// barcodes); the program stops when they differ. Each pair is also timed in turns in one
// benchmark (BM_EnTurnos_*), whose counter "ratio" is the figure to read.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zip.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "catalog/clsgestorObjetos.h"
#include "common/KVX_FIC.h"
#include "ledger/clsProcesadorFicheros.h"
#include "markup/clsGestor_XML.h"
#include "platform/core/currency.h"
#include "platform/db/database.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/print/printer.h"
#include "platform/ui/messagebox.h"
#include "printdesk/ClsGestorErrores.h"
#include "printdesk/clsDeclaracion110.h"
#include "printdesk/clsZR480.h"
#include "printdesk/print_run_bench.h"
#include "testing/bench_turns.h"

namespace {

namespace fs = std::filesystem;
namespace print = korva::platform::print;
using korva::platform::Collection;
using korva::platform::CollectionPtr;
using korva::platform::Variant;

constexpr int kDeclaraciones = 101;

// A tax id of its own for every return, with its check letter.
std::string nif(int i) {
    const int numero = 10000000 + i;
    return std::to_string(numero) + "TRWAGMYFPDXBNJZSQVHLCKE"[numero % 23];
}

// The bytes of a file.
std::string leer(const fs::path& p_fichero) {
    std::ifstream f(p_fichero, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void escribir(const fs::path& p_fichero, std::string_view p_bytes) {
    std::ofstream(p_fichero, std::ios::binary | std::ios::trunc)
        .write(p_bytes.data(), std::streamsize(p_bytes.size()));
}

// The one entry of a ZIP file: its name and its bytes.
std::pair<std::string, std::string> entradaZip(const fs::path& p_zip) {
    int error = 0;
    zip_t* za = zip_open(p_zip.c_str(), ZIP_RDONLY, &error);
    if (!za) return {};
    std::pair<std::string, std::string> r;
    if (zip_get_num_entries(za, 0) == 1) {
        r.first = zip_get_name(za, 0, 0);
        if (zip_file_t* f = zip_fopen_index(za, 0, 0)) {
            char buf[65536];
            for (zip_int64_t n; (n = zip_fread(f, buf, sizeof buf)) > 0;) r.second.append(buf, n);
            zip_fclose(f);
        }
    }
    zip_discard(za);
    return r;
}

// The bytes zipped with libzip into a new archive of one entry under that name.
bool zipDirecto(const fs::path& p_zip, const std::string& p_strEntrada,
                const std::string& p_bytes) {
    int error = 0;
    zip_t* za = zip_open(p_zip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!za) return false;
    zip_source_t* src = zip_source_buffer(za, p_bytes.data(), p_bytes.size(), 0);
    if (!src || zip_file_add(za, p_strEntrada.c_str(), src, ZIP_FL_ENC_UTF_8) < 0) {
        if (src) zip_source_free(src);
        zip_discard(za);
        return false;
    }
    return zip_close(za) == 0;
}

// The print records of every return in a filing file's bytes, one text each.
std::vector<std::string> impresosDe(const std::string& p_strSobre) {
    std::vector<std::string> r;
    const size_t inicio = p_strSobre.find("<IMPRESOS>");
    const size_t fin = p_strSobre.find("</IMPRESOS>");
    if (inicio == std::string::npos || fin == std::string::npos) return r;
    for (size_t i = p_strSobre.find("<REG NAME=", inicio); i != std::string::npos && i < fin;) {
        const size_t j = std::min(p_strSobre.find("<REG NAME=", i + 1), fin);
        r.push_back(p_strSobre.substr(i, j - i));
        i = j;
    }
    return r;
}

struct Banco : korva::bench::CarpetaImpresion {
    std::string datos, envio, errores, copias;
    bool ok = false;
    // What the run put out: the filing file's entry, its kept copy, the errors file.
    std::string entrada, sobre, bytesErrores;
    // The side files (name and bytes): the copies of the exchange files and the last
    // barcode record.
    std::vector<std::pair<std::string, std::string>> laterales;
    // The print records of every return, and the summary sheet's pages as the run drew them.
    std::vector<std::string> impresos;
    std::vector<korva::platform::print::RecordedPage> hoja;
    int paginasHoja = 0;

    Banco() : CarpetaImpresion("clsZR480_telematica_bench", "korvimdesk_envio_") {
        escribirDatos();
        korva::platform::fs::setProgramFolder((carpeta / "MODIMP").string());
        // Where the run keeps its copies of the exchange files.
        copias = korva::platform::fs::dataFolder() + "/MODIMP";
        hoja = grabar();
        print::installSystemPrinters();
        print::setPdfOutputFile((carpeta / "hoja.pdf").string());
        ok = ejecutar();
        if (!ok) return;
        std::tie(entrada, sobre) = entradaZip(envio);
        bytesErrores = leer(errores);
        for (const char* copia : {"KVONET.TXT", "KVOPAR.TXT", "KVODAT.TXT", "KVOERR.TXT"})
            laterales.emplace_back(copia, leer(copias + "/" + copia));
        laterales.emplace_back("err.txt", bytesErrores);
        laterales.emplace_back("KVOPDF.TXT", leer(korva::printdesk::clsZR480::strFicheroPDF(
                                                 korva::platform::fs::dataFolder() + "/MODIMP")));
        impresos = impresosDe(sobre);
        paginasHoja = korva::bench::ContarPaginasPdf((carpeta / "hoja.pdf").string());
    }

    // The data file of 101 returns of different declarants and the run's parameter file.
    void escribirDatos() {
        korva::clsgestorObjetos objetos;
        korva::clsProcesadorFicheros motor;
        objetos.booCargarGestorObjetos(*db, "MI_OBJETOS");
        motor.booFormatos_Cargar(*db, "MI_FORMATO_ENTRADA");
        std::ofstream f(carpeta / "datos.txt", std::ios::binary);
        for (int i = 0; i < kDeclaraciones; ++i) {
            Collection o;
            korva::printdesk::clsDeclaracion110 d;
            d.booNuevo(objetos, o);
            auto asignar = [&](const char* obj, const char* p, Variant v) {
                objetos.AsignarValor(obj, p, v, *o.Item(obj).toCollection());
            };
            asignar("DECLARANTE", "NIF", nif(i));
            asignar("DECLARANTE", "NOMBRE", "DECLARANTE NUMERO " + std::to_string(i));
            asignar("DEC110", "MODELO", std::string("110"));
            asignar("DEC110", "EJERCICIO", 2009);
            asignar("DEC110", "PERIODO", std::string("1T"));
            asignar("DECLARANTE", "ACT_CLA", std::string("1"));
            asignar("DECLARANTE", "ACT_EPI", std::string("501"));
            asignar("OTROS", "LOCALIDAD", std::string("BILBAO"));
            asignar("OTROS", "DIA", std::string("15"));
            asignar("OTROS", "MES", std::string("Enero"));
            asignar("OTROS", "ANYO", std::string("2009"));
            Collection mac;
            for (const char* obj : {"DECLARANTE", "DEC110", "OTROS"})
                objetos.booObtenerMAC_FIC(*o.Item(obj).toCollection(), obj, mac, false);
            for (const char* tipo : {"R01", "R02", "R03", "R04", "R05", "R06"})
                f << motor.strGenerarRegistro(tipo, mac) << "\r\n";
            // One row of boxes of its own amounts (perceivers, paid, withheld), its totals
            // and the tax due, so that every return passes the checks.
            const auto pagado = korva::platform::Currency::fromLong(1000000 + i * 100);
            const auto retenido = korva::platform::Currency::fromLong(150000 + i * 15);
            auto casilla = [&](const char* tipo, int partida, Variant valor) {
                Collection v;
                v.Add(Variant(std::string(tipo)));
                v.Add(Variant(partida));
                v.Add(Variant(std::string("+")));
                v.Add(valor);
                f << motor.strCOL_FTO(tipo, v) << "\r\n";
            };
            casilla("P00N0", 1, Variant(int32_t(3)));
            casilla("P00IM", 12, Variant(pagado));
            casilla("P00IM", 23, Variant(retenido));
            casilla("P00N0", 34, Variant(int32_t(3)));
            casilla("P00IM", 35, Variant(pagado));
            casilla("P00IM", 36, Variant(retenido));
            casilla("P00IM", 39, Variant(retenido));
        }
        datos = (carpeta / "datos.txt").string();
        errores = (carpeta / "err.txt").string();
        envio = (carpeta / "RETENCIONES.110").string();
        parametros = (carpeta / "par.txt").string();
        std::ofstream(parametros, std::ios::binary)
            << "[Parametros]\r\nFICHERODATOS=" << datos << "\r\nFICHEROERRORES=" << errores
            << "\r\nFICHEROINTERNET=" << envio << "\r\nIMPRESORA=" << print::pdfPrinterName()
            << "\r\nKVO=S\r\nIDIOMA=C\r\n";
    }
};

Banco& banco() {
    static Banco b;
    return b;
}

void BM_Korvimdesk_Internet_101Declaraciones(benchmark::State& state) {
    Banco& b = banco();
    if (!b.ok) state.SkipWithError("the filing run failed");
    for (auto _ : state) {
        if (!b.ejecutar()) state.SkipWithError("the filing run failed");
    }
    state.SetItemsProcessed(state.iterations() * kDeclaraciones);
    state.counters["bytes"] = static_cast<double>(fs::file_size(b.envio));
}

// The run's output made directly, in a folder of its own: the data file read, the copies of
// the parameter and data files, every return's barcode record, barcode bitmap (libzint) and
// print records, the filing bytes read back from the print records, kept and zipped
// (libzip), the errors file and its copy, and the summary sheet drawn with QPainter.
struct Ancla {
    fs::path carpeta;
    korva::bench::CodigoZint zint;

    explicit Ancla(const Banco& b) : carpeta(b.carpeta / "ancla") {
        fs::create_directories(carpeta);
        zint.Preparar(b.registros);
    }

    bool ejecutar(const Banco& b) {
        std::vector<std::string> lineas;
        {
            std::ifstream f(b.datos, std::ios::binary);
            for (std::string l; std::getline(f, l);) lineas.push_back(std::move(l));
        }
        const auto sobrescribir = fs::copy_options::overwrite_existing;
        fs::copy_file(b.parametros, carpeta / "KVOPAR.TXT", sobrescribir);
        fs::copy_file(b.datos, carpeta / "KVODAT.TXT", sobrescribir);
        for (size_t i = 0; i < b.registros.size(); ++i) {
            escribir(carpeta / "KVOPDF.TXT", b.registros[i]);
            const fs::path bmp = carpeta / "codigo.bmp";
            zint.Bmp(korva::bench::CargaCodigoBarras(b.registros[i]), i, bmp.string());
            fs::remove(bmp);
            if (i < b.impresos.size())
                escribir(carpeta / ("KVI" + std::to_string(i) + ".tmp"), b.impresos[i]);
        }
        std::string cuerpo;
        for (size_t i = 0; i < b.impresos.size(); ++i) {
            const fs::path f = carpeta / ("KVI" + std::to_string(i) + ".tmp");
            cuerpo += leer(f);
            fs::remove(f);
        }
        benchmark::DoNotOptimize(cuerpo);
        escribir(carpeta / "KVONET.TXT", b.sobre);
        if (!zipDirecto(carpeta / "RETENCIONES.110", b.entrada, b.sobre)) return false;
        escribir(carpeta / "err.txt", b.bytesErrores);
        fs::copy_file(carpeta / "err.txt", carpeta / "KVOERR.TXT", sobrescribir);
        korva::bench::DibujarGrabacion(QString::fromStdString((carpeta / "hoja.pdf").string()),
                                       b.hoja);
        return true;
    }

    // The anchor puts out what the run did before the timing: the same filing entry and
    // side files, the same pages of the summary sheet, the same barcodes (a run writes the
    // time it is made in its file).
    void comprobar(const Banco& b) {
        using korva::bench::Abortar;
        if (!b.ok) Abortar("the filing run failed");
        if (b.registros.size() != size_t(kDeclaraciones))
            Abortar(std::to_string(b.registros.size()) + " barcode records for " +
                    std::to_string(kDeclaraciones) + " returns");
        if (b.impresos.size() != size_t(kDeclaraciones))
            Abortar("the filing file holds the print records of " +
                    std::to_string(b.impresos.size()) + " returns");
        if (!ejecutar(b)) Abortar("the anchor wrote no ZIP");
        if (entradaZip(carpeta / "RETENCIONES.110") != std::pair(b.entrada, b.sobre))
            Abortar("the anchor's filing file differs from the run's");
        for (const auto& [nombre, bytes] : b.laterales)
            if (leer(carpeta / nombre) != bytes)
                Abortar("the anchor's " + nombre + " differs from the run's");
        const int paginas = korva::bench::ContarPaginasPdf((carpeta / "hoja.pdf").string());
        if (paginas != b.paginasHoja || size_t(paginas) != b.hoja.size())
            Abortar("the anchor's summary sheet has " + std::to_string(paginas) +
                    " pages, the run's " + std::to_string(b.paginasHoja));
        korva::bench::ComprobarCodigos(b.registros, zint, carpeta);
    }
};

void BM_Ancla_101Declaraciones(benchmark::State& state) {
    Banco& b = banco();
    Ancla ancla(b);
    ancla.comprobar(b);
    for (auto _ : state) {
        if (!ancla.ejecutar(b)) state.SkipWithError("the anchor wrote no ZIP");
    }
    state.SetItemsProcessed(state.iterations() * kDeclaraciones);
    state.counters["bytes"] = static_cast<double>(fs::file_size(ancla.carpeta / "RETENCIONES.110"));
}

// The filing file alone: 101 loaded returns, each with the print records of its page.
struct Solo {
    Banco& b;
    korva::clsgestorObjetos objetos;
    korva::printdesk::ClsGestorErrores errores;
    CollectionPtr reunidas = Collection::make();
    std::string paginaImpresa, fichero, copia;
    Collection pdf;

    explicit Solo(Banco& p_banco) : b(p_banco) {
        objetos.booCargarGestorObjetos(*b.db, "MI_OBJETOS");
        errores.booInicializar(*b.db, "MI_FORMATO_LOG");
        for (int i = 0; i < kDeclaraciones; ++i) {
            auto o = Collection::make();
            korva::printdesk::clsDeclaracion110().booNuevo(objetos, *o);
            auto asignar = [&](const char* obj, const char* p, Variant v) {
                objetos.AsignarValor(obj, p, v, *o->Item(obj).toCollection());
            };
            asignar("DECLARANTE", "NIF", nif(i));
            asignar("DECLARANTE", "NOMBRE", "DECLARANTE NUMERO " + std::to_string(i));
            asignar("XMLIMP", "XML_MODELO", std::string("110"));
            asignar("XMLIMP", "XML_EJERCICIO", std::string("2009"));
            asignar("XMLIMP", "XML_PERIODO", std::string("1T"));
            asignar("XMLIMP", "XML_NIF", nif(i));
            reunidas->Add(Variant(o));
        }
        std::string pagina =
            "DOC: CODIGO_APLICACION='Korvimdesk' TIPO_EJEMPLAR='I'\r\n"
            "PAG: COD_PAGINA='110I' NUM_CAMPOS='60' NUM_HOJA='1' GRUPO='110I'\r\n";
        for (int k = 0; k < 60; ++k)
            pagina += "CAM: PX='" + std::to_string(900 + k * 10) + "' PY='2250' VALOR='" +
                      std::to_string(1000000 + k) + "' TIPO='TXT'\r\n";
        // The print records of the return's page (its document, the page with its group, its
        // boxes), put in place as a print run does: copied from the print file its document
        // wrote.
        paginaImpresa = (b.carpeta / "PAGINA.DOC").string();
        escribir(paginaImpresa, pagina);
        fichero = (b.carpeta / "SOLO.110").string();
        copia = (b.carpeta / "KVONET_FICHERO.TXT").string();
        pdf.Add(Variant(std::string(600, 'P')));
    }

    bool generar() {
        korva::clsGestor_XML xml;
        xml.strKVONET = copia;
        xml.lngMaxDeclaraciones = 101;
        xml.lngMaxTamaño = 2000000;
        xml.booCargarFormato(*b.db, "MI_FORMATO_XML");
        korva::printdesk::clsZR480 envio;
        envio.clsGestorObjetos = &objetos;
        envio.clsGestorErrores = &errores;
        envio.clsGestorXML = &xml;
        for (int32_t i = 1; i <= reunidas->Count(); ++i) {
            std::string impresos;
            envio.booAcumularDeclaracionInternet(*reunidas->Item(i).toCollection(), pdf, impresos);
            if (!korva::KVX_FIC::booCopiarFichero(paginaImpresa, impresos)) return false;
        }
        Collection colErrores, colXML;
        std::string destino = fichero;
        envio.intNumeroDeclaracionProceso(kDeclaraciones);
        return envio.booValidarModeloEjercicioPeriodoXML(*reunidas, colErrores, colXML) &&
               envio.booGenerarFicheroInternet(destino, *reunidas, colErrores, colXML);
    }
};

void BM_FicheroInternet_101Declaraciones(benchmark::State& state) {
    Solo solo(banco());
    auto& cajas = korva::platform::ui::installScriptedSink();
    for (auto _ : state) {
        if (!solo.generar()) state.SkipWithError("the filing file was not written");
    }
    if (!cajas.shown().empty()) state.SkipWithError("the filing file showed messages");
    state.SetItemsProcessed(state.iterations() * kDeclaraciones);
    state.counters["bytes"] = static_cast<double>(fs::file_size(solo.fichero));
}

// The same file made directly: every return's print records copied in place and read back,
// the file's bytes kept and zipped with libzip under the same entry.
struct Directo {
    Solo& solo;
    std::pair<std::string, std::string> entrada;
    fs::path carpeta, zip, copia;

    explicit Directo(Solo& p_solo)
        : solo(p_solo),
          carpeta(banco().carpeta / "directo"),
          zip(carpeta / "SOLO.110"),
          copia(carpeta / "KVONET_FICHERO.TXT") {
        using korva::bench::Abortar;
        if (!solo.generar()) Abortar("the filing file alone was not written");
        entrada = entradaZip(solo.fichero);
        if (entrada.second != leer(solo.copia))
            Abortar("the filing file's copy differs from its entry");
        fs::create_directories(carpeta);
        if (!generar() || entradaZip(zip) != entradaZip(solo.fichero))
            Abortar("the direct filing file differs from the writer's");
    }

    bool generar() {
        std::string impresos;
        for (int i = 0; i < kDeclaraciones; ++i) {
            const fs::path f = carpeta / ("KVI" + std::to_string(i) + ".tmp");
            fs::copy_file(solo.paginaImpresa, f, fs::copy_options::overwrite_existing);
            impresos += leer(f);
            fs::remove(f);
        }
        benchmark::DoNotOptimize(impresos);
        escribir(copia, entrada.second);
        return zipDirecto(zip, entrada.first, entrada.second);
    }
};

void BM_MismosBytes_y_Zip(benchmark::State& state) {
    Solo solo(banco());
    Directo directo(solo);
    for (auto _ : state) {
        if (!directo.generar()) state.SkipWithError("no ZIP");
    }
    state.SetItemsProcessed(state.iterations() * kDeclaraciones);
    state.counters["bytes"] = static_cast<double>(fs::file_size(directo.zip));
}

// Each of the two beside its anchor, in turns: the figure to read is the counter "ratio".
void BM_EnTurnos_Internet_101Declaraciones(benchmark::State& state) {
    Banco& b = banco();
    Ancla ancla(b);
    ancla.comprobar(b);
    korva::testing::TimeInTurns(
        state, [&] { return b.ejecutar(); }, [&] { return ancla.ejecutar(b); });
}
void BM_EnTurnos_FicheroInternet_101Declaraciones(benchmark::State& state) {
    Solo solo(banco());
    Directo directo(solo);
    auto& cajas = korva::platform::ui::installScriptedSink();
    korva::testing::TimeInTurns(
        state, [&] { return solo.generar(); }, [&] { return directo.generar(); });
    if (!cajas.shown().empty()) state.SkipWithError("the filing file showed messages");
}

BENCHMARK(BM_Korvimdesk_Internet_101Declaraciones)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ancla_101Declaraciones)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FicheroInternet_101Declaraciones)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MismosBytes_y_Zip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnTurnos_Internet_101Declaraciones)
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnTurnos_FicheroInternet_101Declaraciones)
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

}  // namespace
