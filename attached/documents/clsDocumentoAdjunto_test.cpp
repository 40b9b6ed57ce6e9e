/*
 * Runs the three kinds of attached document through their common base interface, covering
 * numbering, storing, reloading, checks, pre-assigned persons and print values. A table of sample
 * connections drives the tests that cover every kind; the others build a data set by hand for one
 * rule. Saves pass through a helper that wraps the values in a new document object and calls
 * booMEM_BAS, and reloads go through booBAS_MEM on an empty data set. The document number must be
 * set before a save or reload, and a document's first connection has to be inserted before the
 * others can update its row. The fixture's recording message box shows which errors reached the
 * user.
 */
#include "attached/documents/clsDocumentoAdjunto.h"

#include <memory>

#include "attached/documents/adjuntos_testing.h"
#include "attached/documents/clsRectificacion.h"
#include "attached/documents/clsRecurso.h"
#include "attached/documents/clsRequerimiento.h"
#include "platform/trace/trace.h"
#include "platform/ui/messagebox.h"

namespace korva {
namespace {

using adjuntos_test::AdjuntosTest;
using platform::Collection;
using platform::CollectionPtr;
using platform::Variant;
namespace ui = platform::ui;

// Each kind with the connections that its windows save, in the order a user fills them in:
// the document's first connection inserts its row, the others update it; the persons insert.
struct Clase {
    // Serves as the trace label and also as the key of the document object in the reloaded data
    // set, so it must equal the kind's strObjeto.
    const char* nombre;
    // A factory and not an instance, because the documents cannot be copied and the storing test
    // needs two separate objects of the same kind.
    std::function<std::unique_ptr<clsDocumentoAdjunto>()> crear;
    // Joined directly into the SQL text of the row counts and of the numbering inserts.
    const char* tabla;
    // A vector of pairs and not a map, because the order counts: the first connection that is not
    // a person creates the row which the following ones update.
    std::vector<std::pair<const char*, std::vector<std::pair<std::string, Variant>>>> guardar;
};

// A property may appear under two connections, as CONT_CON_NIF does, but then both values must
// match, since the reload compares each listing with the same single object. A tax id filled in
// the document needs its person connection in the list too, or the reload fails; the rectification
// and the appeal list no representative, so their reload ends there without an error.
std::vector<Clase> clases() {
    return {
        {"CONTESTACION",
         [] { return std::make_unique<clsRequerimiento>(); },
         "REQUERIMIENTO",
         {{"CABECERA_REQUERIMIENTO",
           {{"CONT_CONC_IMP", "110"},
            {"CONT_EJERCICIO", 2026},
            {"CONT_PERIODO", "2"},
            {"CONT_ORGANO", "Servicio de Tributos"}}},
          {"CONTESTACION_REQUERIMIENTO",
           {{"CONT_CON_NIF", "12345678Z"}, {"CONT_REP_NIF", "11111111H"}}},
          {"REQ_ALEGACION", {{"CONT_CON_ALEG", "No procede el requerimiento"}}},
          {"REQ_DOCUMENTACION", {{"CONT_CON_DOC", "Copia del modelo"}}},
          {"PERSONA_CONTRIBUYENTE_REQ",
           {{"CONT_CON_NIF", "12345678Z"}, {"CONT_CON_NOM", "ZERGADUN ADIBIDEA"}}},
          {"PERSONA_REPRESENTANTE_REQ",
           {{"CONT_REP_NIF", "11111111H"}, {"CONT_REP_NOM", "ORDEZKARI ADIBIDEA"}}}}},
        {"RECTIFICACION",
         [] { return std::make_unique<clsRectificacion>(); },
         "RECTIFICACION",
         {{"CABECERA_RECTIFICACION",
           {{"RECT_CONC_IMP", "111"}, {"RECT_EJERCICIO", 2025}, {"RECT_PERIODO", "8"}}},
          {"ESCRITO_RECTIFICACION", {{"RECT_CON_NIF", "12345678Z"}}},
          {"REC_ALEGACION", {{"RECT_CON_ALEG", "Error en la base"}}},
          {"REC_DOCUMENTACION", {{"RECT_CON_DOC", ""}}},
          {"PERSONA_CONTRIBUYENTE_REC",
           {{"RECT_CON_NIF", "12345678Z"}, {"RECT_CON_NOM", "ZERGADUN ADIBIDEA"}}}}},
        {"RECURSO",
         [] { return std::make_unique<clsRecurso>(); },
         "RECURSO",
         {{"RECURSO_REPOSICION", {{"RECU_REC_NIF", "12345678Z"}, {"RECU_REC_CODENT", "2100"}}},
          {"RECURSO_IDENTIFICACION", {{"RECU_CONC_IMP", "110"}, {"RECU_SANCION", "S"}}},
          {"RECURSO_SOLICITUD",
           {{"RECU_AVAL", "S"}, {"RECU_IMP_GARAN", platform::Currency::parse("1500.25")}}},
          {"RECURSO_ALEGACION", {{"RECU_ALEGACION", "Sanción improcedente"}}},
          {"RECURSO_DOCUMENTACION", {{"RECU_DOC", "Aval"}}},
          {"PERSONA_RECURRENTE_RECURSO",
           {{"RECU_REC_NIF", "12345678Z"}, {"RECU_REC_NOM", "ERREKURTSOGILE"}}}}},
    };
}

// Adds to the shared fixture the two steps that a document goes through before it can be reloaded:
// getting its number and saving its connections one at a time.
class DocumentosTest : public AdjuntosTest {
protected:
    // Saves one connection of a document as its window does: a fresh object with the values.
    bool guardar(clsDocumentoAdjunto& d, const std::string& conexion,
                 const std::vector<std::pair<std::string, Variant>>& valores, bool alta,
                 bool persona) {
        // The object holds the values of this connection and nothing from earlier saves, so a
        // value found after a reload must have come from the database.
        auto datos = Collection::make();
        auto o = objeto(d.familia().strObjeto, valores);
        datos->Add(o, d.familia().strObjeto);
        return d.booMEM_BAS(*datos, "C", conexion, alta, persona);
    }
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "PERSONA_CONTRIBUYENTE_REQ" gives 0 and "CABECERA_REQUERIMIENTO" gives npos.
    static bool esPersona(const std::string& conexion) {
        return conexion.rfind("PERSONA_", 0) == 0;
    }

