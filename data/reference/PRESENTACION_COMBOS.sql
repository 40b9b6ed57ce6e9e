-- Filters of the filing manager's selection window, left to right: the column filtered, the
-- column of the entries' texts, whether an entry for all values comes first, and the width
-- in twips (0 keeps the window's own).
CREATE TABLE PRESENTACION_COMBOS (
    ORDEN INTEGER NOT NULL PRIMARY KEY,
    NOMBRE TEXT(30) NOT NULL,
    DES_CAS TEXT(60),
    DES_EUS TEXT(60),
    CAMPO_CODIGO TEXT(30) NOT NULL,
    CAMPO_DESCRIPCION TEXT(30) NOT NULL,
    OPCION_TODOS TEXT(1),
    ANCHURA INTEGER
);
INSERT INTO PRESENTACION_COMBOS VALUES (1, 'EJERCICIO', 'Ejercicio', 'Ekitaldia', 'EJERCICIO', 'EJERCICIO', 'S', 0);
INSERT INTO PRESENTACION_COMBOS VALUES (2, 'MODELO', 'Modelo', 'Eredua', 'MODELO', 'MODELO', 'S', 0);
INSERT INTO PRESENTACION_COMBOS VALUES (3, 'PERIODO', 'Periodo', 'Aldia', 'PERIODO', 'PERIODO', 'S', 0);
INSERT INTO PRESENTACION_COMBOS VALUES (4, 'NIF', 'Declarante', 'Aitortzailea', 'NIF', 'NOMBRE', 'S', 3000);
