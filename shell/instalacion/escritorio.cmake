# Run by `cmake --install`: writes the desktop entry of the installed korvadesk command,
# whose Exec names the command by its full path under the prefix of this installation, straight
# into the installation (share/applications/korvadesk.desktop, 0644 whatever the umask) and
# among the files installed. Nothing is written into the build folder, so that installs of
# one build under two prefixes at once never meet. Expects KORVA_PLANTILLA (the entry's
# template).
set(_korva_ruta "${CMAKE_INSTALL_PREFIX}/bin/korvadesk")
# The path as one quoted argument of Exec: inside the quotes a backslash, a double quote, a
# backtick and a dollar sign are escaped with a backslash, then every backslash of the value
# is written twice, and a percent sign (a field code) is written twice.
string(REPLACE "\\" "\\\\" _korva_ruta "${_korva_ruta}")
string(REPLACE "\"" "\\\"" _korva_ruta "${_korva_ruta}")
string(REPLACE "`" "\\`" _korva_ruta "${_korva_ruta}")
string(REPLACE "$" "\\$" _korva_ruta "${_korva_ruta}")
string(REPLACE "\\" "\\\\" _korva_ruta "${_korva_ruta}")
string(REPLACE "%" "%%" _korva_ruta "${_korva_ruta}")
set(KORVA_EXEC "\"${_korva_ruta}\"")
set(_korva_entrada "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/korvadesk.desktop")
message(STATUS "Installing: ${_korva_entrada}")
configure_file("${KORVA_PLANTILLA}" "${_korva_entrada}" @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_korva_entrada}")
