// The record layouts of the staged reference database: the exchange data file's records and
// the errors file's record, generated, identified, split and generated again, and their
// counters checked against the catalog's form positions.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "common/KVX_BAS.h"
#include "ledger/ClsCampo.h"
#include "ledger/ClsFormato.h"
#include "ledger/clsProcesadorFicheros.h"
#include "platform/core/convert.h"
#include "platform/db/database.h"
#include "platform/fs/files.h"
#include "platform/text/text.h"
#include "testing/support.h"

namespace korva {
namespace {

using platform::Collection;
using platform::CollectionPtr;
namespace text = platform::text;

// Holds one database for the whole suite and two freshly loaded engines for each test: entrada
// with the data file's layouts and log with the errors file's. The helpers list a record type's
// fields and build values for them, so the tests follow the layouts in the database instead of
// repeating them.
class ReferenceLayouts : public ::testing::Test {
protected:
    // Runs once, before the first test. The database is opened from a copy in a temporary folder,
    // so the staged file itself is not the one in use.
    static void SetUpTestSuite() {
        dir = new korva::testing::TempDir;
        std::filesystem::copy_file(
            std::filesystem::path(korva::testing::stageDir()) / "QM480R08.MDB",
            dir->path() / "QM480R08.MDB");
        reference = platform::db::OpenDatabase(dir->str() + "/QM480R08.MDB", false, true);
    }
    static void TearDownTestSuite() {
        // The database is released before the folder that holds its file is deleted.
        reference.reset();
        delete dir;
    }
    void SetUp() override {
        sink = &korva::testing::sink();
        ASSERT_TRUE(entrada.booFormatos_Cargar(*reference, "MI_FORMATO_ENTRADA"));
        ASSERT_TRUE(log.booFormatos_Cargar(*reference, "MI_FORMATO_LOG"));
        // Loading must show no message. Otherwise the checks for an empty sink at the end of the
        // tests could not tell a loading message from one of their own.
        ASSERT_TRUE(sink->shown().empty());
    }
    std::vector<std::shared_ptr<ClsCampo>> fields(clsProcesadorFicheros& engine,
                                                  const std::string& type) {
        std::vector<std::shared_ptr<ClsCampo>> out;
        const Collection& parts = engine.colFormatos().Item(type).as<ClsFormato>()->colCampos();
        // Collections count from 1 and the vector from 0, so part 1 becomes element 0; the tests
        // that index the result depend on this.
        for (int32_t i = 1; i <= parts.Count(); ++i) out.push_back(parts.Item(i).as<ClsCampo>());
        return out;
    }
    // A value of the field's type, in the form the catalog gives it.
    static std::string sample(const ClsCampo& field, int n) {
        const std::string& type = field.strTipoCampo();
        // A single digit fits a numeric field of any width, so long values of n cannot overflow
        // it.
        if (type == "NUM") return std::to_string(n % 10);
        // Odd n gives a positive amount and even n a negative one, so both signs pass through the
        // records.
        if (type == "DEC3+-") return n % 2 ? "1234.50" : "-0.75";
        // Cut to the declared length so that the text fits its field. The ñ brings in a character
        // outside ASCII.
        return text::Left("Peña " + field.strNombreCampo(), field.intLongCampo());
    }
    // A value for every form position of the return records.
    void fillFieldList(Collection& fieldList) {
        // Runs on across the record types, so neighbouring fields get different samples. Fields
        // with counter 0 have no form position and are left out.
        int n = 0;
        for (const char* type : {"R01", "R02", "R03", "R04", "R05", "R06"}) {
            for (const auto& f : fields(entrada, type)) {
                if (f->lngContador() != 0) fieldList.Add(sample(*f, ++n), f->counterKey());
            }
        }
    }

