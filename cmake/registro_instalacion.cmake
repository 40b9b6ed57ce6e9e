# Run by `cmake --install` twice, with KORVA_REGISTRO set to one of:
#   inicio — before anything is installed: refuses a prefix whose path the lists of what is
#            installed cannot hold (below); notes which of the folders the installation may
#            make are missing (KORVA_ESCENARIO names the staged program folder), so that the
#            removal may remove them again once they are empty, and never one that was there;
#            and reads the record that an earlier installation left under this prefix, whose
#            files and folders an update keeps on record for the removal;
#   fin    — after everything was installed: makes every folder that this installation or an
#            earlier one made readable and enterable by every account, whatever the umask, and
#            writes the record of the installation into its program folder,
#            lib/korva/instalado.txt (0644), one line for each file installed ("F <path>", the
#            record itself among them) and for each folder made ("D <path>"), the paths as they
#            stand on the installed system (without DESTDIR).
# The removal (lib/korva/desinstalar) reads that record.
#
# The record has a line for each path, and CMake hands over what it installed as a list whose
# items a ";" parts and a "[" or "]" joins, and takes a "\" for a separator of its own: no
# record could tell such a path from its neighbours, so a prefix (with DESTDIR) that holds a
# line end or one of those characters is refused before anything is made.
set(_korva_programa "${CMAKE_INSTALL_PREFIX}/lib/korva")
set(_korva_registro "${_korva_programa}/instalado.txt")
string(REGEX REPLACE "/+$" "" _korva_prefijo "${CMAKE_INSTALL_PREFIX}")

