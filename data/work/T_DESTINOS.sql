-- Destinations of a printed or filed return (DECLARACION110.DESTINO).
CREATE TABLE T_DESTINOS (
    CODIGO TEXT(1) NOT NULL PRIMARY KEY,
    DES_CAS TEXT(50),
    DES_EUS TEXT(50)
);
INSERT INTO T_DESTINOS VALUES ('P', 'Impresa', 'Inprimatua');
INSERT INTO T_DESTINOS VALUES ('I', 'Fichero para Internet', 'Interneterako fitxategia');