    // CalcularSecuencia is protected and returns nothing; its result is left in d.lngSecuencia,
    // the number under which the later saves store the document.
    void numerar(clsDocumentoAdjunto& d) {
        // The numbering runs at show time; the show's own start-up is not wanted here.
        struct Abierta : clsDocumentoAdjunto {
            using clsDocumentoAdjunto::CalcularSecuencia;
        };
        static_cast<Abierta&>(d).CalcularSecuencia();
    }
};

// Each kind starts again at 1 although the kinds before it already have rows, which shows that the
// numbers are counted per table.
TEST_F(DocumentosTest, NumberingFollowsTheLargestStoredNumberOfTheSameKind) {
    for (const Clase& c : clases()) {
        SCOPED_TRACE(c.nombre);
        auto d = c.crear();
        numerar(*d);
        EXPECT_EQ(d->lngSecuencia, 1);
        // The gap is deliberate: with 1, 2 and 5 stored, the largest number plus one is 6, while
        // counting the rows would give 4 and filling the gap would give 3.
        for (int n : {1, 2, 5})
            attached::VARGLOBAL().objBD->Dtb->Execute(std::string("INSERT INTO ") + c.tabla +
                                                      " (SECUENCIA) VALUES (" + std::to_string(n) +
                                                      ")");
        numerar(*d);
        EXPECT_EQ(d->lngSecuencia, 6);
    }
    EXPECT_TRUE(box->shown().empty());
}

// The three kinds use the same tax id 12345678Z, so the later rounds also insert a person that an
// earlier round has stored, and those saves must succeed as well.
TEST_F(DocumentosTest, EachKindIsStoredAndReloaded) {
    for (const Clase& c : clases()) {
        SCOPED_TRACE(c.nombre);
        auto d = c.crear();
        numerar(*d);
        ASSERT_EQ(d->lngSecuencia, 1);
        // Tells whether the document's row is still to be created; persons do not affect it.
        bool primera = true;
        for (const auto& [conexion, valores] : c.guardar) {
            bool persona = esPersona(conexion);
            // For the answer this gives an insert for CABECERA_REQUERIMIENTO, updates for the next
            // three connections and inserts again for the two persons.
            EXPECT_TRUE(guardar(*d, conexion, valores, primera || persona, persona)) << conexion;
            if (!persona) primera = false;
        }
        EXPECT_FALSE(d->booPrimeraVez);
        // One row after several saves proves that the later connections updated the first one's
        // row and added none of their own.
        EXPECT_EQ(leer(std::string("SELECT COUNT(*) FROM ") + c.tabla), "1");

        // Reopened by another class object, as the stored-documents list does.
        auto otra = c.crear();
        // The number is the only link between the two objects; it must be set before the reload,
        // which otherwise would look for document 0.
        otra->lngSecuencia = 1;
        Collection datos;
        ASSERT_TRUE(otra->booBAS_MEM(datos));
        // Refers to the object held inside datos, so datos has to stay alive while the values are
        // compared.
        Collection& o = *datos.Item(c.nombre).toCollection();
        // Both sides are compared as text, so a number such as 2026 or the amount 1500.25 may come
        // back as another Variant type as long as it reads the same.
        for (const auto& [conexion, valores] : c.guardar)
            for (const auto& [propiedad, valor] : valores)
                EXPECT_EQ(o.Item(propiedad).toString(), valor.toString()) << propiedad;
        // The number is not among the saved values, so it is checked apart: the reload has to
        // bring it into the object too.
        EXPECT_EQ(o.Item(d->familia().strSecuencia).toLong(), 1);
    }
    EXPECT_TRUE(boxes().empty()) << boxes()[0];
}

// A failed reload shows no box; the log notes it as a failure without one, but not for a
// new document, which has no row yet.
TEST_F(DocumentosTest, ReloadStopsAtTheFirstBlankTaxId) {
    // Describes what is stored before the reload (the document, its two tax ids, the taxpayer's
    // row) and what the reload must then return and log.
    struct Caso {
        bool guardado;
        const char* contribuyente;
        const char* representante;
        bool personaGuardada;
        bool ok;
        bool anotado;  // a line says the reload failed without a box
    };
    // A blank tax id ends the reload before its person; a filled one needs its person row.
    const Caso casos[] = {{true, "", "", false, true, false},
                          {true, "12345678Z", "", true, true, false},
                          {true, "00000000T", "", false, false, true},
                          {true, "12345678Z", "11111111H", true, false, true},
                          {false, "", "", false, false, false}};
    // The log is the only place where these failures can be seen, since they show no box.
    const std::string log = platform::trace::logFile();
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.guardado) + c.contribuyente + "/" + c.representante);
        clsRequerimiento d;
        // Every case gets a document number of its own, 1 to 5, so the rows of earlier cases can
        // stay in the table.
        d.lngSecuencia = ++n;
        if (c.guardado) {
            // Inserted without values, just to create the row that the next save updates with the
            // tax ids.
            ASSERT_TRUE(guardar(d, "CABECERA_REQUERIMIENTO", {}, true, false));
            ASSERT_TRUE(
                guardar(d, "CONTESTACION_REQUERIMIENTO",
                        {{"CONT_CON_NIF", c.contribuyente}, {"CONT_REP_NIF", c.representante}},
                        false, false));
        }
        // Persons outlive the case that stored them. That is why the case with a missing taxpayer
        // uses 00000000T: 12345678Z is already stored by the case before it, and the reload would
        // find it.
        if (c.personaGuardada) {
            ASSERT_TRUE(guardar(d, "PERSONA_CONTRIBUYENTE_REQ", {{"CONT_CON_NIF", c.contribuyente}},
                                true, true));
        }
        // The log keeps growing, so its length is noted first and only the text added by this
        // reload is searched; otherwise a failure logged by an earlier case would count for this
        // one.
        const size_t antes = korva::testing::readFile(log).size();
        Collection datos;
        EXPECT_EQ(d.booBAS_MEM(datos), c.ok);
        const std::string lineas = korva::testing::readFile(log).substr(antes);
        EXPECT_EQ(
            lineas.find("\"(Requerimiento) BAS->MEM\" failed without a box") != std::string::npos,
            c.anotado)
            << lineas;
    }
    EXPECT_TRUE(box->shown().empty());

    // A data set that already holds the object: nothing is loaded.
    clsRequerimiento d;
    // Document 1 was stored by the first case, so the failure below comes from the object already
    // in the data set and not from a missing row.
    d.lngSecuencia = 1;
    Collection datos;
    datos.Add(Collection::make(), "CONTESTACION");
    EXPECT_FALSE(d.booBAS_MEM(datos));
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].title, "(Requerimiento) BAS->MEM");
}

