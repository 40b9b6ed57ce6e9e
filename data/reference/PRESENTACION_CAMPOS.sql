-- Columns of the filing manager's selection of returns (over the data database's view LST03),
-- in list order: query column, type, printed width, alignment (I, D, C), descriptions,
-- shown, sortable, place in the initial sort order, database column per language,
-- headings and formatting ("IMPORTE" amounts are shown in their screen form).
CREATE TABLE PRESENTACION_CAMPOS (
    ORDEN INTEGER NOT NULL PRIMARY KEY,
    CAMPO TEXT(30) NOT NULL,
    TIPO TEXT(3),
    LONGITUD INTEGER,
    ALINEACION TEXT(1),
    DES_CAS TEXT(60),
    DES_EUS TEXT(60),
    VISIBLE TEXT(1),
    ORDENABLE TEXT(1),
    ORDEN_INICIAL INTEGER,
    CAMPO_TABLA_CAS TEXT(30),
    CAMPO_TABLA_EUS TEXT(30),
    TIT_CAS TEXT(30),
    TIT_EUS TEXT(30),
    FORMATEO TEXT(10)
);
INSERT INTO PRESENTACION_CAMPOS VALUES (1, 'NIF', 'STR', 9, 'I', 'NIF del declarante', 'Aitortzailearen IFZ', 'S', 'S', 1, NULL, NULL, 'NIF', 'IFZ', NULL);
INSERT INTO PRESENTACION_CAMPOS VALUES (2, 'NOMBRE', 'STR', 30, 'I', 'Nombre o razón social', 'Izena edo sozietatearen izena', 'S', 'S', 0, NULL, NULL, 'Nombre', 'Izena', NULL);
INSERT INTO PRESENTACION_CAMPOS VALUES (3, 'MODELO', 'STR', 6, 'C', 'Modelo', 'Eredua', 'S', 'S', 0, NULL, NULL, 'Modelo', 'Eredua', NULL);
INSERT INTO PRESENTACION_CAMPOS VALUES (4, 'EJERCICIO', 'LNG', 9, 'C', 'Ejercicio', 'Ekitaldia', 'S', 'S', 2, NULL, NULL, 'Ejercicio', 'Ekitaldia', NULL);
INSERT INTO PRESENTACION_CAMPOS VALUES (5, 'PERIODO', 'STR', 7, 'C', 'Periodo', 'Aldia', 'S', 'S', 3, NULL, NULL, 'Periodo', 'Aldia', NULL);
INSERT INTO PRESENTACION_CAMPOS VALUES (6, 'TOTAL_RET', 'CUR', 15, 'D', 'Total retenciones', 'Atxikipenak guztira', 'S', 'S', 0, NULL, NULL, 'Retenciones', 'Atxikipenak', 'IMPORTE');
INSERT INTO PRESENTACION_CAMPOS VALUES (7, 'DEUDA_TRIB', 'CUR', 15, 'D', 'Cuota a ingresar', 'Ordaintzeko kuota', 'S', 'S', 0, NULL, NULL, 'A ingresar', 'Ordaintzeko', 'IMPORTE');
INSERT INTO PRESENTACION_CAMPOS VALUES (8, 'FECHA', 'DAT', 10, 'C', 'Fecha de presentación', 'Aurkezpen-data', 'S', 'S', 0, NULL, NULL, 'Presentada', 'Aurkeztua', NULL);
INSERT INTO PRESENTACION_CAMPOS VALUES (9, 'DESTINO', 'STR', 8, 'C', 'Destino', 'Helmuga', 'S', 'S', 0, NULL, NULL, 'Destino', 'Helmuga', NULL);
INSERT INTO PRESENTACION_CAMPOS VALUES (10, 'CONTADOR', 'LNG', 6, 'D', 'Contador', 'Kontagailua', 'N', 'N', 0, NULL, NULL, 'Contador', 'Kontagailua', NULL);
INSERT INTO PRESENTACION_CAMPOS VALUES (11, 'RECARGO', 'CUR', 15, 'D', 'Recargo', 'Errekargua', 'N', 'N', 0, NULL, NULL, 'Recargo', 'Errekargua', NULL);
INSERT INTO PRESENTACION_CAMPOS VALUES (12, 'DEUDA', 'STR', 1, 'I', 'Reconocimiento de deuda', 'Zorraren aintzatespena', 'N', 'N', 0, NULL, NULL, 'Deuda', 'Zorra', NULL);
INSERT INTO PRESENTACION_CAMPOS VALUES (13, 'APLAZAMIENTO', 'STR', 1, 'I', 'Solicitud de aplazamiento', 'Gerorapen eskabidea', 'N', 'N', 0, NULL, NULL, 'Aplazamiento', 'Gerorapena', NULL);
INSERT INTO PRESENTACION_CAMPOS VALUES (14, 'ENTIDAD', 'STR', 4, 'I', 'Entidad', 'Erakundea', 'N', 'N', 0, NULL, NULL, 'Entidad', 'Erakundea', NULL);
INSERT INTO PRESENTACION_CAMPOS VALUES (15, 'SUCURSAL', 'STR', 4, 'I', 'Sucursal', 'Sukurtsala', 'N', 'N', 0, NULL, NULL, 'Sucursal', 'Sukurtsala', NULL);
INSERT INTO PRESENTACION_CAMPOS VALUES (16, 'DC', 'STR', 2, 'I', 'Dígitos de control', 'Kontrol-digituak', 'N', 'N', 0, NULL, NULL, 'DC', 'KD', NULL);
INSERT INTO PRESENTACION_CAMPOS VALUES (17, 'CUENTA', 'STR', 10, 'I', 'Número de cuenta', 'Kontu-zenbakia', 'N', 'N', 0, NULL, NULL, 'Cuenta', 'Kontua', NULL);
INSERT INTO PRESENTACION_CAMPOS VALUES (18, 'HORA', 'STR', 8, 'C', 'Hora de presentación', 'Aurkezpen-ordua', 'N', 'N', 0, NULL, NULL, 'Hora', 'Ordua', NULL);
