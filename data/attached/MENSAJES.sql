-- Messages of the attached documents by object word: "CLS" the document classes, "GRV" the
-- errors and "AVI" the warnings of the checks, "PAN" the windows.
CREATE TABLE MENSAJES (
    OBJETO TEXT(20) NOT NULL,
    CODIGO INTEGER NOT NULL,
    TXT_CAS TEXT(255) NOT NULL,
    TXT_EUS TEXT(255) NOT NULL,
    PRIMARY KEY (OBJETO, CODIGO)
);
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
INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES ('PAN', 12, 'Documentación', 'Agiriak');
INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES ('PAN', 13, 'Aceptar', 'Onartu');
INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES ('PAN', 14, 'Cancelar', 'Ezeztatu');
