// The print processor's printing of pages: a page with the sheets its lists need (repeats
// of the page or annex sheets), one sheet, listings, positioned values and test pages.
#include <algorithm>
#include <vector>

#include "common/KVX_COL.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "render/model/B_Impresion.h"
#include "render/model/ClsProcesadorImpresion.h"

namespace korva {
inline namespace render {

namespace text = platform::text;
namespace ui = platform::ui;
using platform::Collection;
using platform::CollectionPtr;

namespace {

// A run of rows (or elements) of the caller's data, in a collection of its own.
CollectionPtr tramo(Collection& origen, int32_t desde, int32_t cuantos) {
    auto c = Collection::make();
    for (int32_t i = desde; i < desde + cuantos && i <= origen.Count(); ++i) c->Add(origen.Item(i));
    return c;
}

// The caller's list data (ObjectVariableNotSet when none was given).
Collection& datosListas(Collection* c) {
    if (!c) platform::raise(platform::err::ObjectVariableNotSet);
    return *c;
}

// One list of the page as the sheets cut it.
struct ListaEnHojas {
    clsListaImpresionPtr lista;
    bool detalle = false;
    CollectionPtr totales;                           // SIMPLE: the list's totals
    std::vector<CollectionPtr> porciones;            // SIMPLE: the rows of each sheet
    std::vector<std::vector<CollectionPtr>> grupos;  // DETALLE: the elements of each sheet
};

// An element of a DETALLE list as a sheet shows it: its first rows and its totals, and the
// rows that go on annex sheets.
struct Elemento {
    CollectionPtr hoja;  // {"DATOS", "TOTALES"}
    CollectionPtr totales;
    std::vector<CollectionPtr> anexos;
};

CollectionPtr hojaLista(const CollectionPtr& datos, const CollectionPtr& totales) {
    auto c = Collection::make();
    c->Add(datos, "DATOS");
    c->Add(totales, "TOTALES");
    return c;
}

// Whole sheets of n rows out of a count (rounded up, as a 16-bit count).
int16_t hojasDe(int32_t filas, int32_t porHoja) {
    if (porHoja == 0) platform::raise(platform::err::DivisionByZero);
    const int64_t n = (static_cast<int64_t>(filas) + porHoja - 1) / porHoja;
    if (n > 32767 || n < -32768) platform::raise(platform::err::Overflow);
    return static_cast<int16_t>(n);
}

}  // namespace

// One call of booImprimirPagina_y_Anexos: the page's lists cut into sheets, then the sheets
// of the page, each with the annex sheets of its DETALLE elements, then the annex sheets of
// lists in annex mode. A failure is remembered and no further sheet of the page is printed.
class ImpresionPaginaAnexos {
public:
    ImpresionPaginaAnexos(ClsProcesadorImpresion& p_objProcesador,
                          const clsPaginaImpresionPtr& p_objPagina, Collection& p_colDatosMAC,
                          bool p_booImprimirSiempre, bool* p_booPaginaImpresa)
        : m_proc(p_objProcesador),
          m_pagina(p_objPagina),
          m_mac(p_colDatosMAC),
          m_booImprimirSiempre(p_booImprimirSiempre),
          m_booPaginaImpresa(p_booPaginaImpresa) {}

    bool ok() const { return m_op.ok(); }

    // Every list of the page, in order, as its sheets cut it; a page whose lists mix annex and
    // repeat mode, or a SIMPLE list without data, fails.
    void CortarListas(Collection* p_colDatosImpresionListas) {
        m_op.step([&] {
            auto colListas = m_pagina->colListasImpresion();
            if (!colListas) return;
            for (auto& l : *colListas) {
                auto lista = l.as<clsListaImpresion>();
                const bool anexo = !lista->strID_PaginaAnexo.empty();
                (anexo ? m_modoAnexo : m_modoRepeticion) = true;
                if (m_modoAnexo && m_modoRepeticion) {
                    ui::MsgBox(
                        "Los anexos de las listas de la página deben ser, TODOS IGUALES ó "
                        "TODOS DIFERENTES a la primera página.",
                        ui::vbInformation);
                    m_op.failSilently();
                    return;
                }
                ListaEnHojas lh;
                lh.lista = lista;
                if (lista->strSublista_Tipo != "DETALLE") {
                    if (!booCortarSimple(lh, anexo, p_colDatosImpresionListas)) return;
                } else {
                    CortarDetalle(lh, p_colDatosImpresionListas);
                }
                m_listas.push_back(std::move(lh));
            }
        });
    }

    // The most portions of a list in repeat mode (every list padded up to them), else the
    // groups of the DETALLE list, else one.
    size_t lngNumeroHojas() {
        if (m_modoRepeticion) {
            const size_t hojas = m_maxPorciones;
            for (auto& lh : m_listas) {
                while (lh.porciones.size() < hojas) lh.porciones.push_back(Collection::make());
                while (lh.detalle && lh.grupos.size() < hojas) lh.grupos.emplace_back();
            }
            while (m_elementosPorGrupo.size() < hojas) m_elementosPorGrupo.emplace_back();
            return hojas;
        }
        return m_hayDetalle ? m_elementosPorGrupo.size() : 1;
    }

    // Sheet n of the page, then the annex sheets of the DETALLE elements it shows.
    void ImprimirHoja(size_t n) {
        auto hoja = Collection::make();
        m_op.step([&] { ComponerHoja(n, *hoja); });
        if (!m_op.ok()) return;
        if (!m_proc.booImprimirPagina(m_pagina->strCodigo, m_mac, hoja.get(), m_booImprimirSiempre,
                                      m_booPaginaImpresa)) {
            m_op.failSilently();
            return;
        }
        if (!m_listaDetalle || n >= m_elementosPorGrupo.size()) return;
        for (auto& e : m_elementosPorGrupo[n])
            for (auto& porcion : e.anexos) ImprimirAnexoElemento(e, porcion);
    }

    // Lists in annex mode on a page without a DETALLE list: their further portions, each on a
    // sheet of the list's annex page. These sheets leave the caller's printed flag alone.
    void ImprimirAnexosListas() {
        if (!m_op.ok() || !m_modoAnexo || m_modoRepeticion || m_hayDetalle) return;
        for (auto& lh : m_listas) {
            if (!m_op.ok()) break;
            if (lh.porciones.size() < 2) continue;
            auto anexo = m_proc.objPagina(text::UCase(text::Trim(lh.lista->strID_PaginaAnexo)));
            if (!anexo) continue;
            for (size_t i = 1; i < lh.porciones.size(); ++i) {
                if (lh.porciones[i]->Count() == 0) continue;
                Collection datos;
                datos.Add(hojaLista(lh.porciones[i], Collection::make()), lh.lista->strID_Lista);
                bool impresa = false;
                if (!m_proc.booImprimirPagina(anexo->strCodigo, m_mac, &datos, true, &impresa)) {
                    m_op.failSilently();
                    break;
                }
            }
        }
    }

private:
    // A SIMPLE list: its rows cut into the first sheet's lines and then the further sheets'
    // (annex or repeat lines); false, after the boxes, when the list data lacks the list.
    bool booCortarSimple(ListaEnHojas& lh, bool p_booAnexo, Collection* p_colDatosListas) {
        clsListaImpresion& lista = *lh.lista;
        const int32_t siguientes = p_booAnexo ? lista.lngAdi_NumLineas : lista.lngLineas;
        CollectionPtr entrada, datos;
        try {
            entrada = datosListas(p_colDatosListas).Item(lista.strID_Lista).toCollection();
            datos = entrada->Item("DATOS").toCollection();
            lh.totales = entrada->Item("TOTALES").toCollection();
        } catch (const platform::RuntimeError& e) {
            ui::MsgBox(e.description(), ui::vbInformation, m_op.title());
            ui::MsgBox("No se encontró la colección de datos de la lista '" + lista.strID_Lista +
                           "' en la colección p_colDatosImpresionListas",
                       ui::vbInformation);
            m_op.failSilently();
            return false;
        }
        int32_t desde = 1;
        lh.porciones.push_back(tramo(*datos, desde, lista.lngLineas));
        desde += lista.lngLineas;
        while (desde <= datos->Count()) {
            if (siguientes <= 0) platform::raise(platform::err::InvalidProcedureCall);
            lh.porciones.push_back(tramo(*datos, desde, siguientes));
            desde += siguientes;
        }
        m_maxPorciones = std::max(m_maxPorciones, lh.porciones.size());
        return true;
    }

    // A DETALLE list: its elements in groups of one sheet each, every element keeping its
    // first lines and its further rows cut into annex portions. The last DETALLE list of the
    // page is the one whose annexes are printed.
    void CortarDetalle(ListaEnHojas& lh, Collection* p_colDatosListas) {
        clsListaImpresion& lista = *lh.lista;
        m_hayDetalle = true;
        lh.detalle = true;
        m_listaDetalle = lh.lista;
        auto elementos = datosListas(p_colDatosListas).Item(lista.strID_Lista).toCollection();
        const int32_t porGrupo = lista.lngSublista_Numero + 1;
        if (porGrupo <= 0) platform::raise(platform::err::InvalidProcedureCall);
        m_elementosPorGrupo.clear();
        for (int32_t i = 1; i <= elementos->Count(); ++i) {
            auto original = elementos->Item(i).toCollection();
            auto datos = original->Item("DATOS").toCollection();
            Elemento e;
            e.totales = original->Item("TOTALES").toCollection();
            e.hoja = hojaLista(tramo(*datos, 1, lista.lngLineas), e.totales);
            for (int32_t desde = lista.lngLineas + 1; desde <= datos->Count();
                 desde += lista.lngAdi_NumLineas) {
                if (lista.lngAdi_NumLineas <= 0)
                    platform::raise(platform::err::InvalidProcedureCall);
                e.anexos.push_back(tramo(*datos, desde, lista.lngAdi_NumLineas));
            }
            if ((i - 1) % porGrupo == 0) {
                lh.grupos.emplace_back();
                m_elementosPorGrupo.emplace_back();
            }
            lh.grupos.back().push_back(e.hoja);
            m_elementosPorGrupo.back().push_back(std::move(e));
        }
    }

    // The list data of sheet n: each list's portion with its totals, or its group of elements.
    void ComponerHoja(size_t n, Collection& p_colHoja) {
        for (auto& lh : m_listas) {
            if (lh.detalle) {
                auto grupo = Collection::make();
                for (auto& e : lh.grupos.at(n)) grupo->Add(e);
                p_colHoja.Add(grupo, lh.lista->strID_Lista);
            } else {
                p_colHoja.Add(hojaLista(lh.porciones.at(n), lh.totales), lh.lista->strID_Lista);
            }
        }
    }

    // One annex sheet of an element, with the element's totals merged into the page data for
    // the time of the sheet; a failed sheet fails the call and the next still prints.
    void ImprimirAnexoElemento(Elemento& e, const CollectionPtr& p_colPorcion) {
        Collection restaurar;
        m_proc.CombinarMaestros(*m_listaDetalle, *e.totales, m_mac, restaurar);
        Collection anexo;
        anexo.Add(hojaLista(p_colPorcion, e.totales), m_listaDetalle->strID_Lista);
        if (!m_proc.booImprimirPagina(m_listaDetalle->strID_PaginaAnexo, m_mac, &anexo, true,
                                      m_booPaginaImpresa))
            m_op.failSilently();
        m_proc.DeshacerCombinacion(m_mac, restaurar);
    }

    ClsProcesadorImpresion& m_proc;
    platform::Operation m_op{"booImprimirPagina_ConAnexos"};
    clsPaginaImpresionPtr m_pagina;
    Collection& m_mac;
    const bool m_booImprimirSiempre;
    bool* const m_booPaginaImpresa;

    std::vector<ListaEnHojas> m_listas;
    std::vector<std::vector<Elemento>> m_elementosPorGrupo;  // of the (last) DETALLE list
    clsListaImpresionPtr m_listaDetalle;
    bool m_modoAnexo = false, m_modoRepeticion = false, m_hayDetalle = false;
    size_t m_maxPorciones = 0;
};

bool ClsProcesadorImpresion::booImprimirPagina_y_Anexos(const std::string& p_strCodigoPagina,
                                                        Collection& p_colDatosMAC,
                                                        Collection* p_colDatosImpresionListas,
                                                        bool p_booImprimirSiempre,
                                                        bool* p_booPaginaImpresa) {
    auto pagina = objPagina(text::UCase(text::Trim(p_strCodigoPagina)));
    if (!pagina) return true;
    ImpresionPaginaAnexos impresion(*this, pagina, p_colDatosMAC, p_booImprimirSiempre,
                                    p_booPaginaImpresa);
    impresion.CortarListas(p_colDatosImpresionListas);
    if (!impresion.ok()) return false;
    const size_t hojas = impresion.lngNumeroHojas();
    for (size_t n = 0; n < hojas && impresion.ok(); ++n) impresion.ImprimirHoja(n);
    impresion.ImprimirAnexosListas();
    return impresion.ok();
}

bool ClsProcesadorImpresion::booImprimirPagina(const std::string& p_strCodigoPagina,
                                               Collection& p_colDatosMAC,
                                               Collection* p_colDatosImpresionListas,
                                               bool p_booImprimirSiempre,
                                               bool* p_booPaginaImpresa) {
    platform::Operation op("booImprimirPagina");
    auto pagina = objPagina(text::UCase(text::Trim(p_strCodigoPagina)));
    if (!pagina) return false;
    bool ok = false;
    op.step([&] {
        ok = pagina->ImprimirPag(*this, p_colDatosMAC, p_booImprimirSiempre,
                                 p_colDatosImpresionListas, p_booPaginaImpresa);
    });
    return op.ok() && ok;
}

void ClsProcesadorImpresion::CombinarMaestros(clsListaImpresion& p_objLista,
                                              Collection& p_colTotales, Collection& p_colDatos,
                                              Collection& p_colRestaurar) {
    platform::Operation op("CombinarMaestros");
    op.step([&] {
        for (auto& c : platform::required(p_objLista.colCampos())) {
            auto campo = c.as<clsCampoImpresion>();
            if (text::UCase(text::Trim(campo->strLST_Tipo)) != "TOTAL") continue;
            const std::string clave = "K_" + std::to_string(campo->lngContador);
            const bool estaba = KVX_COL::booExisteItem(clave, &p_colDatos);
            platform::Variant anterior = std::string();
            if (estaba) {
                anterior = p_colDatos.Item(clave);
                p_colDatos.Remove(clave);
            }
            auto entrada = Collection::make();
            entrada->Add(clave, "KEY");
            entrada->Add(anterior, "VALOR");
            entrada->Add(estaba, "RESTAURAR");
            p_colRestaurar.Add(entrada);
            op.step([&] { p_colDatos.Add(p_colTotales.Item(clave), clave); });
            if (!p_colDatos.Exists(clave)) p_colDatos.Add(anterior, clave);
        }
    });
}

void ClsProcesadorImpresion::DeshacerCombinacion(Collection& p_colDatos,
                                                 Collection& p_colRestaurar) {
    platform::Operation op("DeshacerCombinacion");
    for (auto& r : p_colRestaurar)
        op.step([&] {
            auto entrada = r.toCollection();
            const std::string clave = entrada->Item("KEY").toString();
            if (p_colDatos.Exists(clave)) p_colDatos.Remove(clave);
            if (entrada->Item("RESTAURAR").toBool()) p_colDatos.Add(entrada->Item("VALOR"), clave);
        });
}

namespace {
// The page stored under the code exactly as given; a missing one is reported under the
// operation's title and by its own box, which carries no title.
clsPaginaImpresionPtr paginaExacta(platform::Operation& op, Collection& paginas,
                                   const std::string& codigo) {
    clsPaginaImpresionPtr pagina;
    op.step([&] { pagina = paginas.Item(codigo).as<clsPaginaImpresion>(); });
    if (!pagina)
        ui::MsgBoxNoTitle("No se encuentra la página cuyo código es '" + codigo + "'",
                          ui::vbInformation);
    return pagina;
}

// The application title set for the time of a print (it names the printer job).
class TituloTemporal {
public:
    explicit TituloTemporal(const std::string& titulo) : m_anterior(ui::appTitle()) {
        platform::silently([&] { ui::setAppTitle(titulo); });
    }
    ~TituloTemporal() {
        platform::silently([&] { ui::setAppTitle(m_anterior); });
    }

private:
    std::string m_anterior;
};
}  // namespace

void ClsProcesadorImpresion::ImprimirPagina(Collection& p_Datos, const std::string& p_strPagina,
                                            const std::string& p_strTitulo,
                                            bool p_booImprimirSiempre,
                                            Collection* p_colDatosImpresionListas) {
    TituloTemporal titulo(p_strTitulo);
    MAC_ImprimirPagina(p_Datos, p_strPagina, p_booImprimirSiempre, p_colDatosImpresionListas);
}

void ClsProcesadorImpresion::MAC_ImprimirPagina(Collection& p_Datos, const std::string& p_strPagina,
                                                bool p_booImprimirSiempre,
                                                Collection* p_colDatosImpresionListas) {
    platform::Operation op("Imprimir Documento");
    auto pagina = paginaExacta(op, *m_colPaginas, p_strPagina);
    if (!pagina) return;
    op.step([&] {
        pagina->ImprimirPag(*this, p_Datos, p_booImprimirSiempre, p_colDatosImpresionListas);
    });
}

void ClsProcesadorImpresion::COL_ImprimirAnexo(Collection& p_Datos,
                                               const std::string& p_strPagina) {
    platform::Operation op("Imprimir Documento");
    auto pagina = paginaExacta(op, *m_colPaginas, p_strPagina);
    if (!pagina) return;
    // The page consumes the values it prints; the caller's collection stays as it was.
    auto valores = tramo(p_Datos, 1, p_Datos.Count());
    op.step([&] { pagina->ImprimirAnexo(*this, *valores); });
    B_Impresion::NuevaPaginaSalida(*this);
}

void ClsProcesadorImpresion::MAC_ImprimirListado(Collection& p_Datos, Collection& p_DatosLista,
                                                 const std::string& p_strPagina, int32_t p_lngMax,
                                                 const std::string& p_strTitulo,
                                                 int32_t p_lngSalto) {
    TituloTemporal titulo(p_strTitulo);
    platform::Operation op("Imprimir Documento");
    auto pagina = paginaExacta(op, *m_colPaginas, p_strPagina);
    if (!pagina) return;
    // The page consumes the rows it prints; the caller's rows stay as they were.
    auto filas = tramo(p_DatosLista, 1, p_DatosLista.Count());
    int16_t hojas = 0;
    op.step([&] { hojas = hojasDe(filas->Count(), p_lngMax); });
    if (!op.ok()) return;
    for (int16_t i = 0; i < hojas; ++i) {
        op.step([&] { pagina->ImprimirListado(*this, p_Datos, *filas, p_lngMax, p_lngSalto); });
        B_Impresion::NuevaPaginaSalida(*this);
    }
}

void ClsProcesadorImpresion::ImprimirDePrueba(const std::string& p_strPagina) {
    platform::Operation op("Impresion de prueba");
    auto pagina = paginaExacta(op, *m_colPaginas, p_strPagina);
    if (!pagina) return;
    op.step([&] { pagina->ImprimirPaginaPrueba(*this); });
    FinalizarDocumento();
}

}  // namespace render
}  // namespace korva