// A repeated key is treated in two ways: a document number already in use is refused, while a
// person already stored is updated.
TEST_F(DocumentosTest, DuplicateKeys) {
    clsRequerimiento d;
    d.lngSecuencia = 1;
    ASSERT_TRUE(guardar(d, "CABECERA_REQUERIMIENTO", {{"CONT_CONC_IMP", "110"}}, true, false));
    // The same number inserted again: the message "CLS" 1, titled "KVO", and the save fails.
    EXPECT_FALSE(guardar(d, "CABECERA_REQUERIMIENTO", {{"CONT_CONC_IMP", "111"}}, true, false));
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].title, "KVO");
    EXPECT_EQ(box->shown()[0].text.rfind("Ya existe un documento", 0), 0u);
    // Still the first value, 110: the refused insert must not touch the stored row.
    EXPECT_EQ(leer("SELECT CONCEPTO FROM REQUERIMIENTO WHERE SECUENCIA = 1"), "110");

    // A person stored already: no message, and the edits are written over the stored row.
    box->clear();
    clsRequerimiento otro;
    otro.lngSecuencia = 2;
    ASSERT_TRUE(guardar(otro, "PERSONA_CONTRIBUYENTE_REQ",
                        {{"CONT_CON_NIF", "12345678Z"}, {"CONT_CON_NOM", "ANTES"}}, true, true));
    // Set back to true so that the false expected below can only come from the second save, the
    // one that meets the existing row.
    otro.booPrimeraVez = true;
    EXPECT_TRUE(guardar(otro, "PERSONA_CONTRIBUYENTE_REQ",
                        {{"CONT_CON_NIF", "12345678Z"}, {"CONT_CON_NOM", "DESPUES"}}, true, true));
    EXPECT_FALSE(otro.booPrimeraVez);
    EXPECT_TRUE(box->shown().empty());
    EXPECT_EQ(leer("SELECT NOM FROM PERSONAS WHERE NIF = '12345678Z'"), "DESPUES");
}