    // Owned by the suite: created in SetUpTestSuite and deleted in TearDownTestSuite, hence shared
    // by the tests.
    static korva::testing::TempDir* dir;
    static platform::db::DatabasePtr reference;
    clsProcesadorFicheros entrada;
    clsProcesadorFicheros log;
    platform::ui::ScriptedSink* sink = nullptr;
};
korva::testing::TempDir* ReferenceLayouts::dir = nullptr;
platform::db::DatabasePtr ReferenceLayouts::reference;

// The order matters too: the data file test writes its lines in this order and later finds them by
// index.
const char* const kReturnRecords[] = {"R01", "R02", "R03", "R04", "R05", "R06"};

TEST_F(ReferenceLayouts, HoldTheRecordsOfTheDataFile) {
    Collection names;
    entrada.ColeccionFormato(names);
    std::map<std::string, int32_t> lengths;
    for (auto& n : names) {
        lengths[n.toString()] =
            entrada.colFormatos().Item(n.toString()).as<ClsFormato>()->lnglongitud();
    }
    // Comparing whole maps also fails on a record type that is missing or extra, not just on a
    // wrong length.
    EXPECT_EQ(lengths, (std::map<std::string, int32_t>{{"P00IM", 23},
                                                       {"P00N0", 22},
                                                       {"P00P2", 13},
                                                       {"R01", 33},
                                                       {"R02", 159},
                                                       {"R03", 23},
                                                       {"R04", 64},
                                                       {"R05", 48},
                                                       {"R06", 134}}));
    // The box values the print program checks: the value parts after the box number.
    const std::pair<const char*, int> kBoxValues[] = {{"P00IM", 16}, {"P00N0", 15}, {"P00P2", 6}};
    for (const auto& [type, length] : kBoxValues) {
        auto parts = fields(entrada, type);
        int32_t value = 0;
        // Elements 0 and 1 are the record type and the box number, so the sum starts at 2. For
        // P00IM that leaves 23 - 5 - 2 = 16.
        for (size_t i = 2; i < parts.size(); ++i) value += parts[i]->lngLongRealCampo();
        EXPECT_EQ(value, length) << type;
        EXPECT_EQ(parts[1]->strNombreCampo(), "PARTIDA");
    }
    // The text holds 15 of the 33 characters of an R01; the field is still found, right after the
    // three characters of the type.
    EXPECT_EQ(entrada.strFTO_ExtraerCampo("R01110A1234567Z", "MODELO", "", 0, "R01"), "110");
}

// Checks both ways: a placed field must match a catalog property in counter and width, and a
// catalog counter must be placed unless it belongs to a box.
TEST_F(ReferenceLayouts, CountersAreTheCatalogsFormPositions) {
    auto rows = KVX_BAS::colConsultaDAO(
        *reference, "SELECT OBJETO, CAMPO, CONTADOR, PARTIDA, NUM, DECIMALES FROM OBJETOS");
    ASSERT_TRUE(rows);
    struct Property {
        int32_t counter, box, length, decimals;
    };
    std::map<std::string, Property> catalog;  // by OBJETO.CAMPO
    for (auto& r : *rows) {
        auto row = r.toCollection();
        auto number = [&](const char* column) {
            return static_cast<int32_t>(platform::Val(row->Item(column).toString()));
        };
        // Upper case makes the key independent of how the catalog writes the names; the lookup
        // below joins the field's object and property with the same dot.
        catalog[text::UCase(row->Item("OBJETO").toString() + "." + row->Item("CAMPO").toString())] =
            {number("CONTADOR"), number("PARTIDA"), number("NUM"), number("DECIMALES")};
    }
    std::map<int32_t, std::string> placed;
    for (const char* type : kReturnRecords) {
        for (const auto& f : fields(entrada, type)) {
            if (f->lngContador() == 0) continue;
            SCOPED_TRACE(std::string(type) + " " + f->strNombreCampo());
            auto it = catalog.find(f->strObjeto() + "." + f->strPropiedad());
            ASSERT_NE(it, catalog.end());
            EXPECT_EQ(f->lngContador(), it->second.counter);
            // Wide enough for the property's longest file text: texts are never cut.
            int32_t needed = it->second.length;
            // A property of length 10 with 2 decimals needs 10 + 2 + 3 - 2 = 13 characters; the
            // fewer decimals it has, the more room is added.
            if (f->strTipoCampo() == "DEC3+-") needed += 2 + 3 - it->second.decimals;
            // Text fields must match the catalog length exactly, while the other types may be
            // wider.
            if (f->strTipoCampo() == "TXT") {
                EXPECT_EQ(f->intLongCampo(), needed);
            } else {
                EXPECT_GE(f->intLongCampo(), needed);
            }
            // emplace refuses a key that is already there, so a counter used by two fields fails
            // here, even within one record type.
            EXPECT_TRUE(placed.emplace(f->lngContador(), type).second) << "counter placed twice";
        }
    }
    // Every form position of the three objects is in a return record, but for the boxes,
    // which travel in box records.
    for (const auto& [property, numbers] : catalog) {
        bool listed = property.rfind("DECLARANTE.", 0) == 0 || property.rfind("DEC110.", 0) == 0 ||
                      property.rfind("OTROS.", 0) == 0;
        if (!listed || numbers.counter == 0) continue;
        SCOPED_TRACE(property);
        // The map holds a counter at most once, so count is 0 or 1. A property with a box number
        // must be absent and any other must be present.
        EXPECT_EQ(placed.count(numbers.counter), numbers.box > 0 ? 0u : 1u);
    }
}

// Takes each return record through generating, identifying, verifying and splitting. Generating
// again from the split values must give the same text, so neither direction may lose or shift a
// field.
TEST_F(ReferenceLayouts, ReturnRecordsRoundTrip) {
    Collection fieldList;
    fillFieldList(fieldList);
    for (const char* type : kReturnRecords) {
        SCOPED_TRACE(type);
        std::string record = entrada.strGenerarRegistro(type, fieldList);
        ASSERT_FALSE(record.empty());
        // The type is found from the record's text alone, as a reader of the file has to do it.
        EXPECT_EQ(entrada.strFormato(record), type);
        EXPECT_EQ(text::Trim(entrada.strFTO_ExtraerCampo(record, "TIPO_REG", "", 0)), type);
        Collection errors;
        EXPECT_TRUE(entrada.booVerificarRegistro(record, errors));
        Collection mac;
        std::string name;
        ASSERT_TRUE(entrada.booFTO_MAC(record, mac, name));
        EXPECT_EQ(name, type);
        EXPECT_EQ(entrada.strGenerarRegistro(type, mac), record);
        Collection map;
        ASSERT_TRUE(entrada.booFTO_MAP(record, map));
        for (auto& item : map) {
            auto triple = item.toCollection();
            EXPECT_FALSE(triple->Item("OBJETO").toString().empty());
        }
    }
    EXPECT_TRUE(sink->shown().empty());
}

TEST_F(ReferenceLayouts, BoxRecordsRoundTrip) {
    // Values are positional, beginning with the record type, and each set pairs with the record of
    // the same index below.
    const std::vector<std::vector<std::string>> kBoxes = {
        {"P00IM", "12", "-", "1250"}, {"P00N0", "1", "-", "0"}, {"P00P2", "7", "7", ".", "25"}};
    // Numbers are filled with zeros on the left to the field's width: 1250 becomes 000000000001250
    // (15 digits), box 1 becomes 01, and the whole part 7 of the last record becomes 007.
    const char* kRecords[] = {"P00IM12-000000000001250", "P00N001-00000000000000", "P00P207007.25"};
    for (size_t i = 0; i < kBoxes.size(); ++i) {
        SCOPED_TRACE(kBoxes[i][0]);
        Collection values;
        for (const auto& v : kBoxes[i]) values.Add(v);
        std::string record = entrada.strCOL_FTO(kBoxes[i][0], values);
        EXPECT_EQ(record, kRecords[i]);
        Collection split;
        ASSERT_TRUE(entrada.booFTO_COL(record, split));
        EXPECT_EQ(entrada.strCOL_FTO(kBoxes[i][0], split), record);
    }
    EXPECT_TRUE(sink->shown().empty());
}

TEST_F(ReferenceLayouts, ErrorsFileRecord) {
    EXPECT_EQ(log.lngLongitudCampo("ERROR", "", "DESCRIPCION_ERROR"), 100);
    EXPECT_GE(log.lngLongitudCampo("ERROR", "", "TIPO_ERROR"), 5);
    Collection values;
    for (const char* v :
         {"3", "", "REF0000003", "", "051", "", "GRV", "", "El primer registro no es R01"}) {
        values.Add(v);
    }
    std::string record = log.strCOL_FTO("ERROR", values);
    // 30 characters of leading fields plus the 100 of the description give 130.
    ASSERT_EQ(text::Len(record), 130);
    // The number 3 is padded with zeros on the left, while the texts are filled with spaces on the
    // right; this is why the extracted type is trimmed before it is compared.
    EXPECT_EQ(record.substr(0, 30), "00003 REF0000003    051 GRV   ");
    EXPECT_EQ(text::Trim(log.strFTO_ExtraerCampo(record, "TIPO_ERROR", "", 0)), "GRV");
    Collection split;
    ASSERT_TRUE(log.booFTO_COL(record, split));
    EXPECT_EQ(log.strCOL_FTO("ERROR", split), record);
    EXPECT_TRUE(sink->shown().empty());
}

TEST_F(ReferenceLayouts, DataFileOfTwoReturnsWrittenAndReadBack) {
    Collection lines;
    for (const char* nif : {"12345678Z", "B9876543Ñ"}) {
        Collection fieldList;
        fillFieldList(fieldList);
        // Replaces three of the generated samples with known values, which the checks on the bytes
        // and on the lines read back look for.
        fieldList.Item("K_104") = std::string("110");
        fieldList.Item("K_1") = std::string(nif);
        fieldList.Item("K_2") = std::string("Peña Ibáñez");
        for (const char* type : kReturnRecords)
            lines.Add(entrada.strGenerarRegistro(type, fieldList));
        Collection box;
        for (const char* v : {"P00IM", "12", "+", "125000"}) box.Add(v);
        lines.Add(entrada.strCOL_FTO("P00IM", box));
    }
    korva::testing::TempDir files;
    const std::string path = files.str() + "/KVODAT.TXT";
    ASSERT_TRUE(entrada.booCOL_FTX(path, lines));
    const std::string bytes = korva::testing::readFile(path);
    // Each return has seven lines, each ending in CR LF: 484 characters of records plus 14 make
    // 498, twice that 996. The sum holds because an accented letter takes one byte in the file.
    EXPECT_EQ(bytes.size(), 2u * (33 + 159 + 23 + 64 + 48 + 134 + 23 + 7 * 2));
    EXPECT_EQ(bytes.substr(0, 15), "R0111012345678Z");
    EXPECT_EQ(bytes.substr(33, 2), "\r\n");
    // The literal is split because a hex escape takes in all the hex digits after it: the a after
    // F1 and the e of the last piece would otherwise join the escape.
    EXPECT_NE(bytes.find("Pe\xF1"
                         "a Ib\xE1\xF1"
                         "ez"),
              std::string::npos);

    std::vector<std::string> back = platform::fs::readLines(path);
    ASSERT_EQ(back.size(), 14u);
    Collection map;
    // With seven lines per return, index 7 is the R01 of the second return and index 8 its R02,
    // whose first mapped item is the name.
    ASSERT_TRUE(entrada.booFTO_MAP(back[8], map));
    EXPECT_EQ(text::Trim(map.Item(1).toCollection()->Item("VALOR").toString()), "Peña Ibáñez");
    EXPECT_EQ(text::Trim(entrada.strFTO_ExtraerCampo(back[7], "NIF", "", 0)), "B9876543Ñ");
    EXPECT_TRUE(sink->shown().empty());
}

}  // namespace
}  // namespace korva
