# Writes SALIDA, the table T_DEFINICIONES of the attached documents' template: one row with
# the digest of the SQL files of CARPETA, names and contents, in name order.
file(GLOB ficheros "${CARPETA}/*.sql")
list(SORT ficheros)
set(todo "")
foreach(f IN LISTS ficheros)
    get_filename_component(nombre "${f}" NAME)
    file(SHA256 "${f}" huella)
    string(APPEND todo "${nombre} ${huella}\n")
endforeach()
string(SHA256 huella "${todo}")
file(WRITE "${SALIDA}.nuevo"
    "-- The mark of the definitions this template was built from.\n"
    "CREATE TABLE T_DEFINICIONES (HUELLA TEXT(64) NOT NULL PRIMARY KEY);\n"
    "INSERT INTO T_DEFINICIONES VALUES ('${huella}');\n")
file(RENAME "${SALIDA}.nuevo" "${SALIDA}")
