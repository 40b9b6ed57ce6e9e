// A dynaset over a query that is not one table's rows, read a block of records at a time in the
// query's order instead of copied whole. The order is the query's ORDER BY followed by every
// column of the result, as the columns compare and then as they are stored, so that records
// equal in the sort fields still have one order. The next block after the one held is read
// from the last record's sort values ("the records after this one"), the block before it
// likewise, so that reading the records one after the other costs each record once; a block
// far from the one held is found by counting through the first sort term only, from the
// nearer end. Only the block held and the record count stay in memory, and no statement stays
// open between two calls. Records that another connection adds after the records read join
// the end when the reading reaches them, and the count grows to hold them; records added
// among those already read stay out until the query runs again.
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/db/errors.h"
#include "platform/db/internal/cursor.h"
#include "platform/db/internal/sqlscan.h"
#include "platform/db/sql.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"

namespace korva::platform::db {

namespace {

// The records read at once.
constexpr int32_t kBloque = 128;
// The records read at once by their place, when no block held leads to it: about a list's
// page, from a couple of records before the place. The reads that go on from a smaller block
// read twice as many as it holds.
constexpr int32_t kBloqueInicial = 20;
constexpr int32_t kAntesDelLugar = 2;
constexpr int32_t kMaxRacha = 5;

// A value as the engine stores it, kept to be bound again.
struct Crudo {
    int tipo = SQLITE_NULL;
    int64_t entero = 0;
    double real = 0;
    std::string bytes;

