-- Activity headings (the declarant's ACT_EPI) with the section they belong to; a code is
-- unique over all sections (the list "EPIGRAFES" holds them all). A code is a whole number of
-- at most six digits, as the printed form and the print program's check take it: the group
-- and its subdivision written together (heading 501.1 is 5011).
CREATE TABLE LISTA_EPIGRAFES (
    CODIGO TEXT(6) NOT NULL PRIMARY KEY,
    SECCION TEXT(1) NOT NULL,
    DES_CAS TEXT(100) NOT NULL,
    DES_EUS TEXT(100) NOT NULL
);
INSERT INTO LISTA_EPIGRAFES VALUES ('011', '0', 'Explotación intensiva de ganado bovino de leche', 'Esne-behien ustiapen intentsiboa');
INSERT INTO LISTA_EPIGRAFES VALUES ('021', '0', 'Explotación extensiva de ganado ovino', 'Ardi-aziendaren ustiapen estentsiboa');
INSERT INTO LISTA_EPIGRAFES VALUES ('041', '0', 'Explotación intensiva de ganado porcino', 'Txerri-aziendaren ustiapen intentsiboa');
INSERT INTO LISTA_EPIGRAFES VALUES ('5011', '1', 'Construcción completa, reparación y conservación de edificaciones', 'Eraikinen eraikuntza osoa, konponketa eta kontserbazioa');
INSERT INTO LISTA_EPIGRAFES VALUES ('641', '1', 'Comercio al por menor de frutas, verduras y hortalizas', 'Fruta eta barazkien txikizkako merkataritza');
INSERT INTO LISTA_EPIGRAFES VALUES ('6594', '1', 'Comercio al por menor de libros, periódicos y revistas', 'Liburu, egunkari eta aldizkarien txikizkako merkataritza');
INSERT INTO LISTA_EPIGRAFES VALUES ('6714', '1', 'Restaurantes de dos tenedores', 'Bi sardexkako jatetxeak');
INSERT INTO LISTA_EPIGRAFES VALUES ('6732', '1', 'Otros cafés y bares', 'Beste kafetegi eta taberna batzuk');
INSERT INTO LISTA_EPIGRAFES VALUES ('722', '1', 'Transporte de mercancías por carretera', 'Salgaien garraioa errepidez');
INSERT INTO LISTA_EPIGRAFES VALUES ('8332', '1', 'Promoción de edificaciones', 'Eraikinen sustapena');
INSERT INTO LISTA_EPIGRAFES VALUES ('8431', '1', 'Servicios técnicos de ingeniería', 'Ingeniaritzako zerbitzu teknikoak');
INSERT INTO LISTA_EPIGRAFES VALUES ('731', '2', 'Abogados', 'Abokatuak');
INSERT INTO LISTA_EPIGRAFES VALUES ('732', '2', 'Procuradores de los tribunales', 'Auzitegietako prokuradoreak');
INSERT INTO LISTA_EPIGRAFES VALUES ('741', '2', 'Economistas', 'Ekonomialariak');
INSERT INTO LISTA_EPIGRAFES VALUES ('744', '2', 'Graduados sociales', 'Gizarte-graduatuak');
INSERT INTO LISTA_EPIGRAFES VALUES ('831', '2', 'Médicos de medicina general', 'Medikuntza orokorreko medikuak');
INSERT INTO LISTA_EPIGRAFES VALUES ('013', '3', 'Directores de cine y teatro', 'Zinema eta antzerki zuzendariak');
INSERT INTO LISTA_EPIGRAFES VALUES ('031', '3', 'Cantantes', 'Abeslariak');
INSERT INTO LISTA_EPIGRAFES VALUES ('851', '3', 'Escritores y guionistas', 'Idazleak eta gidoilariak');
