-- Periods of the returns that a document's header offers, by kind: the annual period has the
-- code '0', the quarters the codes '1' to '4' (numbers above 0), the months codes that are
-- not numbers ('M01' to 'M12'). ORDEN is the period's number that a document stores.
CREATE TABLE LISTA_PERIODOS (
    ORDEN INTEGER NOT NULL PRIMARY KEY,
    VALOR TEXT(3) NOT NULL UNIQUE,
    TXTCAS TEXT(40) NOT NULL,
    TXTEUS TEXT(40) NOT NULL
);
INSERT INTO LISTA_PERIODOS VALUES (1, '0', 'Anual', 'Urtekoa');
INSERT INTO LISTA_PERIODOS VALUES (2, '1', 'Primer trimestre', 'Lehen hiruhilekoa');
INSERT INTO LISTA_PERIODOS VALUES (3, '2', 'Segundo trimestre', 'Bigarren hiruhilekoa');
INSERT INTO LISTA_PERIODOS VALUES (4, '3', 'Tercer trimestre', 'Hirugarren hiruhilekoa');
INSERT INTO LISTA_PERIODOS VALUES (5, '4', 'Cuarto trimestre', 'Laugarren hiruhilekoa');
INSERT INTO LISTA_PERIODOS VALUES (6, 'M01', 'Enero', 'Urtarrila');
INSERT INTO LISTA_PERIODOS VALUES (7, 'M02', 'Febrero', 'Otsaila');
INSERT INTO LISTA_PERIODOS VALUES (8, 'M03', 'Marzo', 'Martxoa');
INSERT INTO LISTA_PERIODOS VALUES (9, 'M04', 'Abril', 'Apirila');
INSERT INTO LISTA_PERIODOS VALUES (10, 'M05', 'Mayo', 'Maiatza');
INSERT INTO LISTA_PERIODOS VALUES (11, 'M06', 'Junio', 'Ekaina');
INSERT INTO LISTA_PERIODOS VALUES (12, 'M07', 'Julio', 'Uztaila');
INSERT INTO LISTA_PERIODOS VALUES (13, 'M08', 'Agosto', 'Abuztua');
INSERT INTO LISTA_PERIODOS VALUES (14, 'M09', 'Septiembre', 'Iraila');
INSERT INTO LISTA_PERIODOS VALUES (15, 'M10', 'Octubre', 'Urria');
INSERT INTO LISTA_PERIODOS VALUES (16, 'M11', 'Noviembre', 'Azaroa');
INSERT INTO LISTA_PERIODOS VALUES (17, 'M12', 'Diciembre', 'Abendua');