# Runs chmod with the mode on the paths that follow it, when there are any; a failure stops
# the installation.
function(_korva_chmod modo)
    if(ARGN)
        execute_process(COMMAND chmod ${modo} -- ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
    endif()
endfunction()

if(KORVA_REGISTRO STREQUAL "inicio")
    set(_ruta "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
    set(_partida FALSE)
    foreach(_c "\n" "[" "]" "\\")
        string(FIND "${_ruta}" "${_c}" _donde)
        if(NOT _donde EQUAL -1)
            set(_partida TRUE)
        endif()
    endforeach()
    string(FIND "${_ruta}" ";" _donde)
    if(NOT _donde EQUAL -1)
        set(_partida TRUE)
    endif()
    if(_partida)
        set(_idioma "$ENV{LC_ALL}")
        if(_idioma STREQUAL "")
            set(_idioma "$ENV{LC_MESSAGES}")
        endif()
        if(_idioma STREQUAL "")
            set(_idioma "$ENV{LANG}")
        endif()
        if(_idioma MATCHES "^eu")
            message(FATAL_ERROR
                "Ez da instalatzen «${_ruta}» azpian: instalazioaren bideek ezin dute lerro-"
                "jauzirik, «;», «[», «]» edo «\\» karaktererik izan, instalatutakoaren "
                "zerrendek eta erregistroak (lib/korva/instalado.txt) ezin baitituzte "
                "bereizi. Ez da ezer egin; aukeratu beste aurrizki bat.")
        else()
            message(FATAL_ERROR
                "No se instala bajo «${_ruta}»: las rutas de la instalación no pueden tener "
                "saltos de línea, «;», «[», «]» ni «\\», que las listas de lo instalado y el "
                "registro (lib/korva/instalado.txt) no sabrían separar. No se ha hecho nada; "
                "elija otro prefijo.")
        endif()
    endif()

    # The prefix and the folders above it, the folders of the install rules and every
    # folder of the staged program folder.
    set(_candidatas "")
    set(_c "${CMAKE_INSTALL_PREFIX}")
    while(NOT _c STREQUAL "" AND NOT _c STREQUAL "/")
        list(APPEND _candidatas "${_c}")
        get_filename_component(_c "${_c}" DIRECTORY)
    endwhile()
    foreach(_d bin lib lib/korva share share/applications share/icons share/icons/hicolor
               share/icons/hicolor/scalable share/icons/hicolor/scalable/apps)
        list(APPEND _candidatas "${CMAKE_INSTALL_PREFIX}/${_d}")
    endforeach()
    file(GLOB_RECURSE _debajo LIST_DIRECTORIES true RELATIVE "${KORVA_ESCENARIO}"
         "${KORVA_ESCENARIO}/*")
    foreach(_d IN LISTS _debajo)
        if(IS_DIRECTORY "${KORVA_ESCENARIO}/${_d}")
            list(APPEND _candidatas "${_korva_programa}/${_d}")
        endif()
    endforeach()
    set(KORVA_CARPETAS_NUEVAS "")
    foreach(_c IN LISTS _candidatas)
        if(NOT IS_DIRECTORY "$ENV{DESTDIR}${_c}")
            list(APPEND KORVA_CARPETAS_NUEVAS "${_c}")
        endif()
    endforeach()

    # The earlier record's lines: its files below the prefix, and its folders (the prefix, the
    # folders above it and below it). A line that names anything else, or that the list of
    # lines would not keep apart, is no installation's.
    set(KORVA_REGISTRO_ANTERIOR "")
    set(_anterior "$ENV{DESTDIR}${_korva_registro}")
    if(EXISTS "${_anterior}" AND NOT IS_DIRECTORY "${_anterior}")
        file(READ "${_anterior}" _texto)
        string(REGEX REPLACE "[][;\\]" "<partida>" _texto "${_texto}")
        string(REPLACE "\n" ";" _lineas "${_texto}")
        foreach(_linea IN LISTS _lineas)
            if(_linea MATCHES "<partida>" OR NOT _linea MATCHES "^([FD]) (/.*)$")
                continue()
            endif()
            set(_tipo "${CMAKE_MATCH_1}")
            set(_p "${CMAKE_MATCH_2}")
            string(FIND "${_p}" "${_korva_prefijo}/" _bajo)
            string(FIND "${_korva_prefijo}/" "${_p}/" _sobre)
            if(_bajo EQUAL 0 OR (_tipo STREQUAL "D" AND (_sobre EQUAL 0 OR
                                                         _p STREQUAL _korva_prefijo)))
                list(APPEND KORVA_REGISTRO_ANTERIOR "${_linea}")
            endif()
        endforeach()
    endif()
elseif(KORVA_REGISTRO STREQUAL "fin")
    set(_destino "$ENV{DESTDIR}")
    string(LENGTH "${_destino}" _largo)
    set(_ficheros "")
    foreach(_f IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
        if(_largo GREATER 0)
            string(FIND "${_f}" "${_destino}" _donde)
            if(_donde EQUAL 0)
                string(SUBSTRING "${_f}" ${_largo} -1 _f)
            endif()
        endif()
        list(APPEND _ficheros "${_f}")
    endforeach()
    # Only the folders that the installation made, and that stand now.
    set(_carpetas "")
    foreach(_c IN LISTS KORVA_CARPETAS_NUEVAS)
        if(IS_DIRECTORY "${_destino}${_c}")
            list(APPEND _carpetas "${_c}")
        endif()
    endforeach()
    # What an earlier installation under this prefix installed or made, where it stands still:
    # an update keeps it on record, so that the removal removes it too.
    foreach(_linea IN LISTS KORVA_REGISTRO_ANTERIOR)
        string(SUBSTRING "${_linea}" 2 -1 _p)
        if(_linea MATCHES "^D ")
            if(IS_DIRECTORY "${_destino}${_p}")
                list(APPEND _carpetas "${_p}")
            endif()
        elseif(IS_SYMLINK "${_destino}${_p}" OR
               (EXISTS "${_destino}${_p}" AND NOT IS_DIRECTORY "${_destino}${_p}"))
            list(APPEND _ficheros "${_p}")
        endif()
    endforeach()
    list(APPEND _ficheros "${_korva_registro}")
    list(REMOVE_DUPLICATES _ficheros)
    list(REMOVE_DUPLICATES _carpetas)
    # The installation serves every account: its folders are readable and enterable by all,
    # and its files readable by all and its programs runnable by all, whatever the umask they
    # were made or built under (the other bits stay as they are; a link is left alone).
    list(TRANSFORM _carpetas PREPEND "${_destino}" OUTPUT_VARIABLE _abrir)
    _korva_chmod(go+rx ${_abrir})
    set(_leer "")
    foreach(_f IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
        if(NOT IS_SYMLINK "${_f}" AND EXISTS "${_f}" AND NOT IS_DIRECTORY "${_f}")
            list(APPEND _leer "${_f}")
        endif()
    endforeach()
    _korva_chmod(go+rX ${_leer})
    set(_texto "")
    foreach(_f IN LISTS _ficheros)
        string(APPEND _texto "F ${_f}\n")
    endforeach()
    foreach(_c IN LISTS _carpetas)
        string(APPEND _texto "D ${_c}\n")
    endforeach()
    file(WRITE "${_destino}${_korva_registro}" "${_texto}")
    file(CHMOD "${_destino}${_korva_registro}"
         PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_destino}${_korva_registro}")
endif()
