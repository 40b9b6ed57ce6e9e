/*
 * Keeps a record layout as an ordered, keyed collection of plain fields and groups, and builds,
 * splits, checks and describes records by handing the work to these parts in turn and joining
 * their answers. The walks use m_partes, a typed copy of the collection that syncParts rebuilds
 * together with the counter and identifier lists and the total length, so a method that changes
 * m_colCampos ends by calling it. Adding or removing a part does not renumber positions:
 * booAgregar_LngIni_Campos has to run afterwards, before fields are read by position.
 */
#include "ledger/ClsFormato.h"

#include <limits>
#include <unordered_set>

#include "ledger/LedgerMessages.h"
#include "ledger/RecordText.h"
#include "ledger/clsTabla.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"

namespace korva {
inline namespace ledger {

namespace text = platform::text;
using ledger::guarded;
using ledger::showFailure;
using ledger::showInfo;
using platform::Collection;
using platform::RuntimeError;
using platform::Variant;

namespace {
const std::string kHyphens(100, '-');
const char* const kEmptyField = "CPO_KKK";

void raiseMissing() { platform::raise(platform::err::InvalidProcedureCall); }
}  // namespace

// The word must match exactly, in capitals and without blanks; anything else, an empty word
// included, selects Vac, which fills the plain fields with their defaults.
GenerationMode generationModeOf(const std::string& word) {
    if (word == "MAC") return GenerationMode::Mac;
    if (word == "COL") return GenerationMode::Col;
    if (word == "MAO") return GenerationMode::Mao;
    return GenerationMode::Vac;
}

void ClsFormato::strNombre(const std::string& p_strNombre) {
    m_strNombre = text::UCase(text::Trim(p_strNombre));
}

// Rebuilds the typed lists in the order of m_colCampos. m_partes shares ownership of the parts,
// while m_identificadores and m_camposContador hold plain pointers that are good only as long as
// m_partes keeps the same objects, so the lists must be rebuilt together.
void ClsFormato::syncParts() {
    m_partes.clear();
    m_identificadores.clear();
    m_camposContador.clear();
    m_booContadoresDistintos = true;
    std::unordered_set<std::string> claves;
    // Summed in 64 bits so that a total past the int32_t range is still seen at the end, where it
    // becomes 0.
    int64_t length = 0;
    for (auto& item : m_colCampos) {
        auto part = std::dynamic_pointer_cast<RecordPart>(item.toObject());
        if (!part) continue;
        m_partes.push_back(part);
        if (part->isGroup()) {
            // The cast rests on isGroup alone: a part answering true has to be a clsTabla, one
            // answering false a ClsCampo. The walks below count on the same rule.
            length += static_cast<const clsTabla&>(*part).lngLongRealTabla();
        } else {
            const auto& field = static_cast<const ClsCampo&>(*part);
            length += field.lngLongRealCampo();
            if (field.booDefineTipo()) m_identificadores.push_back(&field);
            // Counter 0 means none. Keys that differ only in case count as the same, and one
            // repeat is enough to keep booCargar_Maestro off its short path.
            if (field.lngContador() != 0) {
                m_camposContador.push_back(&field);
                if (!claves.insert(text::FoldCase(field.counterKey())).second)
                    m_booContadoresDistintos = false;
            }
        }
    }
    m_lngLongitud = length > std::numeric_limits<int32_t>::max() ? 0 : static_cast<int32_t>(length);
}

// Null both for an unknown name and for the name of a group; group works the other way round. The
// pointer goes stale once the field is removed from the collection.
const ClsCampo* ClsFormato::plainField(const std::string& name) const {
    const Variant* v = m_colCampos.Find(name);
    if (!v) return nullptr;
    auto* part = dynamic_cast<const RecordPart*>(v->toObject().get());
    return part && !part->isGroup() ? static_cast<const ClsCampo*>(part) : nullptr;
}

const clsTabla* ClsFormato::group(const std::string& name) const {
    const Variant* v = m_colCampos.Find(name);
    if (!v) return nullptr;
    auto* part = dynamic_cast<const RecordPart*>(v->toObject().get());
    return part && part->isGroup() ? static_cast<const clsTabla*>(part) : nullptr;
}

// A blank group name asks for a plain field; otherwise the field is looked for inside that group
// only.
bool ClsFormato::booIdentificarCampo(const std::string& p_strCampo,
                                     const std::string& p_strTabla) const {
    if (text::Trim(p_strTabla).empty()) return plainField(p_strCampo) != nullptr;
    const clsTabla* g = group(p_strTabla);
    return g && g->campo(p_strCampo);
}

// Resolves field, group and row for both reading and assigning; a check that fails shows its own
// message and gives null. plainRow is written only when the name and row are accepted: 0 for a
// plain field, 1 up to lngFilas for a group.
const ClsCampo* ClsFormato::fieldForAccess(const std::string& field, const std::string& groupName,
                                           int32_t row, const char* emptyNameTitle,
                                           int32_t& plainRow) const {
    if (field.empty()) {
        showInfo("Nombre de Campo vacío", emptyNameTitle);
        return nullptr;
    }
    if (!booIdentificarCampo(field, groupName)) {
        showInfo("El Nombre del Campo " + field + " no existe en el Formato " + m_strNombre,
                 "Identificar Campo");
        return nullptr;
    }
    if (text::Trim(groupName).empty()) {
        plainRow = 0;
        return plainField(field);
    }
    // Not null here, since booIdentificarCampo has already found the field inside this group.
    const clsTabla* g = group(groupName);
    if (row < 1) {
        showInfo("Debe especificar el número de la fila del campo que desea recuperar.",
                 "Posición Inicial");
        return nullptr;
    }
    if (row > g->lngFilas()) {
        showInfo("La tabla '" + g->strNombre() + "' tiene " + std::to_string(g->lngFilas()) +
                     " filas; no existe la fila " + std::to_string(row) + ".",
                 "Posición Inicial");
        return nullptr;
    }
    plainRow = row;
    return g->campo(field);
}

// An empty result does not tell a refused name or row from a record that ends too early or a field
// that is itself empty.
std::string ClsFormato::strExtraerCampo(const std::string& p_strRegistro,
                                        const std::string& p_strCampo,
                                        const std::string& p_strTabla, int16_t p_intFila) const {
    std::string value;
    guarded("Extraer Campo", [&] {
        int32_t row = 0;
        const ClsCampo* f = fieldForAccess(p_strCampo, p_strTabla, p_intFila, "Extraer Campo", row);
        if (!f) return;
        RecordText record(p_strRegistro);
        // A field that the record does not reach to its end reads as empty.
        if (record.length() < f->lngPosicionFinal(row) - 1) return;
        value = f->strExtraerValor(record, row);
    });
    return value;
}

// Changes the record in place. False covers both a refused access and a value that the field
// itself did not take.
bool ClsFormato::BooAsignarValor(std::string& p_strRegistro, const std::string& p_strValor,
                                 const std::string& p_strCampo, const std::string& p_strTabla,
                                 int16_t p_intFila) const {
    bool ok = false;
    guarded("Asignar Valor", [&] {
        int32_t row = 0;
        const ClsCampo* f = fieldForAccess(p_strCampo, p_strTabla, p_intFila, "Asignar Valor", row);
        if (f) ok = f->BooAsignarValor(p_strRegistro, p_strValor, static_cast<int16_t>(row));
    });
    return ok;
}

bool ClsFormato::booTieneTabla() const {
    for (const auto& part : m_partes) {
        if (part->isGroup()) return true;
    }
    return false;
}

// Adds one entry under the format's name, holding the name and, under "TAB", either "TAB" or an
// empty text. A format without parts adds nothing and gives false with no message.
bool ClsFormato::booExiste_Si_No_Tabla(Collection& p_Datos) const {
    if (m_partes.empty()) return false;
    return guarded("Formato-Tabla", [&] {
        auto entry = Collection::make();
        entry->Add(m_strNombre, m_strNombre);
        entry->Add(booTieneTabla() ? "TAB" : "", "TAB");
        p_Datos.Add(entry, m_strNombre);
    });
}

// With a group name the plain fields are not tried. The message uses the text of a run-time error,
// but nothing is raised for a missing group or plain field and the answer is 0.
int32_t ClsFormato::lngLongitudCampo(const std::string& p_strTabla,
                                     const std::string& p_strCampo) const {
    if (!p_strTabla.empty()) {
        const clsTabla* g = group(p_strTabla);
        if (g) return g->lngLongitudCampo(p_strCampo);
    } else if (const ClsCampo* f = plainField(p_strCampo)) {
        return f->intLongCampo();
    }
    showInfo(platform::errorDescription(platform::err::InvalidProcedureCall), "Longitud Campo");
    return 0;
}

// 0 is also the answer for a field that has no counter; only the message marks an unknown name.
int32_t ClsFormato::lngContadorCampo(const std::string& p_strCampo) const {
    if (const ClsCampo* f = plainField(p_strCampo)) return f->lngContador();
    showInfo(platform::errorDescription(platform::err::InvalidProcedureCall), "Contador Campo");
    return 0;
}

int32_t ClsFormato::lngNumFilasTabla(const std::string& p_strTabla) const {
    if (p_strTabla.empty()) {
        showInfo("Nombre de Tabla vácio", "Número de Filas Tabla");
        return 0;
    }
    if (const clsTabla* g = group(p_strTabla)) return g->lngFilas();
    showInfo(platform::errorDescription(platform::err::InvalidProcedureCall), "Número filas Tabla");
    return 0;
}

void ClsFormato::headLines(Collection& lines) const {
    lines.Add(kHyphens);
    lines.Add("    Formato: " + m_strNombre);
    lines.Add(kHyphens);
}

void ClsFormato::ObtenerResumen(Collection& p_Lista) const {
    ledger::quietly([&] {
        headLines(p_Lista);
        for (const auto& part : m_partes) {
            if (part->isGroup()) continue;
            p_Lista.Add("    " + static_cast<const ClsCampo&>(*part).strResumenPropiedades());
        }
    });
}

// A group has no place in this list: it brings a message and a false result, yet the plain fields
// around it are still added.
bool ClsFormato::booGridCampos(Collection& p_Lista) const {
    bool ok = true;
    bool ran = guarded("Grid Campos", [&] {
        for (const auto& part : m_partes) {
            if (part->isGroup()) {
                showInfo("Esta intentando cargar una Tabla en un Grid Campos", "Carga de Campos");
                ok = false;
            } else {
                static_cast<const ClsCampo&>(*part).PropiedadesGrid(p_Lista);
            }
        }
    });
    return ran && ok;
}

bool ClsFormato::booLstbox_Maestro_For(Collection& p_Datos, Collection& p_colLst) const {
    bool ok = true;
    bool ran = guarded("Listbox Maestro", [&] {
        p_colLst.Clear();
        headLines(p_colLst);
        // Lives across the whole walk; declared inside the loop, it would start empty for each
        // part.
        std::string current;
        for (const auto& part : m_partes) {
            bool listed = part->isGroup() ? static_cast<const clsTabla&>(*part).booLstbox_Maestro(
                                                p_Datos, p_colLst, current)
                                          : static_cast<const ClsCampo&>(*part).booLstbox_Maestro(
                                                p_Datos, p_colLst, current);
            ok &= listed;
        }
    });
    return ran && ok;
}

// Stops at the first part that fails, leaving in p_Datos what was added before it. Groups take
// part only in Mao mode and are passed over in the others without an error.
bool ClsFormato::booCargar_Maestro(const RecordText& p_Registro, Collection& p_Datos,
                                   MasterMode p_Modo) const {
    bool ok = true;
    bool ran = guarded("Cargar Maestro", [&] {
        // A split by counter into an empty collection, whose keys are known to be new.
        if (p_Modo == MasterMode::Mac && m_booContadoresDistintos && p_Datos.Count() == 0) {
            p_Datos.Reserve(static_cast<int32_t>(m_camposContador.size()));
            for (const ClsCampo* field : m_camposContador) {
                ok = field->booCargarContador(p_Registro, p_Datos);
                if (!ok) return;
            }
            return;
        }
        // A split by counter adds at most one item per plain field: room for them all at once.
        if (p_Modo == MasterMode::Mac)
            p_Datos.Reserve(p_Datos.Count() + static_cast<int32_t>(m_partes.size()));
        for (const auto& part : m_partes) {
            if (!part->isGroup()) {
                ok = static_cast<const ClsCampo&>(*part).booCargar_Maestro(p_Registro, 0, p_Datos,
                                                                           p_Modo);
            } else if (p_Modo == MasterMode::Mao) {
                ok = static_cast<const clsTabla&>(*part).booCargar_Maestro(p_Registro, p_Datos,
                                                                           p_Modo);
            }
            if (!ok) return;
        }
    });
    return ran && ok;
}

bool ClsFormato::booCargar_Maestro(const std::string& p_strRegistro, Collection& p_Datos,
                                   const std::string& p_strMaestro) const {
    return booCargar_Maestro(RecordText(p_strRegistro), p_Datos, masterModeOf(p_strMaestro));
}

// Starts by emptying p_Datos, whereas booFTO_CamposValoresCOL adds to what is there.
bool ClsFormato::booObtenerValorCampoTabla(const RecordText& p_Registro,
                                           Collection& p_Datos) const {
    bool ok = true;
    bool ran = guarded("Llenar_Campo_Tabla ", [&] {
        p_Datos.Clear();
        for (const auto& part : m_partes) {
            // The call is made even when ok is already false, so the parts after a failing one are
            // still loaded; a short-circuiting && would skip them.
            ok &= part->isGroup() ? static_cast<const clsTabla&>(*part).booObtenerValorCampo(
                                        p_Registro, p_Datos)
                                  : static_cast<const ClsCampo&>(*part).booLlenarColeccion(
                                        p_Registro, 0, p_Datos);
        }
    });
    return ran && ok;
}

bool ClsFormato::booObtenerValorCampoTabla(const std::string& p_strRegistro,
                                           Collection& p_Datos) const {
    return booObtenerValorCampoTabla(RecordText(p_strRegistro), p_Datos);
}

bool ClsFormato::booFTO_CamposValoresCOL(const RecordText& p_Registro, Collection& p_Datos) const {
    bool ok = true;
    bool ran = guarded("FTO_Campos ValoresCOL ", [&] {
        for (const auto& part : m_partes) {
            ok &= part->isGroup() ? static_cast<const clsTabla&>(*part).booFTO_CamposValoresCOL(
                                        p_Registro, p_Datos)
                                  : static_cast<const ClsCampo&>(*part).booFTO_CamposValoresCOL(
                                        p_Registro, 0, p_Datos);
        }
    });
    return ran && ok;
}

bool ClsFormato::booFTO_CamposValoresCOL(const std::string& p_strRegistro,
                                         Collection& p_Datos) const {
    return booFTO_CamposValoresCOL(RecordText(p_strRegistro), p_Datos);
}

// Joins the file forms of the parts in order. The mode decides where a plain field's value comes
// from; a group is built from p_Datos in any mode. A value that cannot be written does not stop
// the build: the field gets its fallback and *unwritable is set, so the caller starts the flag at
// false and tests it afterwards.
std::string ClsFormato::strConstruirRegistro(Collection& p_Datos, GenerationMode p_Modo,
                                             bool* unwritable) const {
    std::string record;
    bool ran = guarded("Construir Registro", [&] {
        record.reserve(static_cast<size_t>(m_lngLongitud));
        int16_t position = 0;
        int32_t nextCounter = 0;  // where the next counter's value is looked for first
        for (const auto& part : m_partes) {
            // Counts groups too, so in Col mode a field's position is its place among all parts:
            // in field, group, field the second field asks for position 3.
            ++position;
            if (part->isGroup()) {
                record +=
                    static_cast<const clsTabla&>(*part).strValorFichero(p_Datos, {}, unwritable);
                continue;
            }
            const auto& field = static_cast<const ClsCampo&>(*part);
            switch (p_Modo) {
                case GenerationMode::Mac:
                    field.appendByCounter(record, p_Datos, nextCounter, unwritable);
                    break;
                case GenerationMode::Col:
                    field.appendByPosition(record, p_Datos, position, unwritable);
                    break;
                case GenerationMode::Vac:
                    field.appendDefault(record, unwritable);
                    break;
                case GenerationMode::Mao:
                    field.appendByObjectAndProperty(record, p_Datos, unwritable);
                    break;
            }
        }
    });
    // A failure halfway would leave a record without its later fields; an empty one cannot be
    // taken for complete.
    if (!ran) return {};
    return record;
}

std::string ClsFormato::strConstruirRegistro(Collection& p_Datos, const std::string& p_strMa,
                                             bool* unwritable) const {
    return strConstruirRegistro(p_Datos, generationModeOf(p_strMa), unwritable);
}

// Hands a running position, counted from 1, from part to part. It stops at the first part that
// cannot be placed, since the positions after it rest on it.
bool ClsFormato::booAgregar_LngIni_Campos() {
    bool ok = true;
    bool ran = guarded("Longitud Inicial Campo", [&] {
        int32_t running = 1;
        for (const auto& part : m_partes) {
            bool placed =
                part->isGroup()
                    ? static_cast<clsTabla&>(*part).booAgregar_LngIni_Campos(running)
                    : static_cast<ClsCampo&>(*part).booAgregar_LngIni_Campos(false, running, 0);
            if (!placed) {
                ok = false;
                return;
            }
        }
    });
    // Done after a failure too, so the cached lists and length match the parts as they now stand.
    syncParts();
    return ran && ok;
}

// p_intRestantes is written only after the group has been found and handed the data. The group's
// length depends on its fields, so syncParts has to follow although m_colCampos itself is
// untouched.
void ClsFormato::AgregarCampoTabla(const std::string& p_strTabla, Collection& p_Datos,
                                   const std::string& p_strNomFto,
                                   const std::string& p_strNomTablaBD, int16_t& p_intRestantes) {
    guarded("Agregar Tabla_Campo ", [&] {
        const Variant* v = m_colCampos.Find(p_strTabla);
        auto g = v ? std::dynamic_pointer_cast<clsTabla>(v->toObject()) : nullptr;
        if (!g) raiseMissing();
        g->AgregarCampo(p_Datos, p_strNomFto, p_strNomTablaBD, false);
        p_intRestantes = static_cast<int16_t>(g->intCamposEsperados);
    });
    syncParts();
}

bool ClsFormato::booBorrarCampo(const std::string& p_strNombre) {
    // An empty name stands for the field under kEmptyField, once AgregarCampoVacio has been
    // called.
    std::string name = p_strNombre.empty() && m_intCamposVacios > 0 ? kEmptyField : p_strNombre;
    if (!m_colCampos.Exists(name)) {
        showInfo("No existe ' " + name + "' en la Colección de Formato", "Error del Campo");
        return false;
    }
    m_colCampos.Remove(name);
    // Until this runs, m_partes and the pointer lists still hold the removed field.
    syncParts();
    return true;
}

// Inserts a field without properties before the given one. Its key is fixed, so a second one
// clashes with the first while that is still in the collection.
void ClsFormato::AgregarCampoVacio(const std::string& p_strCampoPosterior) {
    ++m_intCamposVacios;
    try {
        m_colCampos.AddBefore(std::make_shared<ClsCampo>(), kEmptyField, p_strCampoPosterior);
    } catch (const RuntimeError&) {
        showInfo("No puede insertar dos Campos vacíos a la vez", "Agregar Vacío");
    }
    syncParts();
}

// The field is filled before it goes near the collection, so one that is refused changes nothing.
// It is keyed by its own name and goes last, or before p_strCampoPosterior when that is given.
bool ClsFormato::booAgregarCampo(Collection& p_Datos, const std::string& p_strFormato,
                                 const std::string& p_strTabla,
                                 const std::string& p_strCampoPosterior) {
    auto field = std::make_shared<ClsCampo>();
    if (!field->booAsignarPropiedades(p_Datos, p_strFormato, p_strTabla)) return false;
    bool added = guarded("Agregar Campo", [&] {
        if (p_strCampoPosterior.empty()) {
            m_colCampos.Add(field, field->strNombreCampo());
        } else {
            m_colCampos.AddBefore(field, field->strNombreCampo(), p_strCampoPosterior);
        }
    });
    syncParts();
    return added;
}

// A null or nameless group is passed over in silence. The format shares the group with the caller,
// so a field added to it directly leaves m_lngLongitud behind until the next syncParts.
void ClsFormato::AgregarTabla(const std::shared_ptr<clsTabla>& p_Tabla) {
    if (!p_Tabla || p_Tabla->strNombre().empty()) return;
    guarded("Agregar Tabla", [&] { m_colCampos.Add(p_Tabla, p_Tabla->strNombre()); });
    syncParts();
}

void ClsFormato::ObtenerInforme(Collection& p_Datos) const {
    guarded("Obtener Informe", [&] {
        headLines(p_Datos);
        int16_t number = 0;
        for (const auto& part : m_partes) {
            if (part->isGroup()) {
                static_cast<const clsTabla&>(*part).ObtenerInforme(p_Datos, number);
            } else {
                ++number;
                static_cast<const ClsCampo&>(*part).ObtenerInforme(0, p_Datos, number);
            }
        }
        p_Datos.Add(std::string());
        p_Datos.Add("    Formato: " + m_strNombre + "  tiene longitud de Registro " +
                    std::to_string(m_lngLongitud));
    });
}

void ClsFormato::ObtenerDatosFormato(Collection& p_Datos) const {
    guarded("Obtener Informe", [&] {
        // Fields are numbered from 1 without gaps, through the rows of the groups.
        int16_t number = 0;
        // For a plain field, a group of 2 fields in 3 rows and another plain field, the numbers
        // are 1, then 2 to 7, then 8.
        for (const auto& part : m_partes) {
            if (part->isGroup()) {
                static_cast<const clsTabla&>(*part).ObtenerDatosTabla(p_Datos, number, m_strNombre);
                continue;
            }
            auto row = Collection::make();
            row->Add(m_strNombre);
            static_cast<const ClsCampo&>(*part).ObtenerDatosCampo(++number, 0, *row);
            p_Datos.Add(row);
        }
    });
}

// Does not stop at the first part with a finding, so one call gathers in p_Errores what the whole
// record has to report.
bool ClsFormato::booVerificarRegistro(const RecordText& p_Registro, Collection& p_Errores,
                                      clsInformeErrores* p_objInforme, bool p_booValidarNum) const {
    bool ok = true;
    bool ran = guarded("Verificar Registro", [&] {
        // A record is checked field by field as far as it goes: a field it does not reach reads
        // as empty, characters beyond the last field are not looked at.
        for (const auto& part : m_partes) {
            ok &= part->isGroup() ? static_cast<const clsTabla&>(*part).booVerificarRegistro(
                                        p_Registro, 0, p_Errores, p_objInforme, p_booValidarNum)
                                  : static_cast<const ClsCampo&>(*part).booVerificarRegistro(
                                        p_Registro, 0, p_Errores, p_objInforme, p_booValidarNum);
        }
    });
    return ran && ok;
}

// Answers only whether there is anything to report, stopping at the first part with a finding. It
// runs outside guarded, so a run-time failure goes on to the caller.
bool ClsFormato::booSinHallazgos(const RecordText& p_Registro, bool p_booValidarNum) const {
    for (const auto& part : m_partes) {
        const bool limpio = part->isGroup()
                                ? static_cast<const clsTabla&>(*part).booSinHallazgos(p_Registro)
                                : static_cast<const ClsCampo&>(*part).booSinHallazgos(
                                      p_Registro, 0, p_booValidarNum);
        if (!limpio) return false;
    }
    return true;
}

bool ClsFormato::booVerificarRegistro(const std::string& p_strRegistro, Collection& p_Errores,
                                      clsInformeErrores* p_objInforme, bool p_booValidarNum) const {
    return booVerificarRegistro(RecordText(p_strRegistro), p_Errores, p_objInforme,
                                p_booValidarNum);
}

// The first identifying field that does not recognise the record settles the matter. A format
// without such fields accepts any record.
bool ClsFormato::booIdentificarRegistro(const RecordText& p_Registro) const {
    bool accepted = false;
    guarded("Identificar Registro", [&] {
        for (const ClsCampo* f : m_identificadores) {
            if (!f->identifies(p_Registro)) return;
        }
        // Set last, so a failure halfway leaves the record rejected.
        accepted = true;
    });
    return accepted;
}

// The RecordText is built for this one call; to try one record against several formats, build it
// once and use the overload above.
bool ClsFormato::booIdentificarRegistro(const std::string& p_strRegistro) const {
    return booIdentificarRegistro(RecordText(p_strRegistro));
}

}  // namespace ledger
}  // namespace korva