    static Crudo de(sqlite3_stmt* st, int c) {
        Crudo v;
        v.tipo = sqlite3_column_type(st, c);
        switch (v.tipo) {
            case SQLITE_INTEGER:
                v.entero = sqlite3_column_int64(st, c);
                break;
            case SQLITE_FLOAT:
                v.real = sqlite3_column_double(st, c);
                break;
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const void* p = v.tipo == SQLITE_TEXT
                                    ? static_cast<const void*>(sqlite3_column_text(st, c))
                                    : sqlite3_column_blob(st, c);
                const int n = sqlite3_column_bytes(st, c);
                if (p) v.bytes.assign(static_cast<const char*>(p), static_cast<size_t>(n));
                break;
            }
            default:
                break;
        }
        return v;
    }
    bool nulo() const { return tipo == SQLITE_NULL; }
    bool operator==(const Crudo& o) const {
        return tipo == o.tipo && entero == o.entero && real == o.real && bytes == o.bytes;
    }
    void enlazar(sqlite3_stmt* st, int i) const {
        switch (tipo) {
            case SQLITE_INTEGER:
                sqlite3_bind_int64(st, i, entero);
                break;
            case SQLITE_FLOAT:
                sqlite3_bind_double(st, i, real);
                break;
            case SQLITE_TEXT:
                sqlite3_bind_text(st, i, bytes.data(), static_cast<int>(bytes.size()),
                                  SQLITE_TRANSIENT);
                break;
            case SQLITE_BLOB:
                sqlite3_bind_blob(st, i, bytes.data(), static_cast<int>(bytes.size()),
                                  SQLITE_TRANSIENT);
                break;
            default:
                sqlite3_bind_null(st, i);
                break;
        }
    }
};

// One term of the order: an expression over the result's columns and its direction.
struct Termino {
    std::string expr;
    bool desc = false;
};

// A query split into its text without ORDER BY and the terms of its ORDER BY; `ok` false when
// the text has a LIMIT, an OFFSET or an order term that this reading cannot follow.
struct ConsultaOrdenada {
    bool ok = false;
    std::string base;
    std::vector<Termino> orden;
};

ConsultaOrdenada separarOrden(const std::string& sql) {
    ConsultaOrdenada r;
    auto toks = sqlscan::tokenize(sql);
    while (!toks.empty() && toks.back().kind == sqlscan::Tok::Semicolon) toks.pop_back();
    if (toks.empty()) return r;
    auto palabra = [&](size_t i) {
        return text::UCase(std::string(sql.substr(toks[i].begin, toks[i].end - toks[i].begin)));
    };
    size_t orden = toks.size();
    int depth = 0;
    for (size_t i = 0; i < toks.size(); ++i) {
        const auto k = toks[i].kind;
        if (k == sqlscan::Tok::LParen) ++depth;
        if (k == sqlscan::Tok::RParen) --depth;
        if (k == sqlscan::Tok::Semicolon) return r;
        if (depth != 0 || k != sqlscan::Tok::Word) continue;
        const std::string w = palabra(i);
        if (w == "LIMIT" || w == "OFFSET") return r;
        if (w == "ORDER" && i + 1 < toks.size() && palabra(i + 1) == "BY") orden = i;
    }
    const size_t fin = toks.back().end;
    if (orden == toks.size()) {
        r.base = sql.substr(0, fin);
        r.ok = true;
        return r;
    }
    r.base = sql.substr(0, toks[orden].begin);
    // The terms, split at the commas outside brackets.
    size_t inicio = orden + 2;
    depth = 0;
    for (size_t i = inicio; i <= toks.size(); ++i) {
        if (i < toks.size()) {
            const auto k = toks[i].kind;
            if (k == sqlscan::Tok::LParen) ++depth;
            if (k == sqlscan::Tok::RParen) --depth;
            if (depth != 0 || k != sqlscan::Tok::Comma) continue;
        }
        if (i == inicio) return r;
        size_t ultimo = i - 1;
        Termino t;
        if (toks[ultimo].kind == sqlscan::Tok::Word) {
            const std::string w = palabra(ultimo);
            if (w == "FIRST" || w == "LAST") return r;  // NULLS FIRST / LAST
            if (w == "ASC" || w == "DESC") {
                t.desc = w == "DESC";
                if (ultimo == inicio) return r;
                --ultimo;
            }
        }
        // A bare number names a column by its place; the conditions below could not.
        if (ultimo == inicio && toks[inicio].kind == sqlscan::Tok::Number) return r;
        t.expr = sql.substr(toks[inicio].begin, toks[ultimo].end - toks[inicio].begin);
        r.orden.push_back(std::move(t));
        inicio = i + 1;
    }
    r.ok = true;
    return r;
}

class PagedCursor : public Cursor {
public:
    PagedCursor(std::shared_ptr<Connection> conn, QueryText query, ConsultaOrdenada partes)
        : Cursor(std::move(conn), std::move(query)), m_base(std::move(partes.base)) {
        auto probe = this->conn().prepare(m_base, true);
        const int cols = sqlite3_column_count(probe.get());
        auto columnas = describeColumns(probe.get(), cols);
        std::unordered_set<std::string> nombres;
        for (const auto& c : columnas)
            if (c.name.empty() || !nombres.insert(text::FoldCase(c.name)).second) return;
        m_terminos = std::move(partes.orden);
        m_claves = static_cast<int32_t>(m_terminos.size());
        // Records equal in the query's order follow their columns: first as the columns
        // compare (so an index on them may serve), then as they are stored, so that records
        // that still tie are the same in every byte.
        for (const auto& c : columnas) m_terminos.push_back({sqlName(c.name), false});
        for (const auto& c : columnas)
            m_terminos.push_back({sqlName(c.name) + " COLLATE BINARY", false});
        std::string lista = "*";
        for (int32_t i = 0; i < m_claves; ++i)
            lista += ", (" + m_terminos[static_cast<size_t>(i)].expr + ")";
        m_select = "SELECT " + lista + " FROM (" + m_base + ")";
        m_orden = strOrden(false);
        m_ordenInverso = strOrden(true);
        setColumns(std::move(columnas));
        // The statement must be one the engine accepts, with the order as written.
        this->conn().prepare(m_select + " ORDER BY " + m_orden + " LIMIT 1", true);
        contar();
        ok = true;
    }

    bool ok = false;

