-- Input formats of the attached documents' screens (see the main program's table of the
-- same name for the meaning of the columns).
CREATE TABLE INTERFACES_PAN_FORMATOS (
    FORMATO TEXT(30) NOT NULL PRIMARY KEY,
    FORMATO_GENERICO TEXT(10) NOT NULL,
    SEPARADORES_MILES TEXT(1),
    SIGNO TEXT(1),
    LONGITUD INTEGER,
    DECIMALES INTEGER,
    CEROS_IZQUIERDA TEXT(1),
    CEROS_DERECHA TEXT(1),
    MAYUSCULAS TEXT(1),
    MOSTRAR_CERO TEXT(1),
    PUNTO_COMA TEXT(1),
    CUALQUIER_CARACTER TEXT(1),
    ALFABETICOS TEXT(1),
    DIGITOS TEXT(1),
    ESPACIOS TEXT(1),
    OTROS_CARACTERES TEXT(30),
    PROHIBIDOS TEXT(30)
);
INSERT INTO INTERFACES_PAN_FORMATOS VALUES ('ENTERO', 'NUMERO', 'N', 'N', 0, 0, 'N', 'N', 'N', 'N', 'N', 'S', 'N', 'N', 'N', '', '');
INSERT INTO INTERFACES_PAN_FORMATOS VALUES ('NIF', 'TEXTO', 'N', 'N', 0, 0, 'N', 'N', 'S', 'N', 'N', 'N', 'S', 'S', 'N', '', '');
-- The free texts and the digit-only boxes of the persons windows.
INSERT INTO INTERFACES_PAN_FORMATOS VALUES ('TEXTO', 'TEXTO', 'N', 'N', 0, 0, 'N', 'N', 'N', 'N', 'N', 'S', 'N', 'N', 'N', '', '');
INSERT INTO INTERFACES_PAN_FORMATOS VALUES ('TEXTO_DIGITOS', 'TEXTO', 'N', 'N', 0, 0, 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'S', 'N', '', '');
-- Amounts, with thousands separators and two decimals.
INSERT INTO INTERFACES_PAN_FORMATOS VALUES ('IMPORTE', 'IMPORTE', 'S', 'N', 17, 2, 'N', 'N', 'N', 'N', 'S', 'S', 'N', 'N', 'N', '', '');
