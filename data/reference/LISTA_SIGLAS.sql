-- Street types of an address (the declarant's SIGLAS).
CREATE TABLE LISTA_SIGLAS (
    CODIGO TEXT(2) NOT NULL PRIMARY KEY,
    TXT_CAS TEXT(30) NOT NULL,
    TXT_EUS TEXT(30) NOT NULL
);
INSERT INTO LISTA_SIGLAS VALUES ('AV', 'Avenida', 'Etorbidea');
INSERT INTO LISTA_SIGLAS VALUES ('BO', 'Barrio', 'Auzoa');
INSERT INTO LISTA_SIGLAS VALUES ('CL', 'Calle', 'Kalea');
INSERT INTO LISTA_SIGLAS VALUES ('CM', 'Camino', 'Bidea');
INSERT INTO LISTA_SIGLAS VALUES ('CR', 'Carretera', 'Errepidea');
INSERT INTO LISTA_SIGLAS VALUES ('GL', 'Glorieta', 'Biribilgunea');
INSERT INTO LISTA_SIGLAS VALUES ('PL', 'Polígono', 'Industrialdea');
INSERT INTO LISTA_SIGLAS VALUES ('PS', 'Paseo', 'Pasealekua');
INSERT INTO LISTA_SIGLAS VALUES ('PZ', 'Plaza', 'Plaza');
INSERT INTO LISTA_SIGLAS VALUES ('RD', 'Ronda', 'Ingurabidea');
INSERT INTO LISTA_SIGLAS VALUES ('TR', 'Travesía', 'Zeharkalea');
INSERT INTO LISTA_SIGLAS VALUES ('UR', 'Urbanización', 'Urbanizazioa');