    bool bof() const override { return m_pos < 0 || m_total == 0; }
    bool eof() const override { return m_pos >= m_total || m_total == 0; }
    int32_t count() const override { return m_total; }
    int32_t position() const override { return m_pos >= 0 && m_pos < m_total ? m_pos : -1; }
    void setPosition(int32_t position) override {
        if (position < 0 || position >= m_total) raiseDb(jet::InvalidArgument);
        m_pos = position;
    }
    void moveFirst() override {
        if (m_total == 0) raiseDb(jet::NoCurrentRecord);
        m_pos = 0;
    }
    void moveLast() override {
        if (m_total == 0) raiseDb(jet::NoCurrentRecord);
        m_pos = m_total - 1;
    }
    void moveNext() override {
        if (eof()) raiseDb(jet::NoCurrentRecord);
        ++m_pos;
    }
    void movePrevious() override {
        if (bof()) raiseDb(jet::NoCurrentRecord);
        --m_pos;
    }
    void move(int32_t n) override {
        if (position() < 0) raiseDb(jet::NoCurrentRecord);
        const int64_t destino = static_cast<int64_t>(m_pos) + n;
        m_pos = static_cast<int32_t>(std::clamp<int64_t>(destino, -1, m_total));
    }
    Variant value(int32_t index) override {
        index = checkedIndex(index);
        return fila(m_pos).valores[static_cast<size_t>(index)];
    }
    void find(const std::string& criteria, FindFrom from) override;
    void requery() override {
        contar();
        m_pos = m_total > 0 ? 0 : -1;
    }
    void releaseStatements() override {}

private:
    struct Fila {
        std::vector<Variant> valores;
        std::vector<Crudo> claves;  // the values of the order's terms
    };

    // The records the query holds now.
    int32_t cuenta() {
        auto st = conn().prepare("SELECT COUNT(*) FROM (" + m_base + ")", true);
        return st.step() ? static_cast<int32_t>(sqlite3_column_int64(st.get(), 0)) : 0;
    }

    void contar() {
        m_total = cuenta();
        m_bloque.clear();
        m_primera = 0;
        m_racha = 0;
    }

    // The order list, or its reverse.
    std::string strOrden(bool inverso) const {
        std::string s;
        for (const auto& t : m_terminos) {
            if (!s.empty()) s += ", ";
            s += "(" + t.expr + ")" + ((t.desc != inverso) ? " DESC" : "");
        }
        return s;
    }

    // A condition on the records standing after (or, with `antes`, before) the record with the
    // sort values `k` in the order, and also on the record itself with `incluida`. Its values
    // go to `valores` in the order of their marks.
    std::string strCondicion(const std::vector<Crudo>& k, bool antes, bool incluida,
                             std::vector<const Crudo*>& valores) const {
        std::string o, prefijo;
        std::vector<const Crudo*> valoresPrefijo;
        for (size_t i = 0; i < m_terminos.size(); ++i) {
            const auto& t = m_terminos[i];
            const std::string e = "(" + t.expr + ")";
            // Toward greater values: after in an ascending term, before in a descending one.
            // Null values come before all others in an ascending term.
            const bool mayores = antes == t.desc;
            std::string paso;
            std::vector<const Crudo*> valoresPaso;
            if (k[i].nulo()) {
                paso = mayores ? e + " IS NOT NULL" : "";
            } else if (mayores) {
                paso = e + " > ?";
                valoresPaso.push_back(&k[i]);
            } else {
                paso = "(" + e + " < ? OR " + e + " IS NULL)";
                valoresPaso.push_back(&k[i]);
            }
            if (!paso.empty()) {
                if (!o.empty()) o += " OR ";
                o += "(" + prefijo + (prefijo.empty() ? "" : " AND ") + paso + ")";
                valores.insert(valores.end(), valoresPrefijo.begin(), valoresPrefijo.end());
                valores.insert(valores.end(), valoresPaso.begin(), valoresPaso.end());
            }
            if (!prefijo.empty()) prefijo += " AND ";
            if (k[i].nulo()) {
                prefijo += e + " IS NULL";
            } else {
                prefijo += e + " = ?";
                valoresPrefijo.push_back(&k[i]);
            }
        }
        if (incluida) {
            if (!o.empty()) o += " OR ";
            o += "(" + prefijo + ")";
            valores.insert(valores.end(), valoresPrefijo.begin(), valoresPrefijo.end());
        }
        return o.empty() ? "0" : "(" + o + ")";
    }

    // The parts of the records after (or before) `k` that the first term splits them into, in
    // the reading's order: a range of its values that an index can serve, then its nulls.
    std::vector<std::pair<std::string, const Crudo*>> tramos(const std::vector<Crudo>& k,
                                                             bool antes) const {
        const std::string e = "(" + m_terminos[0].expr + ")";
        const bool mayores = antes == m_terminos[0].desc;
        if (mayores) {
            if (k[0].nulo()) return {{"", nullptr}};
            return {{e + " >= ?", &k[0]}};
        }
        if (k[0].nulo()) return {{e + " IS NULL", nullptr}};
        return {{e + " <= ?", &k[0]}, {e + " IS NULL", nullptr}};
    }

