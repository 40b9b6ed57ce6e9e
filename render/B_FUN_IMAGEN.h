#pragma once
// The print engine's log procedures and its logging switch. A log is a collection of text
// lines kept by the caller; lines are added only while the switch is on (it is off until
// the document file manager's preview sets it), and a log is created when none is given.
#include <string>

#include "platform/core/collection.h"

namespace korva::B_FUN_IMAGEN {

// The logging switch of the whole print engine library.
bool loggingSwitch();
void setLoggingSwitch(bool on);

// "[INF]:[<source>]:<text>".
void AgregarLogInformacion(const std::string& p_strTexto, const std::string& p_strOrigen,
                           platform::CollectionPtr& p_colLog);
// "[ERR]:[<source>]:" then "[EJEC]:" for a failure raised while a step ran, then the text.
void AgregarLogError(const std::string& p_strTexto, const std::string& p_strOrigen,
                     platform::CollectionPtr& p_colLog, bool p_booEjecucion);
// Every text of the errors collection, in order, as an error line of the source.
void AgregarLogErrores(const std::string& p_strOrigen, const platform::CollectionPtr& p_colErrores,
                       platform::CollectionPtr& p_colLog);

}  // namespace korva::B_FUN_IMAGEN
