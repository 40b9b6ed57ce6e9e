-- Periods of the returns, as the lists "CODIGOS", "PERIODOS", "INI_PER" and "FIN_PER" read them:
-- the months (form 111) and the quarters (form 110), with first and last month and last day.
CREATE TABLE LISTA_PERIODOS (
    ORDEN INTEGER NOT NULL PRIMARY KEY,
    CODIGO TEXT(3) NOT NULL UNIQUE,
    TXTCAS TEXT(30),
    TXTEUS TEXT(30),
    MESINI INTEGER,
    MESFIN INTEGER,
    DIAS INTEGER
);
INSERT INTO LISTA_PERIODOS VALUES (1, '01M', 'Enero', 'Urtarrila', 1, 1, 31);
INSERT INTO LISTA_PERIODOS VALUES (2, '02M', 'Febrero', 'Otsaila', 2, 2, 28);
INSERT INTO LISTA_PERIODOS VALUES (3, '03M', 'Marzo', 'Martxoa', 3, 3, 31);
INSERT INTO LISTA_PERIODOS VALUES (4, '04M', 'Abril', 'Apirila', 4, 4, 30);
INSERT INTO LISTA_PERIODOS VALUES (5, '05M', 'Mayo', 'Maiatza', 5, 5, 31);
INSERT INTO LISTA_PERIODOS VALUES (6, '06M', 'Junio', 'Ekaina', 6, 6, 30);
INSERT INTO LISTA_PERIODOS VALUES (7, '07M', 'Julio', 'Uztaila', 7, 7, 31);
INSERT INTO LISTA_PERIODOS VALUES (8, '08M', 'Agosto', 'Abuztua', 8, 8, 31);
INSERT INTO LISTA_PERIODOS VALUES (9, '09M', 'Septiembre', 'Iraila', 9, 9, 30);
INSERT INTO LISTA_PERIODOS VALUES (10, '10M', 'Octubre', 'Urria', 10, 10, 31);
INSERT INTO LISTA_PERIODOS VALUES (11, '11M', 'Noviembre', 'Azaroa', 11, 11, 30);
INSERT INTO LISTA_PERIODOS VALUES (12, '12M', 'Diciembre', 'Abendua', 12, 12, 31);
INSERT INTO LISTA_PERIODOS VALUES (13, '1T', 'Primer trimestre', 'Lehen hiruhilekoa', 1, 3, 31);
INSERT INTO LISTA_PERIODOS VALUES (14, '2T', 'Segundo trimestre', 'Bigarren hiruhilekoa', 4, 6, 30);
INSERT INTO LISTA_PERIODOS VALUES (15, '3T', 'Tercer trimestre', 'Hirugarren hiruhilekoa', 7, 9, 30);
INSERT INTO LISTA_PERIODOS VALUES (16, '4T', 'Cuarto trimestre', 'Laugarren hiruhilekoa', 10, 12, 31);