    // Runs a statement with its values and adds up to `limite` records to `filas`; a statement
    // that ends with "LIMIT ? OFFSET ?" leaves out the first `omitir`.
    void leer(const std::string& sql, const std::vector<const Crudo*>& valores, int32_t limite,
              std::vector<Fila>& filas, int32_t omitir = -1) {
        auto st = conn().prepare(sql, true);
        int i = 1;
        for (const Crudo* v : valores) v->enlazar(st.get(), i++);
        sqlite3_bind_int64(st.get(), i, limite);
        if (omitir >= 0) sqlite3_bind_int64(st.get(), i + 1, omitir);
        const int cols = static_cast<int>(m_columns.size());
        while (st.step()) {
            Fila f;
            f.valores.reserve(m_columns.size());
            for (int c = 0; c < cols; ++c)
                f.valores.push_back(
                    columnValue(st.get(), c, m_columns[static_cast<size_t>(c)].kind));
            f.claves.reserve(m_terminos.size());
            for (int32_t c = 0; c < m_claves; ++c)
                f.claves.push_back(Crudo::de(st.get(), cols + c));
            for (int c = 0; c < cols; ++c) f.claves.push_back(Crudo::de(st.get(), c));
            for (int c = 0; c < cols; ++c)
                f.claves.push_back(f.claves[static_cast<size_t>(m_claves + c)]);
            filas.push_back(std::move(f));
        }
    }

    // Up to `n` records after (or before, nearest first) the record with the sort values `k`,
    // leaving out the first `omitir` of those equal to it in every sort value.
    std::vector<Fila> leerDesde(const std::vector<Crudo>& k, bool antes, int32_t omitir,
                                int32_t n) {
        std::vector<Fila> filas;
        const std::string& orden = antes ? m_ordenInverso : m_orden;
        for (const auto& [tramo, valor] : tramos(k, antes)) {
            if (static_cast<int32_t>(filas.size()) >= n + omitir) break;
            std::vector<const Crudo*> valores;
            if (valor) valores.push_back(valor);
            const std::string condicion = strCondicion(k, antes, true, valores);
            const std::string sql = m_select + " WHERE " + (tramo.empty() ? "" : tramo + " AND ") +
                                    condicion + " ORDER BY " + orden + " LIMIT ?";
            leer(sql, valores, n + omitir - static_cast<int32_t>(filas.size()), filas);
        }
        int32_t quitar = 0;
        while (quitar < omitir && quitar < static_cast<int32_t>(filas.size()) &&
               filas[static_cast<size_t>(quitar)].claves == k)
            ++quitar;
        filas.erase(filas.begin(), filas.begin() + quitar);
        if (static_cast<int32_t>(filas.size()) > n) filas.resize(static_cast<size_t>(n));
        return filas;
    }

    // How many records of `filas`, counted from its end (or its start), are equal to the
    // record there in every sort value.
    static int32_t iguales(const std::vector<Fila>& filas, bool alFinal) {
        const auto& ref = alFinal ? filas.back().claves : filas.front().claves;
        int32_t n = 0;
        for (size_t i = 0; i < filas.size(); ++i) {
            const auto& f = alFinal ? filas[filas.size() - 1 - i] : filas[i];
            if (!(f.claves == ref)) break;
            ++n;
        }
        return n;
    }

    // How many records equal in every value to the last of `filas` (or to its first) stand
    // before that record, from its own place back (or after it, onwards): those of `filas` and,
    // when all of them are equal, `fuera` more outside them; -1 when that is not known.
    static int32_t igualesHasta(const std::vector<Fila>& filas, bool alFinal, int32_t fuera) {
        const int32_t n = iguales(filas, alFinal);
        if (n < static_cast<int32_t>(filas.size())) return n;
        return fuera < 0 ? -1 : n + fuera;
    }

