#pragma once
// Conversion between UTF-8 (memory) and the code pages of text files: the ANSI code page
// (Windows-1252) and the OEM code page (CP850).
#include <string>
#include <string_view>

namespace korva::platform::text {

// UTF-8 to Windows-1252. A character the code page lacks becomes `replacement` and, when
// `lost` is given, *lost is set to true.
std::string toAnsi(std::string_view utf8, char replacement = '?', bool* lost = nullptr);
// The same appended to `out`, which keeps its text: for a writer that gathers a file's lines.
void appendAnsi(std::string_view utf8, std::string& out, char replacement = '?',
                bool* lost = nullptr);
// Windows-1252 to UTF-8 (the five codes the code page leaves undefined read as the control
// characters U+0081, U+008D, U+008F, U+0090 and U+009D, as on Windows, and write back).
std::string fromAnsi(std::string_view ansi);
// The same into `out`, whose text it replaces and whose room it reuses: for a reader that
// converts line after line.
void fromAnsi(std::string_view ansi, std::string& out);
// The same for CP850.
std::string toOem(std::string_view utf8, char replacement = '?', bool* lost = nullptr);
std::string fromOem(std::string_view oem);
void fromOem(std::string_view oem, std::string& out);

}  // namespace korva::platform::text
