-- Columns of the declarant list of the backup content report, in the order of the query
-- RESUMEN_DECLARANTES of the data database. LONGITUD is the column's width in twips;
-- ALINEACION "C" centred, "D" right-aligned, anything else left-aligned; a TIPO beginning
-- with "IM" marks an amount.
CREATE TABLE COPIASEGURIDAD_CAMPOS (
    CAMPO TEXT(30) NOT NULL PRIMARY KEY,
    TIPO TEXT(10) NOT NULL,
    LONGITUD INTEGER NOT NULL,
    ALINEACION TEXT(1),
    DES_CAS TEXT(60),
    DES_EUS TEXT(60),
    TIT_CAS TEXT(30),
    TIT_EUS TEXT(30),
    VISIBLE TEXT(1),
    ORDEN INTEGER NOT NULL
);
INSERT INTO COPIASEGURIDAD_CAMPOS VALUES ('NIF', 'STR', 1200, 'I', 'NIF del declarante', 'Aitorlearen IFZ', 'NIF', 'IFZ', 'S', 1);
INSERT INTO COPIASEGURIDAD_CAMPOS VALUES ('NOMBRE', 'STR', 2700, 'I', 'Apellidos y nombre o razón social', 'Abizenak eta izena edo sozietatearen izena', 'Nombre o razón social', 'Izena edo sozietatea', 'S', 2);
INSERT INTO COPIASEGURIDAD_CAMPOS VALUES ('MUNICIPIO', 'STR', 1500, 'I', 'Municipio del domicilio', 'Helbidearen udalerria', 'Municipio', 'Udalerria', 'S', 3);
INSERT INTO COPIASEGURIDAD_CAMPOS VALUES ('PROVINCIA', 'STR', 1200, 'I', 'Provincia del domicilio', 'Helbidearen probintzia', 'Provincia', 'Probintzia', 'S', 4);
INSERT INTO COPIASEGURIDAD_CAMPOS VALUES ('DECLARACIONES', 'NUM', 1000, 'D', 'Número de declaraciones guardadas', 'Gordetako aitorpen kopurua', 'Declaraciones', 'Aitorpenak', 'S', 5);