    // After `filas` were read onwards from place `primera`, one more asked for than the
    // `cuantas` needed, on behalf of place p: what the reading tells of the records after
    // them, and how many records after the last one are equal to it (m_igualesDespues).
    // Records beyond the count were added since it was made, after the records read before:
    // the reading goes on to the last record and the count grows to hold them, so that every
    // record keeps a place of its own. When the records end before the count does, the places
    // after the last one stay empty and read as deleted, so that the query runs again and its
    // records take their places anew; but when the query holds more records now than those,
    // records were added before the ones read, and running it again would bring records
    // already read back into the empty places: the count then ends with the last record
    // instead. `antes` is how many records before `filas` are equal to its first.
    void seguirAlFinal(int32_t primera, std::vector<Fila>& filas, int32_t cuantas, int32_t p,
                       int32_t antes) {
        bool siguen = static_cast<int32_t>(filas.size()) > cuantas;
        m_igualesDespues = 0;
        if (siguen && primera + cuantas < m_total) {
            if (filas.back().claves == filas[filas.size() - 2].claves) m_igualesDespues = -1;
            filas.pop_back();
            return;
        }
        while (siguen) {
            const int32_t omitir = igualesHasta(filas, true, antes);
            if (omitir < 0) {
                // The last records are all equal to records before them that are not held:
                // the end is read from its place.
                std::vector<Fila> resto;
                leer(m_select + " ORDER BY " + m_orden + " LIMIT -1 OFFSET ?", {}, -1, resto,
                     primera + static_cast<int32_t>(filas.size()));
                filas.insert(filas.end(), std::make_move_iterator(resto.begin()),
                             std::make_move_iterator(resto.end()));
                break;
            }
            auto mas = leerDesde(filas.back().claves, false, omitir, kBloque);
            siguen = static_cast<int32_t>(mas.size()) >= kBloque;
            filas.insert(filas.end(), std::make_move_iterator(mas.begin()),
                         std::make_move_iterator(mas.end()));
        }
        const int32_t fin = primera + static_cast<int32_t>(filas.size());
        if (fin > m_total || (fin < m_total && fin > p && cuenta() > fin)) m_total = fin;
    }

    // The record at position p, reading the block that holds it when it is not held.
    const Fila& fila(int32_t p) {
        conn();
        if (p < 0 || p >= m_total) raiseDb(jet::NoCurrentRecord);
        const int32_t fin = m_primera + static_cast<int32_t>(m_bloque.size());
        if (m_bloque.empty() || p < m_primera || p >= fin) cargar(p);
        const int32_t i = p - m_primera;
        // The query has fewer records now than when they were counted.
        if (i < 0 || i >= static_cast<int32_t>(m_bloque.size())) raiseDb(jet::RecordDeleted);
        return m_bloque[static_cast<size_t>(i)];
    }

