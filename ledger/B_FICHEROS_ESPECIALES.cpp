/*
 * Turns a collection of values into one braced text and back, the two functions being each other's
 * inverse for trimmed values. There is no escaping, so a value must not contain a closing brace;
 * commas and opening braces inside a value are kept.
 */
#include "ledger/B_FICHEROS_ESPECIALES.h"

#include "ledger/LedgerMessages.h"
#include "platform/text/text.h"

namespace korva::B_FICHEROS_ESPECIALES {

namespace text = platform::text;

std::string ComponerRegistro(platform::Collection& p_colValores) {
    std::string record;
    bool ok = ledger::guarded("Componer Registro", [&] {
        for (int32_t i = 1; i <= p_colValores.Count(); ++i) {
            if (i > 1) record += ",";
            record += '{';
            record += text::Trim(p_colValores.Item(i).toString());
            record += '}';
        }
    });
    // A failure halfway gives the empty text, not the part already built.
    return ok ? record : std::string();
}

bool DescomponerRegistro(const std::string& p_strRegistro, platform::Collection& p_colValores) {
    return ledger::guarded("Descomponer Registro", [&] {
        p_colValores.Clear();
        enum class Mode { Waiting, Inside, After } mode = Mode::Waiting;
        std::string value;
        for (char c : p_strRegistro) {
            switch (mode) {
                case Mode::Waiting:
                    if (c == '{') {
                        value.clear();
                        mode = Mode::Inside;
                    }
                    break;
                case Mode::Inside:
                    if (c == '}') {
                        // An empty pair of braces still adds an empty value, so later values keep
                        // their positions.
                        p_colValores.Add(text::Trim(value));
                        mode = Mode::After;
                    } else {
                        value += c;
                    }
                    break;
                case Mode::After:
                    // Anything between a closing brace and the next comma is skipped, as is
                    // anything between that comma and the next opening brace: "{a}x, {b}" gives a
                    // and b.
                    if (c == ',') mode = Mode::Waiting;
                    break;
            }
        }
    });
}

}  // namespace korva::B_FICHEROS_ESPECIALES
