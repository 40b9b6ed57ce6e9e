-- Sections of the activity headings (the declarant's ACT_CLA).
CREATE TABLE LISTA_SECCIONES (
    CODIGO TEXT(1) NOT NULL PRIMARY KEY,
    DES_CAS TEXT(60) NOT NULL,
    DES_EUS TEXT(60) NOT NULL
);
INSERT INTO LISTA_SECCIONES VALUES ('0', 'Actividades ganaderas independientes', 'Abeltzaintza-jarduera independenteak');
INSERT INTO LISTA_SECCIONES VALUES ('1', 'Actividades empresariales', 'Enpresa-jarduerak');
INSERT INTO LISTA_SECCIONES VALUES ('2', 'Actividades profesionales', 'Lanbide-jarduerak');
INSERT INTO LISTA_SECCIONES VALUES ('3', 'Actividades artísticas', 'Arte-jarduerak');