    // Reads the block that holds place p. A reading onwards asks for one record more than it
    // keeps, so that it knows whether the records end with it (seguirAlFinal). A block read
    // from the one held leaves out the records equal to the one it starts from that were read
    // already; when all the records held are equal and those equal to them outside the block
    // are not known, the block is read by its place instead.
    void cargar(int32_t p) {
        const int32_t fin = m_primera + static_cast<int32_t>(m_bloque.size());
        // A reading that goes on block after block in one direction (a search, a listing)
        // reads larger blocks, up to kMaxRacha doublings; from a small block, twice its size.
        const int32_t n =
            std::min(kBloque << std::min(m_racha, kMaxRacha),
                     std::max(2 * static_cast<int32_t>(m_bloque.size()), 2 * kBloqueInicial));
        if (!m_bloque.empty() && p >= fin && p < fin + kBloque) {
            // Onwards from the last record held.
            const int32_t omitir = igualesHasta(m_bloque, true, m_igualesAntes);
            if (omitir >= 0) {
                const int32_t cuantas = p - fin + n;
                auto filas = leerDesde(m_bloque.back().claves, false, omitir, cuantas + 1);
                const int32_t antes =
                    !filas.empty() && filas.front().claves == m_bloque.back().claves ? omitir : 0;
                seguirAlFinal(fin, filas, cuantas, p, antes);
                m_igualesAntes = antes;
                m_primera = fin;
                m_bloque = std::move(filas);
                m_racha = m_adelante ? m_racha + 1 : 0;
                m_adelante = true;
                return;
            }
        }
        // Back from the first record held, one record more asked for than those kept. A
        // reading that reaches the first place finds more records than places before the block
        // when records were added there since they were counted: the block is then read from
        // the first record, so that the first records keep the first places.
        bool desdeElPrimero = false;
        if (!m_bloque.empty() && p < m_primera && p >= m_primera - kBloque) {
            const int32_t omitir = igualesHasta(m_bloque, false, m_igualesDespues);
            const int32_t cuantas = std::min(n, m_primera);
            if (omitir >= 0) {
                auto filas = leerDesde(m_bloque.front().claves, true, omitir, cuantas + 1);
                if (static_cast<int32_t>(filas.size()) <= m_primera) {
                    m_igualesAntes = 0;
                    if (static_cast<int32_t>(filas.size()) > cuantas) {
                        if (filas.back().claves == filas[filas.size() - 2].claves)
                            m_igualesAntes = -1;
                        filas.pop_back();
                    }
                    m_igualesDespues =
                        !filas.empty() && filas.front().claves == m_bloque.front().claves ? omitir
                                                                                          : 0;
                    std::reverse(filas.begin(), filas.end());
                    m_primera -= static_cast<int32_t>(filas.size());
                    m_bloque = std::move(filas);
                    m_racha = m_adelante ? 0 : m_racha + 1;
                    m_adelante = false;
                    return;
                }
                desdeElPrimero = true;
            }
        }
        m_racha = 0;
        // By its place, from the nearer end: about a page, reaching a little before p (from the
        // first record when p is on the first page). A list reads such blocks on every load,
        // for its first page and for the record it keeps selected, and on a jump to a page:
        // more rows would cost each of them more than reading them later costs paging. A block
        // more than a page from the end it is counted from is found through the first sort term
        // alone (leerPorLugar), which costs less than reading every record before it.
        const int32_t tam = kBloqueInicial;
        int32_t primera = p < kBloqueInicial ? 0 : p - kAntesDelLugar;
        if (primera + tam > m_total && !desdeElPrimero) primera = std::max(0, m_total - tam);
        const int32_t cuantas = std::min(tam, m_total - primera);
        const int32_t desdeFin = m_total - (primera + cuantas);
        const bool atras = !desdeElPrimero && desdeFin < primera;
        std::vector<Fila> filas;
        if (atras) {
            if (desdeFin > kBloqueInicial) {
                filas = leerPorLugar(desdeFin, cuantas, true);
            } else {
                leer(m_select + " ORDER BY " + m_ordenInverso + " LIMIT ? OFFSET ?", {}, cuantas,
                     filas, desdeFin);
            }
            std::reverse(filas.begin(), filas.end());
            m_igualesDespues = desdeFin == 0 ? 0 : -1;
        } else {
            if (primera > kBloqueInicial) {
                filas = leerPorLugar(primera, cuantas + 1, false);
            } else {
                leer(m_select + " ORDER BY " + m_orden + " LIMIT ? OFFSET ?", {}, cuantas + 1,
                     filas, primera);
            }
        }
        m_igualesAntes = primera == 0 ? 0 : -1;
        if (!atras) seguirAlFinal(primera, filas, cuantas, p, m_igualesAntes);
        m_primera = primera;
        m_bloque = std::move(filas);
    }

