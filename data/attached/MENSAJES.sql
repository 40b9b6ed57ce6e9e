-- Numbered messages of the attached documents, by object word: "CON" is loaded at start-up,
-- "PAN" holds the windows' texts.
CREATE TABLE MENSAJES (
    OBJETO TEXT(20) NOT NULL,
    CODIGO INTEGER NOT NULL,
    TXT_CAS TEXT(255) NOT NULL,
    TXT_EUS TEXT(255) NOT NULL,
    PRIMARY KEY (OBJETO, CODIGO)
);
INSERT INTO MENSAJES VALUES ('CON', 1, 'Aceptar', 'Onartu');
INSERT INTO MENSAJES VALUES ('CON', 2, 'Cancelar', 'Utzi');
INSERT INTO MENSAJES VALUES ('PAN', 3, '&Ordenar por NIF', '&IFZaren arabera ordenatu');
INSERT INTO MENSAJES VALUES ('PAN', 4, '&Ordenar por nombre', '&Izenaren arabera ordenatu');
INSERT INTO MENSAJES VALUES ('PAN', 5, 'Contestaciones a requerimientos guardadas', 'Gordetako errekerimenduen erantzunak');
INSERT INTO MENSAJES VALUES ('PAN', 6, 'Documentos listados:', 'Zerrendatutako agiriak:');
INSERT INTO MENSAJES VALUES ('PAN', 7, 'Solicitudes de rectificación guardadas', 'Gordetako zuzentzeko eskaerak');
INSERT INTO MENSAJES VALUES ('PAN', 8, 'Documentos listados:', 'Zerrendatutako agiriak:');
INSERT INTO MENSAJES VALUES ('PAN', 9, 'Recursos de reposición guardados', 'Gordetako berraztertzeko errekurtsoak');
INSERT INTO MENSAJES VALUES ('PAN', 10, 'Recursos listados:', 'Zerrendatutako errekurtsoak:');
INSERT INTO MENSAJES VALUES ('PAN', 13, '&Aceptar', '&Onartu');
INSERT INTO MENSAJES VALUES ('PAN', 14, '&Cancelar', '&Utzi');
INSERT INTO MENSAJES VALUES ('PAN', 15, 'Localidad', 'Herria');
INSERT INTO MENSAJES VALUES ('PAN', 16, 'Ejemplares para el interesado', 'Interesdunarentzako aleak');
INSERT INTO MENSAJES VALUES ('PAN', 17, 'Número de ejemplares', 'Ale kopurua');
INSERT INTO MENSAJES VALUES ('PAN', 18, 'Ejemplares para la Administración', 'Administrazioarentzako aleak');
INSERT INTO MENSAJES VALUES ('PAN', 19, 'Fecha', 'Data');
INSERT INTO MENSAJES VALUES ('PAN', 20, 'Impresora', 'Inprimagailua');
INSERT INTO MENSAJES VALUES ('PAN', 21, 'La fecha no es correcta.', 'Data ez da zuzena.');
INSERT INTO MENSAJES VALUES ('PAN', 23, 'No hay ningún ejemplar que imprimir.', 'Ez dago inprimatzeko alerik.');
INSERT INTO MENSAJES VALUES ('PAN', 24, 'Opciones de impresión', 'Inprimatzeko aukerak');
INSERT INTO MENSAJES VALUES ('PAN', 25, 'Listado de documentos -', 'Agirien zerrenda -');
INSERT INTO MENSAJES VALUES ('PAN', 26, 'Falta un dato obligatorio.', 'Derrigorrezko datu bat falta da.');
