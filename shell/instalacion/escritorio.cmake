# Run by `cmake --install`: writes the desktop entry of the installed korvadesk command, whose
# Exec names the command by its full path under the prefix of this installation. Expects
# KORVA_PLANTILLA (the entry's template) and KORVA_SALIDA (where to write it).
set(ruta "${CMAKE_INSTALL_PREFIX}/bin/korvadesk")
# The path as one quoted argument of Exec: inside the quotes a backslash, a double quote, a
# backtick and a dollar sign are escaped with a backslash, then every backslash of the value
# is written twice, and a percent sign (a field code) is written twice.
string(REPLACE "\\" "\\\\" ruta "${ruta}")
string(REPLACE "\"" "\\\"" ruta "${ruta}")
string(REPLACE "`" "\\`" ruta "${ruta}")
string(REPLACE "$" "\\$" ruta "${ruta}")
string(REPLACE "\\" "\\\\" ruta "${ruta}")
string(REPLACE "%" "%%" ruta "${ruta}")
set(KORVA_EXEC "\"${ruta}\"")
configure_file("${KORVA_PLANTILLA}" "${KORVA_SALIDA}" @ONLY)