    // The n records from place q on (with `atras`, from place q counted from the end, back),
    // in the reading's order. Only the first sort term is read by place, which an index on it
    // serves without the records themselves; the block is then read from that term's value.
    // The record at place q is the first with its value when the record before it has
    // another value (as a name in a list of names mostly has), which the same reading tells;
    // otherwise the records before the value are counted, to know how many of those with it
    // come before place q.
    std::vector<Fila> leerPorLugar(int32_t q, int32_t n, bool atras) {
        const Termino& t = m_terminos[0];
        const std::string e = "(" + t.expr + ")";
        // The values at places q - 1 and q, compared as the term compares them.
        const bool descendente = t.desc != atras;
        std::vector<Crudo> k(1);
        bool primeraConEse = false;
        {
            auto st = conn().prepare(
                "SELECT COUNT(*), COUNT(kv_valor), COUNT(DISTINCT kv_valor), MIN(kv_valor), "
                "MAX(kv_valor) FROM (SELECT " +
                    e + " AS kv_valor FROM (" + m_base + ") ORDER BY " + e +
                    (descendente ? " DESC" : "") + " LIMIT ? OFFSET ?)",
                true);
            sqlite3_bind_int64(st.get(), 1, q == 0 ? 1 : 2);
            sqlite3_bind_int64(st.get(), 2, q == 0 ? 0 : q - 1);
            if (!st.step()) return {};
            const int64_t filas = sqlite3_column_int64(st.get(), 0);
            const int64_t valores = sqlite3_column_int64(st.get(), 1);
            const int64_t distintos = sqlite3_column_int64(st.get(), 2);
            if (filas != (q == 0 ? 1 : 2)) return {};
            if (q == 0) {
                primeraConEse = true;
                k[0] = Crudo::de(st.get(), 3);
            } else if (valores == 2) {
                // The later of two values is the smaller one in a descending reading.
                primeraConEse = distintos == 2;
                k[0] = Crudo::de(st.get(), descendente ? 3 : 4);
            } else if (valores == 1) {
                // Nulls come first in an ascending reading: the value at q is the other one.
                primeraConEse = true;
                if (!descendente) k[0] = Crudo::de(st.get(), 4);
            }
        }
        // The records that come before that value in the reading's order.
        int64_t previas = q;
        if (!primeraConEse) {
            previas = 0;
            for (const auto& [tramo, valor] : tramos(k, !atras)) {
                auto st =
                    conn().prepare("SELECT COUNT(*) FROM (" + m_base + ") WHERE " +
                                       (tramo.empty() ? "1" : tramo) + " AND " +
                                       (k[0].nulo() ? e + " IS NOT NULL"
                                                    : "(" + e + " IS NULL OR NOT (" + e + " = ?))"),
                                   true);
                int i = 1;
                if (valor) valor->enlazar(st.get(), i++);
                if (!k[0].nulo()) k[0].enlazar(st.get(), i);
                if (st.step()) previas += sqlite3_column_int64(st.get(), 0);
            }
        }
        const int32_t omitir = std::max<int32_t>(0, q - static_cast<int32_t>(previas));
        std::vector<Fila> filas;
        for (const auto& [tramo, valor] : tramos(k, atras)) {
            if (static_cast<int32_t>(filas.size()) >= omitir + n) break;
            std::vector<const Crudo*> valores;
            if (valor) valores.push_back(valor);
            leer(m_select + " WHERE " + (tramo.empty() ? "1" : tramo) + " ORDER BY " +
                     (atras ? m_ordenInverso : m_orden) + " LIMIT ?",
                 valores, omitir + n - static_cast<int32_t>(filas.size()), filas);
        }
        filas.erase(filas.begin(),
                    filas.begin() + std::min<int32_t>(omitir, static_cast<int32_t>(filas.size())));
        if (static_cast<int32_t>(filas.size()) > n) filas.resize(static_cast<size_t>(n));
        return filas;
    }

    // A condition on the records equal to the one with the sort values k in every one.
    std::string strIguales(const std::vector<Crudo>& k, std::vector<const Crudo*>& valores) const {
        std::string s;
        for (size_t i = 0; i < m_terminos.size(); ++i) {
            if (!s.empty()) s += " AND ";
            const std::string e = "(" + m_terminos[i].expr + ")";
            if (k[i].nulo()) {
                s += e + " IS NULL";
            } else {
                s += e + " = ?";
                valores.push_back(&k[i]);
            }
        }
        return "(" + s + ")";
    }

    // How many records stand before the record with the sort values k (with `incluida`, also
    // those equal to it).
    int32_t lugar(const std::vector<Crudo>& k, bool incluida) {
        int64_t n = 0;
        for (const auto& [tramo, valor] : tramos(k, true)) {
            std::vector<const Crudo*> valores;
            if (valor) valores.push_back(valor);
            const std::string condicion = strCondicion(k, true, incluida, valores);
            auto st = conn().prepare("SELECT COUNT(*) FROM (" + m_base + ") WHERE " +
                                         (tramo.empty() ? "" : tramo + " AND ") + condicion,
                                     true);
            int i = 1;
            for (const Crudo* v : valores) v->enlazar(st.get(), i++);
            if (st.step()) n += sqlite3_column_int64(st.get(), 0);
        }
        return static_cast<int32_t>(n);
    }

