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
-- What keeps the user's own database of documents from being made or brought up to date.
INSERT INTO MENSAJES VALUES ('CON', 3, 'No se puede crear la base de datos de los documentos adjuntos en la carpeta de datos:', 'Ezin da erantsitako dokumentuen datu-basea sortu datu-karpetan:');
INSERT INTO MENSAJES VALUES ('CON', 4, 'falta el permiso de escritura.', 'idazteko baimena falta da.');
INSERT INTO MENSAJES VALUES ('CON', 5, 'No se puede leer la base de datos de los documentos adjuntos de la instalación:', 'Ezin da instalazioko erantsitako dokumentuen datu-basea irakurri:');
INSERT INTO MENSAJES VALUES ('CON', 6, 'falta el fichero; vuelva a instalar el programa.', 'fitxategia falta da; instalatu programa berriro.');
INSERT INTO MENSAJES VALUES ('CON', 7, 'falta el permiso de lectura.', 'irakurtzeko baimena falta da.');
INSERT INTO MENSAJES VALUES ('CON', 8, 'No se pueden poner al día las definiciones de los documentos adjuntos:', 'Ezin dira erantsitako dokumentuen definizioak eguneratu:');
INSERT INTO MENSAJES VALUES ('CON', 9, 'No se puede usar la base de datos de los documentos adjuntos de la carpeta de datos:', 'Ezin da datu-karpetako erantsitako dokumentuen datu-basea erabili:');
INSERT INTO MENSAJES VALUES ('CON', 10, 'no es una carpeta ni un fichero, sino un enlace a otro lugar: pida a quien administra la carpeta de datos que lo retire.', 'ez da karpeta edo fitxategi bat, beste leku baterako esteka baizik: eskatu datu-karpeta kudeatzen duenari kentzeko.');
INSERT INTO MENSAJES VALUES ('CON', 11, 'no es una base de datos de los documentos adjuntos: pida a quien administra la carpeta de datos que la retire.', 'ez da erantsitako dokumentuen datu-basea: eskatu datu-karpeta kudeatzen duenari kentzeko.');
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

-- The document classes ("CLS"), the errors ("GRV") and warnings ("AVI") of the documents' checks.
INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES ('CLS', 1, 'Ya existe un documento guardado con este número. Cierre el documento y vuelva a abrirlo para obtener un número nuevo.', 'Zenbaki hau duen agiri bat gordeta dago jada. Itxi agiria eta ireki berriro zenbaki berri bat lortzeko.');
INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES ('CLS', 2, 'Recurso de reposición', 'Berraztertzeko errekurtsoa');
INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES ('CLS', 3, 'Contestación a requerimiento', 'Errekerimenduari erantzuna');
INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES ('CLS', 4, 'Solicitud de rectificación', 'Zuzentzeko eskaera');
INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES ('CLS', 5, 'No se ha podido numerar el documento: no se guarda.', 'Ezin izan da agiria zenbakitu: ez da gordetzen.');
INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES ('GRV', 1, 'Falta un dato obligatorio', 'Derrigorrezko datu bat falta da');
INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES ('GRV', 2, 'El NIF no es correcto', 'IFZ ez da zuzena');
INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES ('GRV', 3, 'Los datos bancarios no son correctos', 'Banku datuak ez dira zuzenak');
INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES ('GRV', 4, 'Marque un único acto recurrido', 'Markatu errekurritutako egintza bakar bat');
INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES ('GRV', 5, 'Ha marcado una garantía: indique el importe garantizado', 'Berme bat markatu duzu: adierazi bermatutako zenbatekoa');
INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES ('GRV', 6, 'El NIF del representante no puede ser el del interesado', 'Ordezkariaren IFZ ezin da interesdunarena izan');
INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES ('AVI', 1, 'No ha escrito alegaciones ni documentación. ¿Desea continuar?', 'Ez duzu alegaziorik ez agiririk idatzi. Jarraitu nahi duzu?');
INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES ('PAN', 11, 'Alegaciones', 'Alegazioak');
INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES ('PAN', 12, 'Documentación que se acompaña', 'Erantsitako agiriak');
