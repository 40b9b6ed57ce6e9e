/*
 * Implements a block of fields that repeats for a fixed number of rows inside a record.
 * AsignarPropiedades has to run first, since it sets the row count and how many field rows
 * AgregarCampo may still take; booAgregar_LngIni_Campos then places the stored fields. The methods
 * that read, check or report a record walk the rows from 1 to m_lngFilas and hand the work on a
 * single value to ClsCampo. The vector m_campos fixes the field order, while m_colCampos holds the
 * same objects for lookup by name.
 */
#include "ledger/clsTabla.h"

#include <limits>

#include "ledger/LedgerMessages.h"
#include "ledger/RecordText.h"
#include "platform/core/convert.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"

namespace korva {
inline namespace ledger {

namespace text = platform::text;
using ledger::guarded;
using ledger::showInfo;
using platform::Collection;
using platform::Variant;

void clsTabla::strNombre(const std::string& p_strNombre) {
    m_strNombre = text::UCase(text::Trim(p_strNombre));
}

int32_t clsTabla::lngLongitudFila() const {
    // Adds in 64 bits so that the sum cannot wrap. A total above 2147483647 gives 0, the same
    // result as a group without fields.
    int64_t n = 0;
    for (const auto& f : m_campos) n += f->lngLongRealCampo();
    return n > std::numeric_limits<int32_t>::max() ? 0 : static_cast<int32_t>(n);
}

int32_t clsTabla::lngLongRealTabla() const {
    // Two 32-bit factors cannot overflow a 64-bit product. A row of 40 with 3 rows gives 120; a
    // negative row count or a product too large for the result gives 0.
    int64_t n = static_cast<int64_t>(lngLongitudFila()) * m_lngFilas;
    return n > std::numeric_limits<int32_t>::max() || n < 0 ? 0 : static_cast<int32_t>(n);
}

const ClsCampo* clsTabla::campo(const std::string& name) const {
    const Variant* v = m_colCampos.Find(name);
    // The cast relies on AgregarCampo adding nothing but ClsCampo objects to m_colCampos. The
    // pointer is borrowed: the group keeps the ownership.
    return v ? static_cast<const ClsCampo*>(v->toObject().get()) : nullptr;
}

int32_t clsTabla::lngLongitudCampo(const std::string& p_strCampo) const {
    const ClsCampo* f = campo(p_strCampo);
    if (!f) {
        showInfo(platform::errorDescription(platform::err::InvalidProcedureCall), "Longitud Campo");
        return 0;
    }
    return f->intLongCampo();
}

std::string clsTabla::strExtraerCampo(const std::string& p_strRegistro,
                                      const std::string& p_strCampo) const {
    const ClsCampo* f = campo(p_strCampo);
    if (!f) {
        showInfo(platform::errorDescription(platform::err::InvalidProcedureCall), "Extraer Campo");
        return {};
    }
    RecordText record(p_strRegistro);
    std::string last;
    // Each pass overwrites the last text, so the final row wins; without rows the result stays
    // empty.
    for (int32_t row = 1; row <= m_lngFilas; ++row) last = f->strExtraerValor(record, row);
    return last;
}

void clsTabla::AsignarPropiedades(Collection& p_Datos) {
    // Zero first, so a TIPO_DATO that is missing or not numeric leaves a group whose row loops do
    // nothing. The three columns are read under separate guards, so a failure in one does not keep
    // the others from being read.
    m_lngFilas = 0;
    guarded("Asignar Propiedades", [&] {
        std::string rows = text::Trim(p_Datos.Item("TIPO_DATO").toString());
        if (platform::isNumericText(rows)) m_lngFilas = platform::toLong(platform::Val(rows));
    });
    guarded("Asignar Propiedades", [&] { strNombre(p_Datos.Item("NOMBRE").toString()); });
    guarded("Asignar Propiedades", [&] {
        intCamposEsperados = platform::toLong(platform::Val(p_Datos.Item("LONGITUD").toString()));
    });
}

void clsTabla::AgregarCampo(Collection& p_Datos, const std::string& p_strFormato,
                            const std::string& p_strTablaBD, bool) {
    // The counter set from LONGITUD is the only limit here: with LONGITUD 3, the fourth call shows
    // the message and stores nothing.
    if (intCamposEsperados <= 0) {
        showInfo("La tabla '" + m_strNombre + "' ya tiene los campos que necesita.",
                 "Gestor Ficheros");
        return;
    }
    auto field = std::make_shared<ClsCampo>();
    if (field->booAsignarPropiedades(p_Datos, p_strFormato, p_strTablaBD)) {
        guarded("Agregar Campo", [&] {
            // Keyed insertion comes before push_back, so when Add raises, the field stays out of
            // the vector too and the two containers keep the same fields.
            m_colCampos.Add(field, field->strNombreCampo());
            m_campos.push_back(field);
        });
    }
    // Counts the layout rows consumed, not the fields stored: a row whose field was refused also
    // uses up a place.
    --intCamposEsperados;
}

bool clsTabla::booAgregar_LngIni_Campos(int32_t& p_lngInicial) {
    if (m_campos.empty()) {
        showInfo(platform::errorDescription(platform::err::SubscriptOutOfRange),
                 "Longitud Inicial Campo");
        return true;
    }
    bool ok = true;
    // Works on a copy of the position; p_lngInicial changes only after all the fields are placed,
    // so a failure leaves the caller's value as it was.
    bool ran = guarded("Longitud Inicial Campo", [&] {
        int32_t rowLength = lngLongitudFila();
        int32_t running = p_lngInicial;
        for (const auto& f : m_campos) {
            if (!f->booAgregar_LngIni_Campos(true, running, rowLength)) {
                ok = false;
                return;
            }
        }
        // The next free position is the first field's start in row 1 plus all the rows. With a
        // start of 21, a row length of 10 and 3 rows, it is 21 + 30 = 51. The sum is made in 64
        // bits so that the check below can see an overflow.
        int64_t after =
            static_cast<int64_t>(rowLength) * m_lngFilas + m_campos.front()->lngPosicionInicial(1);
        if (after > std::numeric_limits<int32_t>::max()) platform::raise(platform::err::Overflow);
        p_lngInicial = static_cast<int32_t>(after);
    });
    return ran && ok;
}

bool clsTabla::booObtenerValorCampo(const RecordText& p_Registro, Collection& p_Datos) const {
    bool ok = true;
    bool ran = guarded("Valor Campo", [&] {
        for (int32_t row = 1; row <= m_lngFilas; ++row) {
            auto values = Collection::make();
            // The &= has no short circuit: after a field fails, the remaining fields are still
            // read and the result stays false.
            for (const auto& f : m_campos) ok &= f->booLlenarColeccion(p_Registro, row, *values);
            if (values->Count() > 0) p_Datos.Add(values);
        }
    });
    return ran && ok;
}

bool clsTabla::booFTO_CamposValoresCOL(const RecordText& p_Registro, Collection& p_Datos) const {
    bool ok = true;
    bool ran = guarded("FTO CampoValoresCOL", [&] {
        for (int32_t row = 1; row <= m_lngFilas; ++row) {
            for (const auto& f : m_campos)
                ok &= f->booFTO_CamposValoresCOL(p_Registro, row, p_Datos);
        }
    });
    return ran && ok;
}

bool clsTabla::booCargar_Maestro(const RecordText& p_Registro, Collection& p_Maestro,
                                 MasterMode p_Modo) const {
    bool ok = true;
    bool ran = guarded("Carga Maestro", [&] {
        for (int32_t row = 1; row <= m_lngFilas; ++row) {
            auto values = Collection::make();
            for (const auto& f : m_campos) {
                if (!f->booCargar_Maestro(p_Registro, row, *values, p_Modo)) {
                    ok = false;
                    // Leaves the field loop only. The values gathered so far are still added as a
                    // master row, and the next rows are still processed.
                    break;
                }
            }
            if (values->Count() > 0) p_Maestro.Add(values);
        }
    });
    return ran && ok;
}

bool clsTabla::booLstbox_Maestro(Collection& p_Datos, Collection& p_colLst,
                                 std::string& p_strObjeto) const {
    bool ok = true;
    bool ran = guarded("Listbox_Maestro", [&] {
        for (int32_t row = 1; row <= m_lngFilas; ++row) {
            for (const auto& f : m_campos) {
                // The field gets no row number, so each pass repeats the same call on the same
                // collections and p_strObjeto.
                if (!f->booLstbox_Maestro(p_Datos, p_colLst, p_strObjeto)) {
                    ok = false;
                    break;
                }
            }
        }
    });
    return ran && ok;
}

std::string clsTabla::strValorFichero(Collection& p_Datos, const std::string&,
                                      bool* unwritable) const {
    std::string name = text::Trim(m_strNombre);
    const Variant* item = p_Datos.Find(name);
    platform::CollectionPtr rows;
    // An item that cannot be turned into a collection leaves rows null, and so ends in the same
    // message as a missing one.
    if (item) ledger::quietly([&] { rows = item->toCollection(); });
    if (!rows) {
        showInfo("No se encuentra la Tabla '" + name + "' en el objeto '" + name + "'.",
                 "Valor Fichero");
        return {};
    }
    if (rows->Count() > m_lngFilas) {
        showInfo("La tabla '" + name + "' tiene " + std::to_string(m_lngFilas) +
                     " filas y los datos traen " + std::to_string(rows->Count()) + ".",
                 "Valor Fichero");
        if (unwritable) *unwritable = true;
        return {};
    }
    std::string part;
    for (int32_t r = 1; r <= m_lngFilas; ++r) {
        guarded("Fichero Datos", [&] {
            // Past the supplied rows an empty collection stands in, so the fields find no values
            // and write their defaults. With 3 rows in the group and 1 in the data, rows 2 and 3
            // are made this way.
            platform::CollectionPtr row =
                r <= rows->Count() ? rows->Item(r).toCollection() : Collection::make();
            for (const auto& f : m_campos) part += f->strValorFichero_PorNombre(*row, unwritable);
        });
    }
    return part;
}

bool clsTabla::booVerificarRegistro(const RecordText& p_Registro, int32_t, Collection& p_Errores,
                                    clsInformeErrores* p_objInforme, bool) const {
    bool ok = true;
    bool ran = guarded("Verificar Registro", [&] {
        for (int32_t row = 1; row <= m_lngFilas; ++row) {
            for (const auto& f : m_campos) {
                // Numeric checks are on whatever the caller passes, since the last parameter is
                // ignored; findings from all rows gather in p_Errores.
                ok &= f->booVerificarRegistro(p_Registro, row, p_Errores, p_objInforme, true);
            }
        }
    });
    return ran && ok;
}

bool clsTabla::booSinHallazgos(const RecordText& p_Registro) const {
    // Stops at the first finding, unlike booVerificarRegistro, which goes through all the fields.
    for (int32_t row = 1; row <= m_lngFilas; ++row)
        for (const auto& f : m_campos)
            if (!f->booSinHallazgos(p_Registro, row, true)) return false;
    return true;
}

void clsTabla::ObtenerInforme(Collection& p_Datos, int16_t& p_intNumCampo) const {
    guarded("Obtener Informe", [&] {
        for (int32_t row = 1; row <= m_lngFilas; ++row) {
            for (const auto& f : m_campos) {
                // Raised before use and shared with the caller, so numbering runs on across rows
                // and groups: entering with 4, two rows of three fields take 5 to 10.
                ++p_intNumCampo;
                f->ObtenerInforme(static_cast<int16_t>(row), p_Datos, p_intNumCampo);
            }
        }
    });
}

void clsTabla::ObtenerDatosTabla(Collection& p_Datos, int16_t& p_intNumCampo,
                                 const std::string& p_strFormato) const {
    guarded("Obtener Informe", [&] {
        for (int32_t row = 1; row <= m_lngFilas; ++row) {
            for (const auto& f : m_campos) {
                ++p_intNumCampo;
                auto description = Collection::make();
                description->Add(p_strFormato);
                f->ObtenerDatosCampo(p_intNumCampo, static_cast<int16_t>(row), *description);
                p_Datos.Add(description);
            }
        }
    });
}

}  // namespace ledger
}  // namespace korva
