# Run by `cmake --install` twice, with KORVA_REGISTRO set to one of:
#   inicio — before anything is installed: notes which of the folders the installation may
#            make are missing (KORVA_ESCENARIO names the staged program folder), so that the
#            removal may remove them again once they are empty, and never one that was there;
#   fin    — after everything was installed: writes the record of the installation into its
#            program folder, lib/korva/instalado.txt, one line for each file installed
#            ("F <path>", the record itself among them) and for each folder it made
#            ("D <path>"), the paths as they stand on the installed system (without DESTDIR).
# The removal (lib/korva/desinstalar) reads that record.
set(_korva_programa "${CMAKE_INSTALL_PREFIX}/lib/korva")
if(KORVA_REGISTRO STREQUAL "inicio")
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
elseif(KORVA_REGISTRO STREQUAL "fin")
    set(_registro "${_korva_programa}/instalado.txt")
    set(_destino "$ENV{DESTDIR}")
    string(LENGTH "${_destino}" _largo)
    set(_texto "")
    foreach(_f IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
        if(_largo GREATER 0)
            string(FIND "${_f}" "${_destino}" _donde)
            if(_donde EQUAL 0)
                string(SUBSTRING "${_f}" ${_largo} -1 _f)
            endif()
        endif()
        string(APPEND _texto "F ${_f}\n")
    endforeach()
    string(APPEND _texto "F ${_registro}\n")
    # Only the folders that the installation made, and that stand now.
    foreach(_c IN LISTS KORVA_CARPETAS_NUEVAS)
        if(IS_DIRECTORY "${_destino}${_c}")
            string(APPEND _texto "D ${_c}\n")
        endif()
    endforeach()
    file(WRITE "${_destino}${_registro}" "${_texto}")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_destino}${_registro}")
endif()
