-- Object definitions of the attached documents: one row per property of an object, in ORDEN
-- within the object. The list items LST_REQ, LST_RECT and LST_RECU are the rows of the
-- stored-documents lists; their seventh property is the document's number.
CREATE TABLE OBJETOS (
    OBJETO TEXT(20) NOT NULL,
    ORDEN INTEGER NOT NULL,
    CAMPO TEXT(30) NOT NULL,
    TIPO TEXT(3) NOT NULL,
    NUM INTEGER NOT NULL DEFAULT 0,
    DECIMALES INTEGER,
    TIPO_DATO TEXT(15),
    CONTADOR INTEGER NOT NULL DEFAULT 0,
    CONTADOR_ALTERNATIVO INTEGER NOT NULL DEFAULT 0,
    PARTIDA INTEGER,
    SUBPARTIDA TEXT(1),
    OBLIGATORIO TEXT(1),
    ADMITE_NEG TEXT(1),
    VAL_DEF TEXT(50),
    TIPO_EXT TEXT(10),
    LON_EXT INTEGER NOT NULL DEFAULT 0,
    TIPO_SAL TEXT(10),
    LON_SAL INTEGER NOT NULL DEFAULT 0,
    TAG TEXT(30),
    MODALIDAD TEXT(10),
    VAR_XML TEXT(30),
    DES_CAS TEXT(100),
    DES_EUS TEXT(100),
    PRIMARY KEY (OBJETO, CAMPO)
);
INSERT INTO OBJETOS VALUES ('LST_REQ', 10, 'NIF', 'STR', 9, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 0, '', 0, '', '', '', 'NIF', 'IFZ');
INSERT INTO OBJETOS VALUES ('LST_REQ', 20, 'NOMBRE', 'STR', 40, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 0, '', 0, '', '', '', 'Apellidos y nombre', 'Abizenak eta izena');
INSERT INTO OBJETOS VALUES ('LST_REQ', 30, 'CONCEPTO', 'STR', 100, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 0, '', 0, '', '', '', 'Concepto', 'Kontzeptua');
INSERT INTO OBJETOS VALUES ('LST_REQ', 40, 'EJERCICIO', 'LNG', 4, 0, 'ENTERO', 0, 0, 0, '', 'N', 'N', '', '', 0, '', 0, '', '', '', 'Ejercicio', 'Ekitaldia');
INSERT INTO OBJETOS VALUES ('LST_REQ', 50, 'PERIODO_CAS', 'STR', 40, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 0, '', 0, '', '', '', 'Periodo', 'Aldia');
INSERT INTO OBJETOS VALUES ('LST_REQ', 60, 'PERIODO_EUS', 'STR', 40, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 0, '', 0, '', '', '', 'Periodo', 'Aldia');
INSERT INTO OBJETOS VALUES ('LST_REQ', 70, 'SECUENCIA', 'LNG', 6, 0, 'ENTERO', 0, 0, 0, '', 'N', 'N', '', '', 0, '', 0, '', '', '', 'Nº documento', 'Agiri zk.');
INSERT INTO OBJETOS VALUES ('LST_REQ', 80, 'FECHA_ALTA', 'STR', 10, 0, 'FECHA', 0, 0, 0, '', 'N', 'N', '', '', 0, '', 0, '', '', '', 'Fecha de alta', 'Alta data');
INSERT INTO OBJETOS VALUES ('LST_RECT', 10, 'NIF', 'STR', 9, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 0, '', 0, '', '', '', 'NIF', 'IFZ');
INSERT INTO OBJETOS VALUES ('LST_RECT', 20, 'NOMBRE', 'STR', 40, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 0, '', 0, '', '', '', 'Apellidos y nombre', 'Abizenak eta izena');
INSERT INTO OBJETOS VALUES ('LST_RECT', 30, 'CONCEPTO', 'STR', 100, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 0, '', 0, '', '', '', 'Concepto', 'Kontzeptua');
INSERT INTO OBJETOS VALUES ('LST_RECT', 40, 'EJERCICIO', 'LNG', 4, 0, 'ENTERO', 0, 0, 0, '', 'N', 'N', '', '', 0, '', 0, '', '', '', 'Ejercicio', 'Ekitaldia');
INSERT INTO OBJETOS VALUES ('LST_RECT', 50, 'PERIODO_CAS', 'STR', 40, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 0, '', 0, '', '', '', 'Periodo', 'Aldia');
INSERT INTO OBJETOS VALUES ('LST_RECT', 60, 'PERIODO_EUS', 'STR', 40, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 0, '', 0, '', '', '', 'Periodo', 'Aldia');
INSERT INTO OBJETOS VALUES ('LST_RECT', 70, 'SECUENCIA', 'LNG', 6, 0, 'ENTERO', 0, 0, 0, '', 'N', 'N', '', '', 0, '', 0, '', '', '', 'Número', 'Zenbakia');
INSERT INTO OBJETOS VALUES ('LST_RECT', 80, 'FECHA_ALTA', 'STR', 10, 0, 'FECHA', 0, 0, 0, '', 'N', 'N', '', '', 0, '', 0, '', '', '', 'Fecha de alta', 'Alta data');
INSERT INTO OBJETOS VALUES ('LST_RECU', 10, 'NIF', 'STR', 9, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 0, '', 0, '', '', '', 'NIF', 'IFZ');
INSERT INTO OBJETOS VALUES ('LST_RECU', 20, 'NOMBRE', 'STR', 40, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 0, '', 0, '', '', '', 'Apellidos y nombre', 'Abizenak eta izena');
INSERT INTO OBJETOS VALUES ('LST_RECU', 30, 'CONCEPTO', 'STR', 100, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 0, '', 0, '', '', '', 'Concepto', 'Kontzeptua');
INSERT INTO OBJETOS VALUES ('LST_RECU', 40, 'EJERCICIO', 'LNG', 4, 0, 'ENTERO', 0, 0, 0, '', 'N', 'N', '', '', 0, '', 0, '', '', '', 'Ejercicio', 'Ekitaldia');
INSERT INTO OBJETOS VALUES ('LST_RECU', 50, 'PERIODO_CAS', 'STR', 40, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 0, '', 0, '', '', '', 'Periodo', 'Aldia');
INSERT INTO OBJETOS VALUES ('LST_RECU', 60, 'PERIODO_EUS', 'STR', 40, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 0, '', 0, '', '', '', 'Periodo', 'Aldia');
INSERT INTO OBJETOS VALUES ('LST_RECU', 70, 'SECUENCIA', 'LNG', 6, 0, 'ENTERO', 0, 0, 0, '', 'N', 'N', '', '', 0, '', 0, '', '', '', 'Número', 'Zenbakia');
INSERT INTO OBJETOS VALUES ('LST_RECU', 80, 'FECHA_ALTA', 'STR', 10, 0, 'FECHA', 0, 0, 0, '', 'N', 'N', '', '', 0, '', 0, '', '', '', 'Fecha de alta', 'Alta data');