// A document whose numbering failed keeps the number 0, and saving must refuse it instead of
// creating a row numbered 0.
TEST_F(DocumentosTest, ADocumentWithoutANumberIsNeverStored) {
    // Without its table the numbering query cannot run, which is how the failure is brought about.
    attached::VARGLOBAL().objBD->Dtb->Execute("DROP TABLE REQUERIMIENTO");
    clsRequerimiento d;
    numerar(d);
    EXPECT_EQ(d.lngSecuencia, 0);
    // Drops anything shown while numbering, so that the count below covers the save alone.
    box->clear();
    // The table is created again so that the save could work; the refusal is then due to the
    // number 0 and not to a missing table.
    attached::VARGLOBAL().objBD->Dtb->Execute(
        "CREATE TABLE REQUERIMIENTO (SECUENCIA INTEGER PRIMARY KEY, CONC_IMP TEXT, EJERCICIO "
        "INTEGER, PERIODO TEXT, PER_DES TEXT, ORGANO TEXT)");
    EXPECT_FALSE(guardar(d, "CABECERA_REQUERIMIENTO", {{"CONT_CONC_IMP", "110"}}, true, false));
    EXPECT_EQ(leer("SELECT COUNT(*) FROM REQUERIMIENTO"), "0");
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].text, "No se ha podido numerar el documento: no se guarda.");
    // A person has no number of its own and is still stored.
    EXPECT_TRUE(
        guardar(d, "PERSONA_CONTRIBUYENTE_REQ", {{"CONT_CON_NIF", "12345678Z"}}, true, true));
}

