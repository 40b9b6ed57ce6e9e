-- Input formats of the screens: how a bound control shows, accepts and hands over a value.
-- FORMATO_GENERICO is FECHA, HORA, IMPORTE, NUMERO, CODIGO or TEXTO; flag columns hold "S" or
-- "N". A format of a free text takes its length from the object catalog; amounts have two
-- decimals, and a LONGITUD of 0 gives them 21 places.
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

-- Amounts of the return's boxes: thousands separators, a point typed as the decimal comma.
INSERT INTO INTERFACES_PAN_FORMATOS VALUES ('IMPORTE', 'IMPORTE', 'S', 'N', 17, 2, 'N', 'N', 'N', 'N', 'S', 'S', 'N', 'N', 'N', '', '');
INSERT INTO INTERFACES_PAN_FORMATOS VALUES ('IMPORTE_CERO', 'IMPORTE', 'S', 'N', 17, 2, 'N', 'N', 'N', 'S', 'S', 'S', 'N', 'N', 'N', '', '');
INSERT INTO INTERFACES_PAN_FORMATOS VALUES ('IMPORTE_SIGNO', 'IMPORTE', 'S', 'S', 18, 2, 'N', 'N', 'N', 'N', 'S', 'S', 'N', 'N', 'N', '', '');
-- Whole numbers: numbers of recipients, years, counters.
INSERT INTO INTERFACES_PAN_FORMATOS VALUES ('ENTERO', 'NUMERO', 'N', 'N', 0, 0, 'N', 'N', 'N', 'N', 'N', 'S', 'N', 'N', 'N', '', '');
INSERT INTO INTERFACES_PAN_FORMATOS VALUES ('ENTERO_MILES', 'NUMERO', 'S', 'N', 0, 0, 'N', 'N', 'N', 'N', 'N', 'S', 'N', 'N', 'N', '', '');
-- Tax ids: letters and digits, turned to upper case while typed.
INSERT INTO INTERFACES_PAN_FORMATOS VALUES ('NIF', 'TEXTO', 'N', 'N', 0, 0, 'N', 'N', 'S', 'N', 'N', 'N', 'S', 'S', 'N', '', '');
-- Dates and times.
INSERT INTO INTERFACES_PAN_FORMATOS VALUES ('FECHA', 'FECHA', 'N', 'N', 10, 0, 'N', 'N', 'N', 'N', 'N', 'S', 'N', 'N', 'N', '', '');
INSERT INTO INTERFACES_PAN_FORMATOS VALUES ('HORA', 'HORA', 'N', 'N', 8, 0, 'N', 'N', 'N', 'N', 'N', 'S', 'N', 'N', 'N', '', '');
-- Codes: digits only; province codes, bank and branch codes filled with zeros on the left.
INSERT INTO INTERFACES_PAN_FORMATOS VALUES ('CODIGO', 'CODIGO', 'N', 'N', 0, 0, 'N', 'N', 'N', 'N', 'N', 'S', 'N', 'N', 'N', '', '');
INSERT INTO INTERFACES_PAN_FORMATOS VALUES ('CODIGO_PROVINCIA', 'CODIGO', 'N', 'N', 2, 0, 'S', 'N', 'N', 'N', 'N', 'S', 'N', 'N', 'N', '', '');
INSERT INTO INTERFACES_PAN_FORMATOS VALUES ('CODIGO_CEROS', 'CODIGO', 'N', 'N', 0, 0, 'S', 'N', 'N', 'N', 'N', 'S', 'N', 'N', 'N', '', '');
-- Free texts: names and addresses in upper case; a flag "S" or "N".
INSERT INTO INTERFACES_PAN_FORMATOS VALUES ('TEXTO', 'TEXTO', 'N', 'N', 0, 0, 'N', 'N', 'N', 'N', 'N', 'S', 'N', 'N', 'N', '', '');
INSERT INTO INTERFACES_PAN_FORMATOS VALUES ('TEXTO_MAYUSCULAS', 'TEXTO', 'N', 'N', 0, 0, 'N', 'N', 'S', 'N', 'N', 'S', 'N', 'N', 'N', '', '');
INSERT INTO INTERFACES_PAN_FORMATOS VALUES ('MARCA', 'TEXTO', 'N', 'N', 0, 0, 'N', 'N', 'S', 'N', 'N', 'N', 'N', 'N', 'N', 'SN', '');
-- Texts of digits only (activity section, bank account) and activity headings (digits only:
-- a heading prints as a whole number).
INSERT INTO INTERFACES_PAN_FORMATOS VALUES ('TEXTO_DIGITOS', 'TEXTO', 'N', 'N', 0, 0, 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'S', 'N', '', '');
INSERT INTO INTERFACES_PAN_FORMATOS VALUES ('EPIGRAFE', 'TEXTO', 'N', 'N', 0, 0, 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'S', 'N', '', '');
