/*
 * Holds the texts of the list control and its dialogs in both languages and looks them up by
 * number. Each table row carries the Spanish number and both texts, so a Basque number is first
 * brought back to its Spanish one. The signature line for failure messages is put together here as
 * well.
 */
#include "desk/list/ctrlLista_textos.h"

namespace korva {
inline namespace desk {

namespace {

struct TextoLista {
    int32_t id;
    const char* cas;
    const char* eus;
};

const TextoLista kTextos[] = {
    {101, "Núm. Registros:", "Erregistro kop.:"},
    {102, "Buscar P&rimero", "Bilatu &Lehenengoa"},
    {103, "Buscar &Siguiente", "Bilatu &Hurrengoa"},
    {104, "&Cerrar", "&Itxi"},
    {105, "Buscar", "Bilatu"},
    {106, "Buscar en", "-n bilatu"},
    {107, "Coincidir", "Bat egin"},
    {108, "&Aceptar", "&Onartu"},
    {109, "&Cancelar", "&Utzi"},
    {110, "Ordenar por ...", "Ordenatu honela ..."},
    {111, "Campos Disponibles", "Baliagarri dauden eremuak"},
    {112, "Campos por los que se ordenará la lista",
     "Zerrendan hurrenkeran jartzeko erabiliko diren eremuak"},
    {113, "Nombre", "Izena"},
    {114, "Ascendente", "Behetik gora"},
    {115, "Descendente", "Goitik behera"},
    {116, "Hacer coincidir todo el campo", "Eremu guztia berdina izan behar da"},
    {117, "Comienzo del campo", "Eremuaren hasiera"},
    {118, "Cualquier parte del campo", "Eremuaren edozein zatia"},
    {119, "Va a imprimir los datos. ¿Está Vd. seguro?",
     "Datuak inprimatuko dituzu. Ziur al zaude?"},
    {120, "Fecha", "Data"},
    {121, "Hora", "Ordua"},
    {122, "Modelo", "Eredua"},
};

}  // namespace

std::string strTextoLista(int32_t p_intId) {
    // 218 becomes 118 and answers with the Basque column. 200 is not above the limit, stays as it
    // is and matches no row, and 223 becomes 123, which is not in the table either; both give an
    // empty text.
    const bool eus = p_intId > 200;
    const int32_t id = eus ? p_intId - 100 : p_intId;
    for (const auto& t : kTextos)
        if (t.id == id) return eus ? t.eus : t.cas;
    return {};
}

std::string strFirma(const std::string& p_strModulo, const std::string& p_strRutina) {
    return "\r\nen " + p_strModulo + "." + p_strRutina + ".\r\n";
}

}  // namespace desk
}  // namespace korva
