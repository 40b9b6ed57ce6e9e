-- Definitions of the validation errors: the codes that the declarant and return checks
-- register, with their texts, severity ("GRAVE", "AVISO" or "MENSAJE") and display order.
-- Every code the checks register is grave; the main program also builds the list "ERRORES"
-- from this table.
CREATE TABLE LISTA_ERRORES (
    CODIGO INTEGER NOT NULL PRIMARY KEY,
    TXT_CAS TEXT(200) NOT NULL,
    TXT_EUS TEXT(200) NOT NULL,
    TIPO TEXT(7) NOT NULL,
    ORDEN INTEGER NOT NULL
);
-- Declarant
INSERT INTO LISTA_ERRORES VALUES (1, 'Falta un dato obligatorio', 'Derrigorrezko datu bat falta da', 'GRAVE', 10);
INSERT INTO LISTA_ERRORES VALUES (2, 'El domicilio está incompleto', 'Helbidea osatu gabe dago', 'GRAVE', 60);
INSERT INTO LISTA_ERRORES VALUES (3, 'El nombre no tiene las palabras que requiere el tipo de NIF', 'Izenak ez ditu IFZ motak eskatzen dituen hitzak', 'GRAVE', 50);
INSERT INTO LISTA_ERRORES VALUES (7, 'El NIF no es válido', 'IFZ ez da baliozkoa', 'GRAVE', 40);
INSERT INTO LISTA_ERRORES VALUES (9, 'La cuenta bancaria no es válida', 'Banku-kontua ez da baliozkoa', 'GRAVE', 130);
INSERT INTO LISTA_ERRORES VALUES (13, 'La provincia no está en la lista de provincias', 'Probintzia ez dago probintzien zerrendan', 'GRAVE', 70);
INSERT INTO LISTA_ERRORES VALUES (14, 'El código de provincia no corresponde a la provincia', 'Probintziaren kodea ez dator bat probintziarekin', 'GRAVE', 80);
INSERT INTO LISTA_ERRORES VALUES (15, 'La sigla de la vía no está en la lista', 'Bide-mota ez dago zerrendan', 'GRAVE', 100);
INSERT INTO LISTA_ERRORES VALUES (16, 'La sección de la actividad no está en la lista', 'Jardueraren atala ez dago zerrendan', 'GRAVE', 110);
INSERT INTO LISTA_ERRORES VALUES (17, 'El epígrafe no pertenece a la sección de la actividad', 'Epigrafea ez da jardueraren atalekoa', 'GRAVE', 120);
INSERT INTO LISTA_ERRORES VALUES (18, 'El importe tiene más cifras de las permitidas', 'Zenbatekoak onartutakoak baino zifra gehiago ditu', 'GRAVE', 20);
INSERT INTO LISTA_ERRORES VALUES (19, 'El código postal no corresponde a ninguna provincia', 'Posta-kodea ez dagokio inongo probintziari', 'GRAVE', 90);
-- Return
INSERT INTO LISTA_ERRORES VALUES (100, 'La declaración no contiene datos', 'Aitorpenak ez du daturik', 'GRAVE', 200);
INSERT INTO LISTA_ERRORES VALUES (101, 'Hay perceptores sin importe de las percepciones', 'Hartzaileak daude ordainsarien zenbatekorik gabe', 'GRAVE', 210);
INSERT INTO LISTA_ERRORES VALUES (102, 'Hay importe de las percepciones sin perceptores', 'Ordainsarien zenbatekoa dago hartzailerik gabe', 'GRAVE', 220);
INSERT INTO LISTA_ERRORES VALUES (103, 'Hay retenciones sin perceptores ni importe de las percepciones', 'Atxikipenak daude hartzailerik eta ordainsarien zenbatekorik gabe', 'GRAVE', 230);
INSERT INTO LISTA_ERRORES VALUES (104, 'El recargo debe ser al menos el 5 % del total de las retenciones', 'Errekarguak atxikipen guztien % 5 izan behar du gutxienez', 'GRAVE', 250);
INSERT INTO LISTA_ERRORES VALUES (105, 'Las retenciones deben ser menores que el importe de las percepciones', 'Atxikipenek ordainsarien zenbatekoa baino txikiagoak izan behar dute', 'GRAVE', 240);
INSERT INTO LISTA_ERRORES VALUES (106, 'El resultado de la declaración no puede ser negativo', 'Aitorpenaren emaitza ezin da negatiboa izan', 'GRAVE', 260);
