// A backup copy of a 50 MB data database made and restored (compressed, verified,
// checked, expanded and its rows moved into the current database), against the same work done
// with libzip and plain SQLite, in the same run; both sides are checked to give the same
// bytes, pages and rows before either is timed.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "bridge/clsCompresorPkware.h"
#include "platform/core/variant.h"
#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "platform/db/transaction.h"
#include "platform/fs/folders.h"
#include "platform/text/text.h"
#include "platform/zip/zip.h"
#include "vault/ClsConversionBD.h"
#include "vault/clsGestorCopiaSeguridad.h"

namespace {

namespace fs = std::filesystem;
namespace db = korva::platform::db;

// Both benchmarks share one data folder, built on first use by datos(), and each pass restores
// into it, so a pass starts from the database the previous restore left. The manager runs through
// GestorSinDialogos, which answers its file dialogs, while the functions in anclaje do the
// matching work directly. Before the first timing, comprobarUnaVez runs both sides on separate
// folders and ends the process if their results differ. The removal of earlier copies between
// passes is kept out of the timing.
const char* const kBD = "QM480W08.MDB";
const char* const kClave = "KORVA-110-111/2009";

// The staged program folder: beside the benchmarks' folder of the build.
fs::path carpetaPrograma() {
    // The environment variable wins. Otherwise the path comes from the running program on Linux:
    // /x/build/bench/prog leads to /x/build/stage.
    if (const char* s = std::getenv("KORVA_STAGE_DIR")) return s;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "stage";
}

// The data folder with a data database of about 50 MB of declarants.
struct Datos {
    // The copy lies beside the data folder and not in it, so the destructor removes it separately.
    std::string carpeta, bd, copia;
    Datos() {
        carpeta = korva::platform::fs::tempFolder() + "/copias_bench";
        fs::create_directories(carpeta);
        bd = carpeta + "/" + kBD;
        copia = korva::platform::fs::tempFolder() + "/copias_bench.KVO";
        // Overwriting makes every run start from the staged database, whatever an interrupted run
        // left behind.
        fs::copy_file(carpetaPrograma() / kBD, bd, fs::copy_options::overwrite_existing);
        auto base = db::OpenDatabase(bd, false, false);
        // The optional lets one transaction object be replaced by the next: emplace destroys the
        // committed one before it opens another on the same connection.
        std::optional<db::Transaction> lote(std::in_place, *base);
        using korva::platform::Variant;
        // The size is tested against 50 * 1048576 bytes, but the loop can end only when i is a
        // multiple of 1000, just after a batch was committed, so no batch is left half filled.
        for (int32_t i = 0; fs::file_size(bd) < (50u << 20) || i % 1000 != 0; ++i) {
            char nif[16];
            // Eight digits and a letter, so row 42 gets "00000042Z". Up to a hundred million rows
            // the value is unique, and it fits the buffer with its final zero.
            std::snprintf(nif, sizeof nif, "%08dZ", i % 100000000);
            const std::string n = std::to_string(i);
            // The remainders keep the values varied but of steady width: row 1234 has postcode
            // "48" followed by 100 + 334, which gives "48434".
            base->Execute(
                "INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, CALLE, PORTAL, CP, MUNICIPIO, "
                "PROVINCIA, PRO_COD, TELEFONO) VALUES (?, ?, 'CL', ?, ?, ?, ?, 'BIZKAIA', 48, ?)",
                {Variant(std::string(nif)), Variant("DECLARANTE DE PRUEBA NUMERO " + n + " S.L."),
                 Variant("CALLE DE LA PRUEBA " + std::to_string(i % 97)),
                 Variant(std::to_string(i % 300)), Variant("48" + std::to_string(100 + i % 900)),
                 Variant("MUNICIPIO " + std::to_string(i % 112)),
                 Variant("944" + std::to_string(100000 + i % 900000))});
            // Uses the same NIF as the PERSONAS row just inserted, so the two tables match row for
            // row. For row 1234 the activity code becomes "011234" and the account 1000001234.
            base->Execute(
                "INSERT INTO DECLARANTES (NIF, GRAN_EMPRESA, ACT_CLA, ACT_EPI, ACT_PRAL, ENTIDAD, "
                "SUCURSAL, DC, CUENTA) VALUES (?, 'N', 'A', '0' || ?, ?, '2095', '0001', '00', ?)",
                {Variant(std::string(nif)), Variant(std::to_string(10000 + i % 9000)),
                 Variant("ACTIVIDAD PRINCIPAL " + std::to_string(i % 50)),
                 Variant(std::to_string(1000000000 + i))});
            if (i % 1000 == 999) {
                lote->commit();
                lote.emplace(*base);
            }
        }
        // Closes the transaction that the last emplace opened, which holds no rows, before the
        // database itself is closed.
        lote->commit();
        base->Close();
    }
    ~Datos() {
        std::error_code ec;
        fs::remove_all(carpeta, ec);
        fs::remove(copia, ec);
    }
};

// Built on the first call and destroyed at normal program exit, which also happens through
// std::exit, so the folder is cleaned up even when the comparison stops the bench.
Datos& datos() {
    static Datos d;
    return d;
}

// The backup manager on the data folder, copying its data database alone, with the bench's
// copy file for its file dialogs.
class GestorSinDialogos : public korva::clsGestorCopiaSeguridad {
public:
    // Without a converter the manager keeps the one its base class created. Listing the database
    // serves both ways: it is what gets saved, and the name a restore accepts.
    explicit GestorSinDialogos(std::shared_ptr<korva::ClsConversionBD> p_objConversor = {}) {
        strClave = kClave;
        strCarpetaTrabajo = datos().carpeta;
        if (p_objConversor) objConversorBD = std::move(p_objConversor);
        booAgregarFichero("", kBD);
    }

protected:
    // Only the dialog is replaced. booSalvar still asks about overwriting when this file exists,
    // so the timed loop removes it before each pass.
    bool booElegirFicheroSalvar(std::string& p_strFichero) override {
        p_strFichero = datos().copia;
        return true;
    }
    bool booElegirFicheroRestaurar(std::string& p_strFichero) override {
        p_strFichero = datos().copia;
        return true;
    }
};

// The three tables added with true are those of kTablasDatos below, and the two groups together
// are kTablasTodas. The lists must change together or the two sides stop moving the same rows.
std::shared_ptr<korva::ClsConversionBD> conversor() {
    auto c = std::make_shared<korva::ClsConversionBD>();
    for (const char* t :
         {"T_VERSION", "T_DESTINOS", "MARCAS_IMPORTACION", "EJERCICIO", "LISTA_PERIODOS"})
        c->booAgregarTabla(t, false);
    for (const char* t : {"PERSONAS", "DECLARANTES", "DECLARACION110"}) c->booAgregarTabla(t, true);
    return c;
}

// The same work with libzip and plain SQLite: the database packed into an archive beside the
// target, read back and compared with its source byte for byte, renamed to the target; then
// the archive expanded into "_TmpCs", its size and its content checked (the summary query is
// there), the current database kept in "_bak", and the data tables' rows moved into a work
// copy of the current database in one transaction, which then takes its place.
namespace anclaje {

const char* const kTablasDatos[] = {"PERSONAS", "DECLARANTES", "DECLARACION110"};
// restaurar compares the number of names here with the tables found in the database, so a table
// added to the staged database must be added here too.
const char* const kTablasTodas[] = {"T_VERSION",   "T_DESTINOS",     "MARCAS_IMPORTACION",
                                    "EJERCICIO",   "LISTA_PERIODOS", "PERSONAS",
                                    "DECLARANTES", "DECLARACION110"};

// Doubles the quotes inside the text, so d'or becomes 'd''or' and a path with a quote still forms
// one SQL literal.
std::string entrecomillado(const std::string& texto) {
    std::string r = "'";
    for (char c : texto) r += c == '\'' ? std::string("''") : std::string(1, c);
    return r + "'";
}

// The text is copied into a string before the statement that owns it goes away. A query without
// rows gives an empty string.
std::string primerTexto(db::BareConnection& c, const std::string& sql) {
    auto st = c.prepare(sql);
    return st.step() ? std::string(st.columnText(0)) : std::string();
}

// Files of different length differ in gcount at the latest in the final block, so no size test is
// needed first. The end test at the bottom makes a read error count as a difference.
bool mismosBytes(const std::string& a, const std::string& b) {
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    if (!fa || !fb) return false;
    std::vector<char> ba(1 << 20), bb(1 << 20);
    while (fa && fb) {
        fa.read(ba.data(), static_cast<std::streamsize>(ba.size()));
        fb.read(bb.data(), static_cast<std::streamsize>(bb.size()));
        if (fa.gcount() != fb.gcount() ||
            std::memcmp(ba.data(), bb.data(), static_cast<size_t>(fa.gcount())) != 0)
            return false;
    }
    return fa.eof() && fb.eof();
}

// The archive of the database file, verified before it takes the target's name. Its entry is
// deflated at the fastest level, the nearest to the copy's own coding (a dictionary of 4 KB).
bool salvar(const std::string& bd, const std::string& archivo, const std::string& prueba) {
    const std::string provisional = archivo + ".tmp";
    {
        int error = 0;
        zip_t* za = zip_open(provisional.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!za) return false;
        zip_source_t* fuente = zip_source_file(za, bd.c_str(), 0, -1);
        const zip_int64_t entrada = fuente ? zip_file_add(za, kBD, fuente, ZIP_FL_ENC_UTF_8) : -1;
        if (entrada < 0) {
            // libzip takes over the source only when zip_file_add succeeds; until then it must be
            // freed here.
            if (fuente) zip_source_free(fuente);
            zip_discard(za);
            return false;
        }
        // The compression and the writing happen in zip_close. When that fails the archive is
        // still open, so it has to be discarded.
        if (zip_set_file_compression(za, static_cast<zip_uint64_t>(entrada), ZIP_CM_DEFLATE, 1) !=
                0 ||
            zip_close(za) != 0) {
            zip_discard(za);
            return false;
        }
    }
    std::error_code ec;
    fs::remove_all(prueba, ec);
    if (!korva::platform::zip::extractAll(provisional, prueba)) return false;
    // Like booSalvar, this side renames the archive only after expanding it and comparing it with
    // its source, so both timings include verification.
    if (!mismosBytes((fs::path(prueba) / kBD).string(), bd)) return false;
    fs::remove_all(prueba, ec);
    fs::rename(provisional, archivo);
    return true;
}

bool restaurar(const std::string& carpeta, const std::string& archivo) {
    const fs::path temporal = fs::path(carpeta) / "_TmpCs", copias = fs::path(carpeta) / "_bak";
    std::error_code ec;
    fs::create_directories(temporal);
    for (const auto& e : fs::directory_iterator(temporal)) fs::remove_all(e.path(), ec);
    std::vector<std::string> nombres;
    // The archive must hold the database and nothing else; one extra or differently named entry
    // ends the restore.
    if (!korva::platform::zip::extractAll(archivo, temporal.string(), {}, &nombres) ||
        nombres != std::vector<std::string>{kBD})
        return false;
    const std::string restaurada = (temporal / kBD).string(), actual = carpeta + "/" + kBD;
    {
        db::BareConnection c(restaurada, db::BareConnection::ReadOnly);
        // SQLite then refuses functions used in the file's views and triggers unless they are
        // marked innocuous.
        c.exec("PRAGMA trusted_schema = OFF");
        if (primerTexto(c,
                        "SELECT count(*) FROM sqlite_schema WHERE type = 'view' AND name = "
                        "'RESUMEN_DECLARANTES' COLLATE NOCASE") != "1")
            return false;
    }
    fs::create_directories(copias);
    // Kept before any change is made. The name is the one comprobar looks for in the manager's
    // "_bak" as well, so that the two kept copies can be compared.
    fs::copy_file(actual, copias / "QM480W081.BAK", fs::copy_options::overwrite_existing);
    const std::string trabajo = actual + ".trabajo";
    fs::copy_file(actual, trabajo, fs::copy_options::overwrite_existing);
    {
        db::BareConnection c(trabajo, db::BareConnection::ReadWrite);
        // SQLite ignores a change of foreign_keys inside a transaction, so this has to come before
        // BEGIN.
        c.exec("PRAGMA foreign_keys = ON; PRAGMA trusted_schema = OFF");
        c.exec("ATTACH DATABASE " + entrecomillado(restaurada) + " AS origen");
        if (primerTexto(c, "SELECT MAX(NUMERO) FROM origen.T_VERSION").empty() ||
            primerTexto(c, "SELECT MAX(NUMERO) FROM main.T_VERSION").empty())
            return false;
        int64_t tablas = 0;
        // The escape makes the underscore literal; unescaped, it would match any character.
        for (auto st = c.prepare("SELECT name FROM main.sqlite_schema WHERE type = 'table' AND "
                                 "name NOT LIKE 'sqlite!_%' ESCAPE '!' AND name NOT LIKE 'MSYS%'");
             st.step();)
            ++tablas;
        if (tablas != static_cast<int64_t>(std::size(kTablasTodas))) return false;
        // BEGIN IMMEDIATE takes the write lock at once. Deferral lasts only until the transaction
        // ends, so it is set after BEGIN; it lets the tables be emptied and filled in list order,
        // with foreign keys checked at the commit.
        c.exec("BEGIN IMMEDIATE; PRAGMA defer_foreign_keys = ON");
        for (const char* t : kTablasDatos) c.exec(std::string("DELETE FROM main.") + t);
        for (const char* t : kTablasDatos) {
            std::string columnas;
            // Column 1 of table_info is the column's name. Naming the columns on both sides of the
            // INSERT matches them by name, so the two databases may hold them in a different
            // order.
            for (auto st = c.prepare(std::string("PRAGMA origen.table_info(") + t + ")");
                 st.step();)
                columnas +=
                    (columnas.empty() ? "\"" : ", \"") + std::string(st.columnText(1)) + "\"";
            c.exec(std::string("INSERT INTO main.") + t + " (" + columnas + ") SELECT " + columnas +
                   " FROM origen." + t);
        }
        c.exec("COMMIT");
    }
    // The connection is closed by the end of its block before the work copy replaces the current
    // database.
    fs::rename(trabajo, actual);
    fs::remove_all(temporal, ec);
    return true;
}

}  // namespace anclaje

// Before anything is timed: both sides, run once on copies of the same data folder, must give
// copies that expand to the database's very bytes, under its name, and leave current databases
// with the same rows in every table, in the same number of pages, and kept copies alike. The
// bench stops with the difference otherwise.
namespace comprobacion {

[[noreturn]] void fallar(const std::string& motivo) {
    std::fprintf(stderr, "The two sides do not do the same work: %s\n", motivo.c_str());
    std::exit(1);
}

// The bytes of the copy's only file, expanded into `destino`.
void expandirCopia(const std::string& copia, const std::string& destino) {
    // Skips the header by its own length field, where stoll stops at the padding: "185       "
    // gives 185. Everything after it is taken as one block, which holds only for a copy with a
    // single file.
    std::ifstream in(copia, std::ios::binary);
    std::string longitud(korva::clsGestorCopiaSeguridad::kAnchoLongitud, '\0');
    in.read(longitud.data(), static_cast<std::streamsize>(longitud.size()));
    in.seekg(std::stoll(longitud));
    const std::string comprimido = destino + ".pkw";
    {
        std::ofstream out(comprimido, std::ios::binary | std::ios::trunc);
        out << in.rdbuf();
    }
    if (!korva::clsCompresorPkware().bPKWExtract(comprimido, destino))
        fallar("the backup copy does not expand");
    fs::remove(comprimido);
}

// Every table's rows, in row order, and the page count, the same in both files.
void mismasFilas(const std::string& a, const std::string& b) {
    db::BareConnection ca(a, db::BareConnection::ReadOnly), cb(b, db::BareConnection::ReadOnly);
    if (anclaje::primerTexto(ca, "PRAGMA page_count") !=
        anclaje::primerTexto(cb, "PRAGMA page_count"))
        fallar("the restored databases differ in their number of pages");
    for (const char* t : anclaje::kTablasTodas) {
        // Without an order SQLite may return rows in any sequence; rowid gives both files the same
        // one.
        const std::string sql = std::string("SELECT * FROM ") + t + " ORDER BY rowid";
        auto sa = ca.prepare(sql), sb = cb.prepare(sql);
        int64_t filas = 0;
        // Both statements advance together. If one ends before the other the row counts differ,
        // and when both end the table is equal.
        for (bool ha = sa.step(), hb = sb.step();; ha = sa.step(), hb = sb.step(), ++filas) {
            if (ha != hb) fallar(std::string("the restored ") + t + " differ in their rows");
            if (!ha) break;
            for (int c = 0; c < sa.columnCount(); ++c)
                if (std::strcmp(sa.columnText(c), sb.columnText(c)) != 0)
                    fallar(std::string("row ") + std::to_string(filas + 1) + " of " + t +
                           " differs");
        }
    }
}

int64_t filas(const std::string& bd, const char* tabla) {
    db::BareConnection c(bd, db::BareConnection::ReadOnly);
    return std::stoll(anclaje::primerTexto(c, std::string("SELECT count(*) FROM ") + tabla));
}

void comprobar() {
    Datos& d = datos();
    // The second side works on its own folder, because each restore replaces the database it runs
    // on.
    const std::string otra = d.carpeta + "_anclaje", zip = d.copia + ".zip";
    std::error_code ec;
    fs::remove_all(otra, ec);
    fs::create_directories(otra);
    fs::copy_file(d.bd, otra + "/" + kBD);
    std::vector<int64_t> antes;
    for (const char* t : anclaje::kTablasDatos) antes.push_back(filas(d.bd, t));
    // With no rows the later comparisons would pass without proving anything.
    if (antes[0] == 0) fallar("the data database holds no declarant");

    GestorSinDialogos salvar;
    std::string fichero;
    bool cancelado = false;
    if (!salvar.booSalvar(fichero, cancelado) || cancelado) fallar("the backup copy failed");
    const auto& cabeceras = salvar.colCabeceras();
    // These entries were read back from the copy during its verification, so the name still
    // carries its padding and needs the Trim.
    if (cabeceras.Count() != 1 ||
        korva::platform::text::Trim(cabeceras.Item(1).toCollection()->Item("NOMBRE").toString()) !=
            kBD)
        fallar("the backup copy does not hold the database alone, under its name");
    expandirCopia(d.copia, d.carpeta + "/_expandida");
    if (!anclaje::mismosBytes(d.carpeta + "/_expandida", d.bd))
        fallar("the backup copy does not expand to the database's bytes");
    fs::remove(d.carpeta + "/_expandida");

    fs::remove(zip, ec);
    if (!anclaje::salvar(otra + "/" + kBD, zip, otra + "/_prueba")) fallar("the archive failed");
    if (korva::platform::zip::entries(zip) != std::vector<std::string>{kBD})
        fallar("the archive does not hold the database alone, under its name");
    if (!korva::platform::zip::extractAll(zip, otra + "/_expandida") ||
        !anclaje::mismosBytes(otra + "/_expandida/" + kBD, d.bd))
        fallar("the archive does not expand to the database's bytes");
    fs::remove_all(otra + "/_expandida");

    GestorSinDialogos restaurar(conversor());
    if (!restaurar.booRestaurar(cancelado, true) || cancelado) fallar("the restore failed");
    if (!anclaje::restaurar(otra, zip)) fallar("the restore from the archive failed");

    mismasFilas(d.bd, otra + "/" + kBD);
    // Equal databases are not enough, since both sides could have lost the same rows; the counts
    // taken beforehand rule that out.
    for (size_t i = 0; i < std::size(anclaje::kTablasDatos); ++i)
        if (filas(d.bd, anclaje::kTablasDatos[i]) != antes[i])
            fallar(std::string("the restore did not bring back every row of ") +
                   anclaje::kTablasDatos[i]);
    if (!anclaje::mismosBytes(d.carpeta + "/_bak/QM480W081.BAK", otra + "/_bak/QM480W081.BAK"))
        fallar("the kept copies of the current database differ");
    fs::remove_all(otra, ec);
    fs::remove(zip, ec);
    fs::remove_all(d.carpeta + "/_bak", ec);
}

}  // namespace comprobacion

void comprobarUnaVez() {
    // The static is initialised once, so the costly comparison runs a single time however often
    // the benchmarks call this.
    static const bool hecho = (comprobacion::comprobar(), true);
    static_cast<void>(hecho);
}

void BM_CopiaSeguridad_SalvarYRestaurar(benchmark::State& state) {
    comprobarUnaVez();
    Datos& d = datos();
    auto c = conversor();
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ec;
        // Removed outside the timing: an existing copy would bring up the overwrite question, and
        // kept copies would otherwise pile up in "_bak" from pass to pass.
        fs::remove(d.copia, ec);
        fs::remove_all(d.carpeta + "/_bak", ec);
        state.ResumeTiming();
        GestorSinDialogos salvar;
        std::string fichero;
        bool cancelado = false;
        if (!salvar.booSalvar(fichero, cancelado)) state.SkipWithError("the copy failed");
        GestorSinDialogos restaurar(c);
        if (!restaurar.booRestaurar(cancelado, true)) state.SkipWithError("the restore failed");
    }
    // Throughput counts the size of the database once per pass, although a pass both saves and
    // restores it. The other benchmark uses the same measure, so the figures compare directly.
    state.SetBytesProcessed(state.iterations() * int64_t(fs::file_size(d.bd)));
    state.counters["copia_bytes"] = static_cast<double>(fs::file_size(d.copia));
}

void BM_LibzipSQLite_SalvarYRestaurar(benchmark::State& state) {
    comprobarUnaVez();
    Datos& d = datos();
    const std::string zip = d.copia + ".zip", prueba = d.carpeta + "/_prueba";
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ec;
        fs::remove(zip, ec);
        fs::remove_all(d.carpeta + "/_bak", ec);
        state.ResumeTiming();
        if (!anclaje::salvar(d.bd, zip, prueba)) state.SkipWithError("the archive failed");
        if (!anclaje::restaurar(d.carpeta, zip)) state.SkipWithError("the restore failed");
    }
    state.SetBytesProcessed(state.iterations() * int64_t(fs::file_size(d.bd)));
    state.counters["copia_bytes"] = static_cast<double>(fs::file_size(zip));
    std::error_code ec;
    // The archive is not known to the destructor of Datos, so it is removed here.
    fs::remove(zip, ec);
}

// The count is fixed at three because each pass handles the whole database; otherwise the library
// would choose the number of passes itself.
BENCHMARK(BM_CopiaSeguridad_SalvarYRestaurar)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LibzipSQLite_SalvarYRestaurar)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