// A field of a person can be assigned once: a second value shows a box and the first one stays.
TEST_F(DocumentosTest, PreAssignedPersons) {
    clsRequerimiento d;
    d.AsignarNIF("12345678Z");
    d.AsignarNombre("ZERGADUN");
    d.AsignarNIF("00000000T");
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].title, "AsignarCampo");
    EXPECT_EQ(d.colContribuyente()->Item("NIF").toString(), "12345678Z");
    // The last argument sends the value to the representative, so the taxpayer's collection must
    // still hold two entries, NIF and NOM; the refused second NIF added none.
    d.AsignarEmail("a@example.invalid", true);
    EXPECT_EQ(d.colRepresentante()->Item("EMAIL").toString(), "a@example.invalid");
    EXPECT_EQ(d.colContribuyente()->Count(), 2);

    // Adds the fields that were not assigned as empty strings, taking the collection from 2
    // entries to 12, and leaves the assigned ones as they were.
    PRINCIPAL::InicializarDatosPersona(*d.colContribuyente());
    Collection& c = *d.colContribuyente();
    ASSERT_EQ(c.Count(), 12);
    const char* orden[] = {"NIF", "NOM", "VIA", "NUM",   "PISO", "CPO",
                           "MUN", "PRO", "TEL", "EMAIL", "ESC",  "PTA"};
    // Collection keys are numbered from 1 and the array from 0, hence the shift. The order of the
    // keys is part of what is checked.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(c.Key(i + 1), orden[i]);
    EXPECT_EQ(c.Item("NOM").toString(), "ZERGADUN");
    EXPECT_EQ(c.Item("PTA").toString(), "");
}

