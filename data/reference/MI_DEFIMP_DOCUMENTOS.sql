-- The documents that the print engine prints: one per model of the return. MARCAS lists the
-- mark names every page of the document carries; "NET" tells the print program which pages
-- form the printed copies ("N") and which the copy of an online filing ("S").
CREATE TABLE MI_DEFIMP_DOCUMENTOS (
    ID_DOCUMENTO TEXT(20) NOT NULL PRIMARY KEY,
    DES_CAS TEXT(100) NOT NULL,
    DES_EUS TEXT(100) NOT NULL,
    MARCAS TEXT(255)
);
INSERT INTO MI_DEFIMP_DOCUMENTOS VALUES ('110', 'Modelo 110. Retenciones e ingresos a cuenta. Declaración trimestral', '110 eredua. Atxikipenak eta konturako sarrerak. Hiruhileko aitorpena', 'NET');
INSERT INTO MI_DEFIMP_DOCUMENTOS VALUES ('111', 'Modelo 111. Retenciones e ingresos a cuenta. Declaración mensual', '111 eredua. Atxikipenak eta konturako sarrerak. Hileko aitorpena', 'NET');