    std::string m_base, m_select;
    // The order list and its reverse.
    std::string m_orden, m_ordenInverso;
    std::vector<Termino> m_terminos;
    int32_t m_claves = 0;  // the query's own order terms; the columns follow them, twice
    int32_t m_total = 0;
    int32_t m_pos = -1;
    int32_t m_primera = 0;
    std::vector<Fila> m_bloque;
    // The records just before the block (and just after it) equal to its first record (to its
    // last) in every value; -1 when not known.
    int32_t m_igualesAntes = 0;
    int32_t m_igualesDespues = 0;
    // Blocks read one after the other in the same direction, and which.
    int32_t m_racha = 0;
    bool m_adelante = true;
};

void PagedCursor::find(const std::string& criteria, FindFrom from) {
    conn();
    const bool atras = from == FindFrom::Last || from == FindFrom::Previous;
    const bool desdeActual = from == FindFrom::Next || from == FindFrom::Previous;
    std::vector<const Crudo*> valores;
    std::string sql = m_select + " WHERE (" + criteria + ")";
    std::vector<Crudo> actual;
    if (desdeActual) {
        if (m_pos >= m_total || (from == FindFrom::Previous && m_pos < 0)) {
            m_noMatch = true;
            return;
        }
        if (m_pos >= 0) {
            actual = fila(m_pos).claves;
            // A record equal to the current one in every value stands next to it, and meets
            // the condition when the current one does.
            const int32_t vecino = atras ? m_pos - 1 : m_pos + 1;
            if (vecino >= 0 && vecino < m_total && fila(vecino).claves == actual) {
                std::vector<const Crudo*> iguales;
                auto st = conn().prepare("SELECT COUNT(*) FROM (" + m_select + ") WHERE (" +
                                             criteria + ") AND " + strIguales(actual, iguales),
                                         false);
                int i = 1;
                for (const Crudo* v : iguales) v->enlazar(st.get(), i++);
                if (st.step() && sqlite3_column_int64(st.get(), 0) > 0) {
                    m_noMatch = false;
                    m_pos = vecino;
                    return;
                }
            }
            sql += " AND " + strCondicion(actual, atras, false, valores);
        }
    }
    sql += " ORDER BY " + (atras ? m_ordenInverso : m_orden) + " LIMIT ?";
    std::vector<Fila> encontrada;
    leer(sql, valores, 1, encontrada);
    if (encontrada.empty()) {
        m_noMatch = true;
        return;
    }
    // The first of the records equal to it, or the last when searching backwards; the others
    // stand after it (or before it).
    const int32_t p =
        atras ? lugar(encontrada[0].claves, true) - 1 : lugar(encontrada[0].claves, false);
    int32_t otras = 0;
    {
        std::vector<const Crudo*> iguales;
        auto st = conn().prepare("SELECT COUNT(*) FROM (" + m_base + ") WHERE " +
                                     strIguales(encontrada[0].claves, iguales),
                                 true);
        int i = 1;
        for (const Crudo* v : iguales) v->enlazar(st.get(), i++);
        if (st.step()) otras = std::max<int32_t>(0, sqlite3_column_int(st.get(), 0) - 1);
    }
    m_noMatch = false;
    m_pos = std::min(p, m_total - 1);
    m_primera = m_pos;
    m_bloque.clear();
    m_bloque.push_back(std::move(encontrada[0]));
    m_igualesAntes = atras ? otras : 0;
    m_igualesDespues = atras ? 0 : otras;
}

}  // namespace

std::unique_ptr<Cursor> openPagedCursor(std::shared_ptr<Connection> conn, QueryText query) {
    if (!query.positional.empty() || !query.named.empty()) return nullptr;
    auto partes = separarOrden(query.sql);
    if (!partes.ok || sqlscan::statementKind(partes.base) != sqlscan::Kind::Select) return nullptr;
    try {
        auto cursor =
            std::make_unique<PagedCursor>(std::move(conn), std::move(query), std::move(partes));
        if (cursor->ok) return cursor;
    } catch (const RuntimeError&) {
    }
    return nullptr;
}

}  // namespace korva::platform::db