// Each case checks one screen, or the whole document when the screen name is empty, and expects
// one box at most: the first failed check ends the validation.
TEST_F(DocumentosTest, ChecksOfEachScreen) {
    struct Caso {
        const char* nombre;
        std::function<std::unique_ptr<clsDocumentoAdjunto>()> crear;
        const char* pantalla;
        std::vector<std::pair<std::string, Variant>> valores;
        // Buttons the user will press, in order; needed only where the box asks a question, as
        // with the blank texts.
        std::vector<int> respuestas;
        bool ok;
        const char* campo;    // after the call; "in" is what the caller passed
        const char* mensaje;  // start of the box text, "" for no box
    };
    auto req = [] { return std::make_unique<clsRequerimiento>(); };
    auto rec = [] { return std::make_unique<clsRectificacion>(); };
    auto recu = [] { return std::make_unique<clsRecurso>(); };
    // The taxpayer's fields that are enough to pass the persons check, so that cases built on them
    // reach the later checks.
    std::vector<std::pair<std::string, Variant>> personaOk = {
        {"CONT_CON_NIF", "12345678Z"}, {"CONT_CON_NOM", "N"}, {"CONT_CON_VIA", "V"},
        {"CONT_CON_CPO", "48001"},     {"CONT_CON_MUN", "M"}, {"CONT_CON_PRO", "P"}};
    // Takes the base list by value, so the shared lists stay unchanged when a case adds its own
    // values.
    auto mas = [](auto base, std::vector<std::pair<std::string, Variant>> extra) {
        base.insert(base.end(), extra.begin(), extra.end());
        return base;
    };
    std::vector<std::pair<std::string, Variant>> recurrenteOk = {
        {"RECU_REC_NIF", "12345678Z"}, {"RECU_REC_NOM", "N"}, {"RECU_REC_VIA", "V"},
        {"RECU_REC_CPO", "48001"},     {"RECU_REC_MUN", "M"}, {"RECU_REC_PRO", "P"}};
    // Adds the act's data and a single ticked act to the appellant's fields, so a whole-document
    // check gets as far as the guarantee.
    std::vector<std::pair<std::string, Variant>> recursoCompleto = {
        {"RECU_REC_NIF", "12345678Z"}, {"RECU_REC_NOM", "N"},    {"RECU_REC_VIA", "V"},
        {"RECU_REC_CPO", "48001"},     {"RECU_REC_MUN", "M"},    {"RECU_REC_PRO", "P"},
        {"RECU_CONC_IMP", "110"},      {"RECU_EJERCICIO", 2026}, {"RECU_PERIODO", "2"},
        {"RECU_SANCION", "S"}};
    // The property reported is not always the one filled in: an account with only its entity,
    // "2100", points to RECU_REC_NUMCTA. Errors that belong to no single property, such as no act
    // ticked, leave the caller's value alone. The case with both a missing act and a missing
    // amount fixes the order of the appeal's checks, the act coming first.
    const Caso casos[] = {
        {"persons, blank tax id",
         req,
         "F_REQ_PERSONAS",
         {},
         {},
         false,
         "CONT_CON_NIF",
         "Falta un dato obligatorio"},
        {"persons, wrong tax id",
         req,
         "F_REQ_PERSONAS",
         {{"CONT_CON_NIF", "12345678A"}},
         {},
         false,
         "CONT_CON_NIF",
         "El NIF no es correcto"},
        {"persons, no name",
         req,
         "F_REQ_PERSONAS",
         {{"CONT_CON_NIF", "12345678Z"}},
         {},
         false,
         "CONT_CON_NOM",
         "Falta un dato obligatorio"},
        {"persons, wrong representative",
         req,
         "F_REQ_PERSONAS",
         mas(personaOk, {{"CONT_REP_NIF", "1"}}),
         {},
         false,
         "CONT_REP_NIF",
         "El NIF no es correcto"},
        {"persons, representative is the taxpayer",
         req,
         "F_REQ_PERSONAS",
         mas(personaOk, {{"CONT_REP_NIF", "12345678Z"}}),
         {},
         false,
         "CONT_REP_NIF",
         "El NIF del representante"},
        {"persons, valid", req, "F_REQ_PERSONAS", personaOk, {}, true, "in", ""},
        {"header of a rectification",
         rec,
         "F_CAB_REC",
         {{"RECT_CONC_IMP", "110"}},
         {},
         false,
         "RECT_EJERCICIO",
         "Falta un dato obligatorio"},
        {"header does not look at persons",
         req,
         "F_CAB_REQ",
         {{"CONT_CONC_IMP", "110"}, {"CONT_EJERCICIO", 2026}, {"CONT_PERIODO", "2"}},
         {},
         true,
         "in",
         ""},
        {"whole document, texts blank, No",
         req,
         "",
         mas(personaOk,
             {{"CONT_CONC_IMP", "110"}, {"CONT_EJERCICIO", 2026}, {"CONT_PERIODO", "2"}}),
         {ui::vbNo},
         false,
         "in",
         "No ha escrito alegaciones"},
        {"whole document, texts blank, Yes",
         req,
         "",
         mas(personaOk,
             {{"CONT_CONC_IMP", "110"}, {"CONT_EJERCICIO", 2026}, {"CONT_PERIODO", "2"}}),
         {ui::vbYes},
         true,
         "in",
         "No ha escrito alegaciones"},
        {"appeal persons, bad account",
         recu,
         "F_RECU_PERSONAS",
         mas(recurrenteOk, {{"RECU_REC_CODENT", "2100"}}),
         {},
         false,
         "RECU_REC_NUMCTA",
         "Los datos bancarios"},
        {"appeal act, none ticked",
         recu,
         "F_IDENTIFICACION",
         {{"RECU_CONC_IMP", "110"}, {"RECU_EJERCICIO", 2026}, {"RECU_PERIODO", "2"}},
         {},
         false,
         "in",
         "Marque un único acto"},
        {"appeal suspension, no amount",
         recu,
         "F_SOL_SUSPENSION",
         {{"RECU_FIANZA", "S"}},
         {},
         false,
         "RECU_IMP_GARAN",
         "Ha marcado una garantía"},
        {"appeal whole, act before guarantee",
         recu,
         "",
         mas(recurrenteOk, {{"RECU_CONC_IMP", "110"},
                            {"RECU_EJERCICIO", 2026},
                            {"RECU_PERIODO", "2"},
                            {"RECU_FIANZA", "S"}}),
         {},
         false,
         "in",
         "Marque un único acto"},
        {"appeal whole, guarantee",
         recu,
         "",
         mas(recursoCompleto, {{"RECU_FIANZA", "S"}}),
         {},
         false,
         "RECU_IMP_GARAN",
         "Ha marcado una garantía"},
        {"appeal whole, valid",
         recu,
         "",
         mas(recursoCompleto, {{"RECU_ALEGACION", "Texto"}}),
         {},
         true,
         "in",
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        box->clear();
        // Queued after the clear and before the check, because the box is answered while
        // booValidar is running.
        for (int r : c.respuestas) box->answer(r);
        auto d = c.crear();
        auto o = objeto(d->familia().strObjeto, c.valores);
        // A value that is no property name, so an untouched argument can be told from one that was
        // set or emptied.
        std::string campo = "in";
        EXPECT_EQ(d->booValidar(*o, "C", campo, c.pantalla), c.ok);
        EXPECT_EQ(campo, c.campo);
        if (std::string(c.mensaje).empty()) {
            EXPECT_TRUE(box->shown().empty());
        } else {
            ASSERT_EQ(box->shown().size(), 1u);
            EXPECT_EQ(box->shown()[0].text.rfind(c.mensaje, 0), 0u) << box->shown()[0].text;
            // The title depends on the kind of document and not on the screen being checked.
            std::string titulo = d->familia().booRecurso ? "Recurso de reposición"
                                 : d->familia().strObjeto == "RECTIFICACION"
                                     ? "Solicitud de rectificación"
                                     : "Contestación a requerimiento";
            EXPECT_EQ(box->shown()[0].title, titulo);
        }
    }
}

// Covers the month name, the organ and the appeal's marks, which are written over the values in
// the data set itself.
TEST_F(DocumentosTest, PrintValues) {
    {
        clsRequerimiento d;
        Collection datos;
        datos.Add(objeto("CONTESTACION", {{"CONT_PERIODO", "08"}, {"CONT_ORGANO", "Guardado"}}),
                  "CONTESTACION");
        // The period is accepted with a leading zero, "08", and the language letter selects the
        // name: "E" gives "Martxoa" here, while "C" gives "Enero" for period 6 below.
        d.ObtenerValoresCalculados(datos, "E");
        Collection& o = *datos.Item("CONTESTACION").toCollection();
        EXPECT_EQ(o.Item("CONT_PER_DES").toString(), "Martxoa");
        // The answer always prints the organ given by the main program, even an empty one.
        EXPECT_EQ(o.Item("CONT_ORGANO").toString(), "");
    }
    clsRecurso d;
    struct Caso {
        const char* valor;
        const char* impreso;
    };
    // A stored "S" is printed as "X", whatever its case or surrounding blanks; other values print
    // as blank. As "X" itself turns blank, a second run over the same data set would wipe the
    // marks.
    const Caso casos[] = {{" s ", "X"}, {"S", "X"}, {"N", ""}, {"", ""}, {"X", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        // A new data set for each case, because the calculation replaces the stored values with
        // the printed ones.
        Collection datos;
        datos.Add(objeto("RECURSO", {{"RECU_AVAL", c.valor},
                                     {"RECU_OTROS", c.valor},
                                     {"RECU_PERIODO", "6"},
                                     {"RECU_ORGANO", "Guardado"}}),
                  "RECURSO");
        d.ObtenerValoresCalculados(datos, "C");
        Collection& o = *datos.Item("RECURSO").toCollection();
        EXPECT_EQ(o.Item("RECU_AVAL").toString(), c.impreso);
        EXPECT_EQ(o.Item("RECU_OTROS").toString(), c.impreso);
        EXPECT_EQ(o.Item("RECU_PER_DES").toString(), "Enero");
        // An appeal keeps the organ stored with the act when none was given.
        EXPECT_EQ(o.Item("RECU_ORGANO").toString(), "Guardado");
    }
    // Once the main program gives an organ it wins over the stored one: "Guardado" is replaced by
    // "Tribunal".
    d.strOrgano = "Tribunal";
    Collection datos;
    datos.Add(objeto("RECURSO", {{"RECU_ORGANO", "Guardado"}}), "RECURSO");
    d.ObtenerValoresCalculados(datos, "C");
    EXPECT_EQ(datos.Item("RECURSO").toCollection()->Item("RECU_ORGANO").toString(), "Tribunal");
    EXPECT_TRUE(box->shown().empty());
}

}  // namespace
}  // namespace korva
