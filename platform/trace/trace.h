#pragma once
// The trace log: one line for each failure that is not shown (a silent step, a swallowed
// exception) and for every message box, with the source location that wrote it, appended to
// "trace.log" in the user's state folder ($XDG_STATE_HOME/korva, else ~/.local/state/korva),
// for the user to attach to a report. On by default: KORVA_TRACE=0 or the program's setting
// (setEnabled(false)) switches it off. Once the file passes 1 MB it is renamed to
// "trace.log.1", replacing the one before, so the two never hold much more than 2 MB. Each
// layer writes under a Qt logging category of its own, "korva.<folder>" ("korva.desk",
// "korva.platform"), which QT_LOGGING_RULES can switch off. Tax ids, account numbers and
// passwords never reach the file: every text is masked before it is written.
#include <source_location>
#include <string>
#include <string_view>

namespace korva::platform::trace {

// Whether lines are written: KORVA_TRACE when it is set ("0" off, anything else on), else the
// setting.
bool enabled();
// The program's setting, on until the program says otherwise.
void setEnabled(bool on);
// The log file, from the environment as it is now, and the older part it is renamed to.
std::string logFile();
std::string olderLogFile();
// The size past which the log file becomes the older part.
inline constexpr long long kLogLimit = 1024 * 1024;

// The folder of the source tree that a source file belongs to: "desk" for
// ".../desk/list/ctrlLista.cpp".
std::string layerOf(std::string_view file);
// The source file relative to the source tree ("desk/list/ctrlLista.cpp").
std::string sourceName(std::string_view file);

// Writes one line, when enabled: the time, the process, the layer's category, the file and
// line of `where`, and the text, masked.
void write(std::string_view text,
           const std::source_location& where = std::source_location::current());

// While it lives, the lines that its thread writes are kept back rather than written:
// `release` writes those kept so far, and the rest go with the holder. Work done ahead on a
// thread of its own holds its lines so: what the user's thread takes from it is released,
// and what it does again leaves its own lines then.
class HeldLines {
public:
    HeldLines();
    ~HeldLines();
    HeldLines(const HeldLines&) = delete;
    HeldLines& operator=(const HeldLines&) = delete;
    void release();

private:
    friend void write(std::string_view, const std::source_location&);
    HeldLines* m_previous;
    std::string m_lines;
};

// The text with the user and password of every address removed ("ftp://u:p@host/x" becomes
// "ftp://host/x"): what a message box may show.
std::string withoutCredentials(std::string_view text);

// The text without the user and password of any address (also of one without a scheme,
// "user:password@host"), and with tax ids (also written with dots, blanks or hyphens), account
// numbers and IBANs (in groups or not, in capitals or not, the country and check digits apart
// or not) and the values after a password's label (which may name what the password is for,
// "clave de acceso:"; up to the end of the line or the next field separator) replaced by
// "***".
std::string masked(std::string_view text);

}  // namespace korva::platform::trace
