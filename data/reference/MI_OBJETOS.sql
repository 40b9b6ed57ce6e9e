-- Object definitions of the print program: the declarant, the return, the print extras
-- (OTROS) and the filing values (XMLIMP), one row per property in ORDEN within the object.
-- The columns are those of OBJETOS. CONTADOR is the form position of the data file's records
-- and of the print definitions (DECLARANTE 1-99, DEC110 101-199, OTROS 201-299, XMLIMP
-- 301-307 as the filing file's header, 311-320 on its summary sheet; the values that the print
-- program forms for the return's pages, the copy label, the seal and the printed texts, have
-- theirs too, so that the pages print them); TIPO_EXT is the type
-- of the data file's box record of a property with a box number (PARTIDA), LON_EXT its
-- digits before the two decimals.
CREATE TABLE MI_OBJETOS (
    OBJETO TEXT(20) NOT NULL,
    ORDEN INTEGER NOT NULL,
    CAMPO TEXT(30) NOT NULL,
    TIPO TEXT(3) NOT NULL,
    NUM INTEGER NOT NULL DEFAULT 0,
    DECIMALES INTEGER,
    TIPO_DATO TEXT(15),
    CONTADOR INTEGER NOT NULL DEFAULT 0,
    CONTADOR_ALTERNATIVO INTEGER NOT NULL DEFAULT 0,
    PARTIDA INTEGER,
    SUBPARTIDA TEXT(1),
    OBLIGATORIO TEXT(1),
    ADMITE_NEG TEXT(1),
    VAL_DEF TEXT(50),
    TIPO_EXT TEXT(10),
    LON_EXT INTEGER NOT NULL DEFAULT 0,
    TIPO_SAL TEXT(10),
    LON_SAL INTEGER NOT NULL DEFAULT 0,
    TAG TEXT(30),
    MODALIDAD TEXT(10),
    VAR_XML TEXT(30),
    DES_CAS TEXT(100),
    DES_EUS TEXT(100),
    PRIMARY KEY (OBJETO, CAMPO)
);
CREATE INDEX MI_OBJETOS_ORDEN ON MI_OBJETOS (OBJETO, ORDEN);

INSERT INTO MI_OBJETOS VALUES ('DECLARANTE', 10, 'NIF', 'STR', 9, 0, 'TEXTO', 1, 0, 0, '', 'S', 'N', '', '', 9, '', 9, '', '', '', 'NIF', 'IFZ');
INSERT INTO MI_OBJETOS VALUES ('DECLARANTE', 20, 'NOMBRE', 'STR', 40, 0, 'TEXTO', 2, 0, 0, '', 'S', 'N', '', '', 40, '', 40, '', '', '', 'Apellidos y nombre o razón social', 'Abizenak eta izena edo sozietatearen izena');
INSERT INTO MI_OBJETOS VALUES ('DECLARANTE', 30, 'SIGLAS', 'STR', 2, 0, 'TEXTO', 3, 0, 0, '', 'N', 'N', '', '', 2, '', 2, '', '', '', 'Siglas de la vía pública', 'Bide publikoaren siglak');
INSERT INTO MI_OBJETOS VALUES ('DECLARANTE', 40, 'CALLE', 'STR', 30, 0, 'TEXTO', 4, 0, 0, '', 'N', 'N', '', '', 30, '', 30, '', '', '', 'Nombre de la vía pública', 'Bide publikoaren izena');
INSERT INTO MI_OBJETOS VALUES ('DECLARANTE', 50, 'PORTAL', 'STR', 5, 0, 'TEXTO', 5, 0, 0, '', 'N', 'N', '', '', 5, '', 5, '', '', '', 'Número', 'Zenbakia');
INSERT INTO MI_OBJETOS VALUES ('DECLARANTE', 60, 'LETRA', 'STR', 2, 0, 'TEXTO', 6, 0, 0, '', 'N', 'N', '', '', 2, '', 2, '', '', '', 'Letra', 'Letra');
INSERT INTO MI_OBJETOS VALUES ('DECLARANTE', 70, 'ESCALERA', 'STR', 2, 0, 'TEXTO', 7, 0, 0, '', 'N', 'N', '', '', 2, '', 2, '', '', '', 'Escalera', 'Eskailera');
INSERT INTO MI_OBJETOS VALUES ('DECLARANTE', 80, 'PISO', 'STR', 2, 0, 'TEXTO', 8, 0, 0, '', 'N', 'N', '', '', 2, '', 2, '', '', '', 'Piso', 'Solairua');
INSERT INTO MI_OBJETOS VALUES ('DECLARANTE', 90, 'MANO', 'STR', 2, 0, 'TEXTO', 9, 0, 0, '', 'N', 'N', '', '', 2, '', 2, '', '', '', 'Puerta', 'Atea');
INSERT INTO MI_OBJETOS VALUES ('DECLARANTE', 100, 'CP', 'STR', 5, 0, 'TEXTO', 10, 0, 0, '', 'N', 'N', '', '', 5, '', 5, '', '', '', 'Código postal', 'Posta kodea');
INSERT INTO MI_OBJETOS VALUES ('DECLARANTE', 110, 'MUNICIPIO', 'STR', 30, 0, 'TEXTO', 11, 0, 0, '', 'N', 'N', '', '', 30, '', 30, '', '', '', 'Municipio', 'Udalerria');
INSERT INTO MI_OBJETOS VALUES ('DECLARANTE', 120, 'PROVINCIA', 'STR', 25, 0, 'TEXTO', 12, 0, 0, '', 'N', 'N', '', '', 25, '', 25, '', '', '', 'Provincia', 'Probintzia');
INSERT INTO MI_OBJETOS VALUES ('DECLARANTE', 130, 'PRO_COD', 'LNG', 2, 0, 'CODIGO', 13, 0, 0, '', 'N', 'N', '', '', 2, '', 2, '', '', '', 'Código de provincia', 'Probintziaren kodea');
INSERT INTO MI_OBJETOS VALUES ('DECLARANTE', 140, 'TELEFONO', 'STR', 9, 0, 'TEXTO', 14, 0, 0, '', 'N', 'N', '', '', 9, '', 9, '', '', '', 'Teléfono', 'Telefonoa');
INSERT INTO MI_OBJETOS VALUES ('DECLARANTE', 150, 'GRAN_EMPRESA', 'STR', 1, 0, 'MARCA', 15, 0, 0, '', 'N', 'N', 'N', '', 1, '', 1, '', '', '', 'Gran empresa', 'Enpresa handia');
INSERT INTO MI_OBJETOS VALUES ('DECLARANTE', 160, 'ACT_CLA', 'STR', 1, 0, 'TEXTO', 16, 0, 0, '', 'N', 'N', '', '', 1, '', 1, '', '', '', 'Sección de la actividad principal', 'Jarduera nagusiaren atala');
INSERT INTO MI_OBJETOS VALUES ('DECLARANTE', 170, 'ACT_EPI', 'STR', 6, 0, 'EPIGRAFE', 17, 0, 0, '', 'N', 'N', '', '', 6, '', 6, '', '', '', 'Epígrafe de la actividad principal', 'Jarduera nagusiaren epigrafea');
INSERT INTO MI_OBJETOS VALUES ('DECLARANTE', 180, 'ACT_PRAL', 'STR', 40, 0, 'TEXTO', 18, 0, 0, '', 'N', 'N', '', '', 40, '', 40, '', '', '', 'Descripción de la actividad principal', 'Jarduera nagusiaren azalpena');
INSERT INTO MI_OBJETOS VALUES ('DECLARANTE', 190, 'ENTIDAD', 'STR', 4, 0, 'TEXTO', 19, 0, 0, '', 'N', 'N', '', '', 4, '', 4, '', '', '', 'Código de la entidad bancaria', 'Banku erakundearen kodea');
INSERT INTO MI_OBJETOS VALUES ('DECLARANTE', 200, 'SUCURSAL', 'STR', 4, 0, 'TEXTO', 20, 0, 0, '', 'N', 'N', '', '', 4, '', 4, '', '', '', 'Código de la sucursal', 'Sukurtsalaren kodea');
INSERT INTO MI_OBJETOS VALUES ('DECLARANTE', 210, 'DC', 'STR', 2, 0, 'TEXTO', 21, 0, 0, '', 'N', 'N', '', '', 2, '', 2, '', '', '', 'Dígitos de control', 'Kontrol digituak');
INSERT INTO MI_OBJETOS VALUES ('DECLARANTE', 220, 'CUENTA', 'STR', 10, 0, 'TEXTO', 22, 0, 0, '', 'N', 'N', '', '', 10, '', 10, '', '', '', 'Número de cuenta', 'Kontu zenbakia');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 10, 'EJERCICIO', 'LNG', 4, 0, 'ENTERO', 101, 0, 0, '', 'S', 'N', '', '', 4, '', 4, '', '', '', 'Ejercicio', 'Ekitaldia');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 20, 'PERIODO', 'STR', 3, 0, 'TEXTO', 102, 0, 0, '', 'S', 'N', '', '', 3, '', 3, '', '', '', 'Periodo', 'Aldia');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 30, 'CONTADOR', 'LNG', 9, 0, 'ENTERO', 103, 0, 0, '', 'N', 'N', '', '', 9, '', 9, '', '', '', 'Número de la declaración', 'Aitorpenaren zenbakia');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 40, 'MODELO', 'STR', 3, 0, 'TEXTO', 104, 0, 0, '', 'N', 'N', '', '', 3, '', 3, '', '', '', 'Modelo', 'Eredua');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 50, 'IDIOMA', 'STR', 1, 0, 'TEXTO', 105, 0, 0, '', 'N', 'N', 'C', '', 1, '', 1, '', '', '', 'Idioma', 'Hizkuntza');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 60, 'COMPLEMENTARIA', 'STR', 1, 0, 'MARCA', 106, 0, 0, '', 'N', 'N', 'N', '', 1, '', 1, '', '', '', 'Declaración complementaria', 'Aitorpen osagarria');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 70, 'DES_PERIODO', 'STR', 30, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 30, '', 30, '', '', '', 'Descripción del periodo', 'Aldiaren azalpena');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 80, 'FEC_INI', 'STR', 10, 0, 'FECHA', 0, 0, 0, '', 'N', 'N', '', '', 10, '', 10, '', '', '', 'Fecha de inicio del periodo', 'Aldiaren hasiera data');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 90, 'FEC_FIN', 'STR', 10, 0, 'FECHA', 0, 0, 0, '', 'N', 'N', '', '', 10, '', 10, '', '', '', 'Fecha de fin del periodo', 'Aldiaren amaiera data');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 100, 'RENDIM_PROC_NUM', 'LNG', 9, 0, 'ENTERO', 111, 0, 1, '', 'N', 'N', '', 'P00N0', 9, '', 9, '', '', '', 'Rendimientos del trabajo: número de perceptores', 'Laneko etekinak: hartzaile kopurua');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 110, 'RENDIM_PROC_CANT', 'CUR', 13, 2, 'IMPORTE', 122, 0, 12, '', 'N', 'N', '', 'P00IM', 13, '', 13, '', '', '', 'Rendimientos del trabajo: importe de las percepciones', 'Laneko etekinak: ordaindutako zenbatekoa');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 120, 'RENDIM_PROC_RET', 'CUR', 13, 2, 'IMPORTE', 133, 0, 23, '', 'N', 'N', '', 'P00IM', 13, '', 13, '', '', '', 'Rendimientos del trabajo: retenciones', 'Laneko etekinak: atxikipenak');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 130, 'CONSEJEROS_NUM', 'LNG', 9, 0, 'ENTERO', 112, 0, 2, '', 'N', 'N', '', 'P00N0', 9, '', 9, '', '', '', 'Retribuciones de consejeros: número de perceptores', 'Kontseilarien ordainsariak: hartzaile kopurua');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 140, 'CONSEJEROS_CANT', 'CUR', 13, 2, 'IMPORTE', 123, 0, 13, '', 'N', 'N', '', 'P00IM', 13, '', 13, '', '', '', 'Retribuciones de consejeros: importe de las percepciones', 'Kontseilarien ordainsariak: ordaindutako zenbatekoa');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 150, 'CONSEJEROS_RET', 'CUR', 13, 2, 'IMPORTE', 134, 0, 24, '', 'N', 'N', '', 'P00IM', 13, '', 13, '', '', '', 'Retribuciones de consejeros: retenciones', 'Kontseilarien ordainsariak: atxikipenak');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 160, 'CONSEJEROS_VO_NUM', 'LNG', 9, 0, 'ENTERO', 113, 0, 3, '', 'N', 'N', '', 'P00N0', 9, '', 9, '', '', '', 'Retribuciones de consejeros V.O.: número de perceptores', 'Kontseilarien ordainsariak V.O.: hartzaile kopurua');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 170, 'CONSEJEROS_VO_CANT', 'CUR', 13, 2, 'IMPORTE', 124, 0, 14, '', 'N', 'N', '', 'P00IM', 13, '', 13, '', '', '', 'Retribuciones de consejeros V.O.: importe de las percepciones', 'Kontseilarien ordainsariak V.O.: ordaindutako zenbatekoa');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 180, 'CONSEJEROS_VO_RET', 'CUR', 13, 2, 'IMPORTE', 135, 0, 25, '', 'N', 'N', '', 'P00IM', 13, '', 13, '', '', '', 'Retribuciones de consejeros V.O.: retenciones', 'Kontseilarien ordainsariak V.O.: atxikipenak');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 190, 'TEMPORADA_NUM', 'LNG', 9, 0, 'ENTERO', 114, 0, 4, '', 'N', 'N', '', 'P00N0', 9, '', 9, '', '', '', 'Trabajos de temporada: número de perceptores', 'Denboraldiko lanak: hartzaile kopurua');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 200, 'TEMPORADA_CANT', 'CUR', 13, 2, 'IMPORTE', 125, 0, 15, '', 'N', 'N', '', 'P00IM', 13, '', 13, '', '', '', 'Trabajos de temporada: importe de las percepciones', 'Denboraldiko lanak: ordaindutako zenbatekoa');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 210, 'TEMPORADA_RET', 'CUR', 13, 2, 'IMPORTE', 136, 0, 26, '', 'N', 'N', '', 'P00IM', 13, '', 13, '', '', '', 'Trabajos de temporada: retenciones', 'Denboraldiko lanak: atxikipenak');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 220, 'DESEMPLEO_NUM', 'LNG', 9, 0, 'ENTERO', 115, 0, 5, '', 'N', 'N', '', 'P00N0', 9, '', 9, '', '', '', 'Prestaciones por desempleo: número de perceptores', 'Langabezia prestazioak: hartzaile kopurua');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 230, 'DESEMPLEO_CANT', 'CUR', 13, 2, 'IMPORTE', 126, 0, 16, '', 'N', 'N', '', 'P00IM', 13, '', 13, '', '', '', 'Prestaciones por desempleo: importe de las percepciones', 'Langabezia prestazioak: ordaindutako zenbatekoa');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 240, 'DESEMPLEO_RET', 'CUR', 13, 2, 'IMPORTE', 137, 0, 27, '', 'N', 'N', '', 'P00IM', 13, '', 13, '', '', '', 'Prestaciones por desempleo: retenciones', 'Langabezia prestazioak: atxikipenak');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 250, 'PENSIONES_NUM', 'LNG', 9, 0, 'ENTERO', 116, 0, 6, '', 'N', 'N', '', 'P00N0', 9, '', 9, '', '', '', 'Pensiones y haberes pasivos: número de perceptores', 'Pentsioak eta eskubide pasiboak: hartzaile kopurua');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 260, 'PENSIONES_CANT', 'CUR', 13, 2, 'IMPORTE', 127, 0, 17, '', 'N', 'N', '', 'P00IM', 13, '', 13, '', '', '', 'Pensiones y haberes pasivos: importe de las percepciones', 'Pentsioak eta eskubide pasiboak: ordaindutako zenbatekoa');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 270, 'PENSIONES_RET', 'CUR', 13, 2, 'IMPORTE', 138, 0, 28, '', 'N', 'N', '', 'P00IM', 13, '', 13, '', '', '', 'Pensiones y haberes pasivos: retenciones', 'Pentsioak eta eskubide pasiboak: atxikipenak');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 280, 'PROFESIONAL_NUM', 'LNG', 9, 0, 'ENTERO', 117, 0, 7, '', 'N', 'N', '', 'P00N0', 9, '', 9, '', '', '', 'Actividades artísticas, profesionales: número de perceptores', 'Arte eta lanbide jarduerak: hartzaile kopurua');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 290, 'PROFESIONAL_CANT', 'CUR', 13, 2, 'IMPORTE', 128, 0, 18, '', 'N', 'N', '', 'P00IM', 13, '', 13, '', '', '', 'Actividades artísticas, profesionales: importe de las percepciones', 'Arte eta lanbide jarduerak: ordaindutako zenbatekoa');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 300, 'PROFESIONAL_RET', 'CUR', 13, 2, 'IMPORTE', 139, 0, 29, '', 'N', 'N', '', 'P00IM', 13, '', 13, '', '', '', 'Actividades artísticas, profesionales: retenciones', 'Arte eta lanbide jarduerak: atxikipenak');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 310, 'AGRARIAS_NUM', 'LNG', 9, 0, 'ENTERO', 118, 0, 8, '', 'N', 'N', '', 'P00N0', 9, '', 9, '', '', '', 'Actividades agrícolas, ganaderas y forestales: número de perceptores', 'Nekazaritza, abeltzaintza eta basogintza jarduerak: hartzaile kopurua');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 320, 'AGRARIAS_CANT', 'CUR', 13, 2, 'IMPORTE', 129, 0, 19, '', 'N', 'N', '', 'P00IM', 13, '', 13, '', '', '', 'Actividades agrícolas, ganaderas y forestales: importe de las percepciones', 'Nekazaritza, abeltzaintza eta basogintza jarduerak: ordaindutako zenbatekoa');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 330, 'AGRARIAS_RET', 'CUR', 13, 2, 'IMPORTE', 140, 0, 30, '', 'N', 'N', '', 'P00IM', 13, '', 13, '', '', '', 'Actividades agrícolas, ganaderas y forestales: retenciones', 'Nekazaritza, abeltzaintza eta basogintza jarduerak: atxikipenak');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 340, 'ESPECIE_NUM', 'LNG', 9, 0, 'ENTERO', 119, 0, 9, '', 'N', 'N', '', 'P00N0', 9, '', 9, '', '', '', 'Retribuciones en especie: número de perceptores', 'Gauzazko ordainsariak: hartzaile kopurua');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 350, 'ESPECIE_CANT', 'CUR', 13, 2, 'IMPORTE', 130, 0, 20, '', 'N', 'N', '', 'P00IM', 13, '', 13, '', '', '', 'Retribuciones en especie: importe de las percepciones', 'Gauzazko ordainsariak: ordaindutako zenbatekoa');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 360, 'ESPECIE_RET', 'CUR', 13, 2, 'IMPORTE', 141, 0, 31, '', 'N', 'N', '', 'P00IM', 13, '', 13, '', '', '', 'Retribuciones en especie: retenciones', 'Gauzazko ordainsariak: atxikipenak');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 370, 'PREMIOS_NUM', 'LNG', 9, 0, 'ENTERO', 120, 0, 10, '', 'N', 'N', '', 'P00N0', 9, '', 9, '', '', '', 'Premios: número de perceptores', 'Sariak: hartzaile kopurua');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 380, 'PREMIOS_CANT', 'CUR', 13, 2, 'IMPORTE', 131, 0, 21, '', 'N', 'N', '', 'P00IM', 13, '', 13, '', '', '', 'Premios: importe de las percepciones', 'Sariak: ordaindutako zenbatekoa');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 390, 'PREMIOS_RET', 'CUR', 13, 2, 'IMPORTE', 142, 0, 32, '', 'N', 'N', '', 'P00IM', 13, '', 13, '', '', '', 'Premios: retenciones', 'Sariak: atxikipenak');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 400, 'OTROS_REND_NUM', 'LNG', 9, 0, 'ENTERO', 121, 0, 11, '', 'N', 'N', '', 'P00N0', 9, '', 9, '', '', '', 'Otros rendimientos: número de perceptores', 'Beste etekin batzuk: hartzaile kopurua');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 410, 'OTROS_REND_CANT', 'CUR', 13, 2, 'IMPORTE', 132, 0, 22, '', 'N', 'N', '', 'P00IM', 13, '', 13, '', '', '', 'Otros rendimientos: importe de las percepciones', 'Beste etekin batzuk: ordaindutako zenbatekoa');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 420, 'OTROS_REND_RET', 'CUR', 13, 2, 'IMPORTE', 143, 0, 33, '', 'N', 'N', '', 'P00IM', 13, '', 13, '', '', '', 'Otros rendimientos: retenciones', 'Beste etekin batzuk: atxikipenak');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 430, 'RENDIM_ACT_NUM', 'LNG', 9, 0, 'ENTERO', 151, 0, 0, '', 'N', 'N', '', '', 9, '', 9, '', '', '', 'Rendimientos de actividades económicas en estimación objetiva: número de perceptores', 'Zenbatespen objektiboko jarduera ekonomikoen etekinak: hartzaile kopurua');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 440, 'RENDIM_ACT_CANT', 'CUR', 13, 2, 'IMPORTE', 152, 0, 0, '', 'N', 'N', '', '', 13, '', 13, '', '', '', 'Rendimientos de actividades económicas en estimación objetiva: importe de las percepciones', 'Zenbatespen objektiboko jarduera ekonomikoen etekinak: ordaindutako zenbatekoa');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 450, 'RENDIM_ACT_RET', 'CUR', 13, 2, 'IMPORTE', 153, 0, 0, '', 'N', 'N', '', '', 13, '', 13, '', '', '', 'Rendimientos de actividades económicas en estimación objetiva: retenciones', 'Zenbatespen objektiboko jarduera ekonomikoen etekinak: atxikipenak');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 460, 'TOTAL_NUM', 'LNG', 9, 0, 'ENTERO', 154, 0, 34, '', 'N', 'N', '', 'P00N0', 9, '', 9, '', '', '', 'Total: número de perceptores', 'Guztira: hartzaile kopurua');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 470, 'TOTAL_CANT', 'CUR', 13, 2, 'IMPORTE', 155, 0, 35, '', 'N', 'N', '', 'P00IM', 13, '', 13, '', '', '', 'Total: importe de las percepciones', 'Guztira: ordaindutako zenbatekoa');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 480, 'TOTAL_RET', 'CUR', 13, 2, 'IMPORTE', 156, 0, 36, '', 'N', 'N', '', 'P00IM', 13, '', 13, '', '', '', 'Total: retenciones', 'Guztira: atxikipenak');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 490, 'RECARGO', 'CUR', 13, 2, 'IMPORTE', 157, 0, 37, '', 'N', 'N', '', 'P00IM', 13, '', 13, '', '', '', 'Recargo', 'Errekargua');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 500, 'RETENCIONES', 'CUR', 13, 2, 'IMPORTE', 158, 0, 38, '', 'N', 'S', '', 'P00IM', 13, '', 13, '', '', '', 'Resultado de anteriores declaraciones', 'Aurreko aitorpenen emaitza');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 510, 'DEUDA_TRIB', 'CUR', 13, 2, 'IMPORTE', 159, 0, 39, '', 'N', 'N', '', 'P00IM', 13, '', 13, '', '', '', 'Deuda a ingresar', 'Ordaindu beharreko zorra');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 520, 'DEUDA', 'STR', 1, 0, 'MARCA', 160, 0, 0, '', 'N', 'N', 'N', '', 1, '', 1, '', '', '', 'Reconocimiento de deuda', 'Zorra onartzea');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 530, 'APLAZAMIENTO', 'STR', 1, 0, 'MARCA', 161, 0, 0, '', 'N', 'N', 'N', '', 1, '', 1, '', '', '', 'Solicitud de aplazamiento', 'Geroratze eskaera');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 540, 'FECHA', 'STR', 10, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 10, '', 10, '', '', '', 'Fecha de impresión o presentación', 'Inprimatze edo aurkezpen data');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 550, 'HORA', 'STR', 8, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 8, '', 8, '', '', '', 'Hora de impresión o presentación', 'Inprimatze edo aurkezpen ordua');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 560, 'DESTINO', 'STR', 1, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 1, '', 1, '', '', '', 'Destino (P impresa, I fichero para Internet)', 'Helmuga (P inprimatua, I Interneterako fitxategia)');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 10, 'LOCALIDAD', 'STR', 30, 0, 'TEXTO', 201, 0, 0, '', 'N', 'N', '', '', 30, '', 30, '', '', '', 'Localidad de la firma', 'Sinaduraren herria');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 20, 'DIA', 'STR', 2, 0, 'TEXTO', 202, 0, 0, '', 'N', 'N', '', '', 2, '', 2, '', '', '', 'Día de la firma', 'Sinaduraren eguna');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 30, 'MES', 'STR', 15, 0, 'TEXTO', 203, 0, 0, '', 'N', 'N', '', '', 15, '', 15, '', '', '', 'Mes de la firma', 'Sinaduraren hilabetea');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 40, 'ANYO', 'STR', 4, 0, 'TEXTO', 204, 0, 0, '', 'N', 'N', '', '', 4, '', 4, '', '', '', 'Año de la firma', 'Sinaduraren urtea');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 50, 'REFERENCIA', 'STR', 13, 0, 'TEXTO', 205, 0, 0, '', 'N', 'N', '', '', 13, '', 13, '', '', '', 'Referencia', 'Erreferentzia');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 60, 'PIE_PAG', 'STR', 80, 0, 'TEXTO', 206, 0, 0, '', 'N', 'N', '', '', 80, '', 80, '', '', '', 'Pie de página', 'Orri-oina');
INSERT INTO MI_OBJETOS VALUES ('Titulo', 10, 'MODELO', 'STR', 3, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 3, '', 3, '', '', '', 'Modelo', 'Eredua');
INSERT INTO MI_OBJETOS VALUES ('Titulo', 20, 'NOMBRE', 'STR', 40, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 40, '', 40, '', '', '', 'Declarante', 'Aitortzailea');
INSERT INTO MI_OBJETOS VALUES ('LST02_ITEM', 10, 'CONTADOR', 'LNG', 9, 0, 'ENTERO', 0, 0, 0, '', 'N', 'N', '', '', 9, '', 9, '', '', '', 'Número', 'Zenbakia');
INSERT INTO MI_OBJETOS VALUES ('LST02_ITEM', 20, 'NIF', 'STR', 9, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 9, '', 9, '', '', '', 'NIF', 'IFZ');
INSERT INTO MI_OBJETOS VALUES ('LST02_ITEM', 30, 'PERIODO', 'STR', 3, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 3, '', 3, '', '', '', 'Periodo', 'Aldia');
INSERT INTO MI_OBJETOS VALUES ('LST02_ITEM', 40, 'EJERCICIO', 'LNG', 4, 0, 'ENTERO', 0, 0, 0, '', 'N', 'N', '', '', 4, '', 4, '', '', '', 'Ejercicio', 'Ekitaldia');
INSERT INTO MI_OBJETOS VALUES ('LST02_ITEM', 50, 'DES_PERIODO_CAS', 'STR', 30, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 30, '', 30, '', '', '', 'Periodo', 'Aldia');
INSERT INTO MI_OBJETOS VALUES ('LST02_ITEM', 60, 'DES_PERIODO_EUS', 'STR', 30, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 30, '', 30, '', '', '', 'Periodo', 'Aldia');
INSERT INTO MI_OBJETOS VALUES ('LST02_ITEM', 70, 'MODELO', 'STR', 3, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 3, '', 3, '', '', '', 'Modelo', 'Eredua');
INSERT INTO MI_OBJETOS VALUES ('LST02_ITEM', 80, 'ORDEN_PERIODO', 'LNG', 4, 0, 'ENTERO', 0, 0, 0, '', 'N', 'N', '', '', 4, '', 4, '', '', '', 'Orden del periodo', 'Aldiaren ordena');
INSERT INTO MI_OBJETOS VALUES ('LST02_ITEM', 90, 'DEUDA_TRIB', 'CUR', 13, 2, 'IMPORTE', 0, 0, 0, '', 'N', 'N', '', '', 13, '', 13, '', '', '', 'Deuda a ingresar', 'Ordaindu beharreko zorra');
INSERT INTO MI_OBJETOS VALUES ('LST02_ITEM', 100, 'FECHA', 'STR', 10, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 10, '', 10, '', '', '', 'Fecha de impresión o presentación', 'Inprimatze edo aurkezpen data');
INSERT INTO MI_OBJETOS VALUES ('LST02_ITEM', 110, 'DESTINO', 'STR', 1, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 1, '', 1, '', '', '', 'Destino', 'Helmuga');

-- Print extras of the print program
INSERT INTO MI_OBJETOS VALUES ('OTROS', 200, 'MODELO', 'STR', 3, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 3, '', 3, '', '', '', 'Modelo del documento impreso', 'Inprimatutako dokumentuaren eredua');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 210, 'EJEMPLAR', 'STR', 40, 0, 'TEXTO', 210, 0, 0, '', 'N', 'N', '', '', 40, '', 40, '', '', '', 'Ejemplar impreso', 'Inprimatutako alea');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 220, 'PDF_BMP_01', 'STR', 255, 0, 'TEXTO', 207, 0, 0, '', 'N', 'N', '', '', 255, '', 255, '', '', '', 'Fichero del código de barras', 'Barra-kodearen fitxategia');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 230, 'PDF_RESULTADO', 'CUR', 13, 2, 'IMPORTE', 0, 0, 0, '', 'N', 'N', '', '', 17, '', 17, '', '', '', 'Resultado del código de barras', 'Barra-kodearen emaitza');

-- Filing values of the return, the header of the filing file
INSERT INTO MI_OBJETOS VALUES ('XMLIMP', 10, 'XML_MODELO', 'STR', 3, 0, 'TEXTO', 301, 0, 0, '', 'N', 'N', '', '', 3, '', 3, '', '', '', 'Modelo de las declaraciones', 'Aitorpenen eredua');
INSERT INTO MI_OBJETOS VALUES ('XMLIMP', 20, 'XML_EJERCICIO', 'LNG', 4, 0, 'ENTERO', 302, 0, 0, '', 'N', 'N', '', '', 4, '', 4, '', '', '', 'Ejercicio', 'Ekitaldia');
INSERT INTO MI_OBJETOS VALUES ('XMLIMP', 30, 'XML_PERIODO', 'STR', 30, 0, 'TEXTO', 303, 0, 0, '', 'N', 'N', '', '', 30, '', 30, '', '', '', 'Período', 'Aldia');
INSERT INTO MI_OBJETOS VALUES ('XMLIMP', 40, 'XML_NUM_DECLARACIONES', 'STR', 5, 0, 'TEXTO', 304, 0, 0, '', 'N', 'N', '', '', 5, '', 5, '', '', '', 'Número de declaraciones', 'Aitorpen kopurua');
INSERT INTO MI_OBJETOS VALUES ('XMLIMP', 50, 'XML_COD_PERIODO', 'STR', 2, 0, 'TEXTO', 305, 0, 0, '', 'N', 'N', '', '', 2, '', 2, '', '', '', 'Código del período', 'Aldiaren kodea');
INSERT INTO MI_OBJETOS VALUES ('XMLIMP', 60, 'XML_ORIGEN', 'STR', 8, 0, 'TEXTO', 306, 0, 0, '', 'N', 'N', '', '', 8, '', 8, '', '', '', 'Origen de la instalación', 'Instalazioaren jatorria');
INSERT INTO MI_OBJETOS VALUES ('XMLIMP', 70, 'XML_VERSIONORIGEN', 'STR', 20, 0, 'TEXTO', 307, 0, 0, '', 'N', 'N', '', '', 20, '', 20, '', '', '', 'Versión del programa de origen', 'Jatorrizko programaren bertsioa');

-- Filing summary sheet: the filing file's values and the columns of its list of returns
-- (positions 311-320, after the header values)
INSERT INTO MI_OBJETOS VALUES ('XMLIMP', 500, 'XML_FIC_NOM', 'STR', 255, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 255, '', 255, '', '', '', 'Fichero para Internet', 'Interneterako fitxategia');
INSERT INTO MI_OBJETOS VALUES ('XMLIMP', 510, 'XML_NOM_FIC_AJUSTADO', 'STR', 60, 0, 'TEXTO', 311, 0, 0, '', 'N', 'N', '', '', 60, '', 60, '', '', '', 'Fichero para Internet (abreviado)', 'Interneterako fitxategia (laburtua)');
INSERT INTO MI_OBJETOS VALUES ('XMLIMP', 520, 'XML_FIC_FECHA', 'STR', 10, 0, 'TEXTO', 312, 0, 0, '', 'N', 'N', '', '', 10, '', 10, '', '', '', 'Fecha del fichero', 'Fitxategiaren data');
INSERT INTO MI_OBJETOS VALUES ('XMLIMP', 530, 'XML_FIC_TAM', 'STR', 13, 0, 'TEXTO', 313, 0, 0, '', 'N', 'N', '', '', 13, '', 13, '', '', '', 'Tamaño del fichero en bytes', 'Fitxategiaren tamaina byteetan');
INSERT INTO MI_OBJETOS VALUES ('XMLIMP', 540, 'XML_NUM_DEC', 'LNG', 5, 0, 'ENTERO', 314, 0, 0, '', 'N', 'N', '', '', 5, '', 5, '', '', '', 'Declaraciones del fichero', 'Fitxategiko aitorpenak');
INSERT INTO MI_OBJETOS VALUES ('XMLIMP', 550, 'XML_NUMERACION', 'LNG', 4, 0, 'ENTERO', 315, 0, 0, '', 'N', 'N', '', '', 4, '', 4, '', '', '', 'Número de orden en el fichero', 'Fitxategiko ordena-zenbakia');
INSERT INTO MI_OBJETOS VALUES ('XMLIMP', 560, 'XML_NIF', 'STR', 9, 0, 'TEXTO', 316, 0, 0, '', 'N', 'N', '', '', 9, '', 9, '', '', '', 'NIF del declarante', 'Aitortzailearen IFZ');
INSERT INTO MI_OBJETOS VALUES ('XMLIMP', 570, 'XML_NOMBRE', 'STR', 40, 0, 'TEXTO', 317, 0, 0, '', 'N', 'N', '', '', 40, '', 40, '', '', '', 'Nombre del declarante', 'Aitortzailearen izena');
INSERT INTO MI_OBJETOS VALUES ('XMLIMP', 580, 'XML_FORMA_PAGO', 'STR', 26, 0, 'TEXTO', 318, 0, 0, '', 'N', 'N', '', '', 26, '', 26, '', '', '', 'Forma de pago', 'Ordainketa modua');
INSERT INTO MI_OBJETOS VALUES ('XMLIMP', 590, 'XML_RESULTADO', 'STR', 16, 0, 'TEXTO', 319, 0, 0, '', 'N', 'N', '', '', 16, '', 16, '', '', '', 'Resultado de la declaración', 'Aitorpenaren emaitza');
INSERT INTO MI_OBJETOS VALUES ('XMLIMP', 600, 'XML_TIPO_RESULTADO', 'STR', 1, 0, 'TEXTO', 320, 0, 0, '', 'N', 'N', '', '', 1, '', 1, '', '', '', 'Tipo de resultado', 'Emaitza mota');
-- The values that the print program computes for each return: the barcode's (PDF_), the
-- printed pages' (IMP_) and the filing file's (XML_), and the flags of the return that its
-- checks read. They have no form position of their own.
INSERT INTO MI_OBJETOS VALUES ('OTROS', 500, 'APLAZAM', 'BOO', 1, 0, 'MARCA', 0, 0, 0, '', 'N', 'N', 'N', '', 1, '', 1, '', '', '', 'Solicitud de aplazamiento', 'Geroratze eskaera');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 510, 'DEUDA', 'BOO', 1, 0, 'MARCA', 0, 0, 0, '', 'N', 'N', 'N', '', 1, '', 1, '', '', '', 'Reconocimiento de deuda', 'Zorra onartzea');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 520, 'COMPLEM', 'BOO', 1, 0, 'MARCA', 0, 0, 0, '', 'N', 'N', 'N', '', 1, '', 1, '', '', '', 'Declaración complementaria', 'Aitorpen osagarria');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 530, 'VERSION', 'STR', 30, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 30, '', 30, '', '', '', 'Versión del programa de impresión', 'Inprimatze-programaren bertsioa');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 540, 'PDF_TIPO_ENTRADA', 'STR', 1, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 1, '', 1, '', '', '', 'Tipo de entrada del código de barras', 'Barra-kodearen sarrera mota');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 550, 'PDF_FEC_INGRESO_8', 'STR', 8, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 8, '', 8, '', '', '', 'Fecha de ingreso (AAAAMMDD)', 'Diru-sarreraren data (UUUUHHEE)');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 560, 'PDF_FEC_INGRESO_6', 'STR', 6, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 6, '', 6, '', '', '', 'Fecha de ingreso (AAMMDD)', 'Diru-sarreraren data (UUHHEE)');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 570, 'PDF_TIPO_OPERACION', 'STR', 1, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 1, '', 1, '', '', '', 'Tipo de operación del código de barras', 'Barra-kodearen eragiketa mota');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 580, 'PDF_ORIGEN_PDF', 'STR', 1, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 1, '', 1, '', '', '', 'Origen del código de barras', 'Barra-kodearen jatorria');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 590, 'PDF_ORIGEN_GRAB', 'STR', 1, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 1, '', 1, '', '', '', 'Origen de la grabación', 'Grabazioaren jatorria');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 600, 'DAT_PDF', 'STR', 1, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 1, '', 1, '', '', '', 'Datos del código de barras', 'Barra-kodearen datuak');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 610, 'LEID_PDF', 'STR', 1, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 1, '', 1, '', '', '', 'Código de barras leído', 'Barra-kodea irakurrita');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 620, 'ETIQUETA', 'STR', 10, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 10, '', 10, '', '', '', 'Etiqueta de origen', 'Jatorriaren etiketa');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 630, 'PDF_EJERCICIO_GF', 'STR', 2, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 2, '', 2, '', '', '', 'Ejercicio con dos cifras', 'Ekitaldia bi zifratan');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 640, 'PDF_CAJA', 'STR', 8, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 8, '', 8, '', '', '', 'Caja de ingreso', 'Diru-sarreraren kutxa');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 650, 'TELEFONO_PDF', 'STR', 20, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 20, '', 20, '', '', '', 'Teléfono en cifras', 'Telefonoa zifratan');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 660, 'IMP_FECHA', 'STR', 30, 0, 'TEXTO', 211, 0, 0, '', 'N', 'N', '', '', 30, '', 30, '', '', '', 'Fecha de la firma impresa', 'Sinaduraren data inprimatuta');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 670, 'IMP_LIT_PERIODO', 'STR', 30, 0, 'TEXTO', 212, 0, 0, '', 'N', 'N', '', '', 30, '', 30, '', '', '', 'Nombre del período', 'Aldiaren izena');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 680, 'PERIODO_PDF', 'STR', 2, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 2, '', 2, '', '', '', 'Código del período', 'Aldiaren kodea');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 690, 'IMP_LIT_APLA_DEUDA', 'STR', 60, 0, 'TEXTO', 213, 0, 0, '', 'N', 'N', '', '', 60, '', 60, '', '', '', 'Texto de aplazamiento o reconocimiento de deuda', 'Geroratzearen edo zor-aitorpenaren testua');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 700, 'DEC_COMPLEMENTARIA', 'STR', 40, 0, 'TEXTO', 214, 0, 0, '', 'N', 'N', '', '', 40, '', 40, '', '', '', 'Texto de declaración complementaria', 'Aitorpen osagarriaren testua');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 710, 'PDF_VERSION', 'LNG', 2, 0, 'ENTERO', 0, 0, 0, '', 'N', 'N', '', '', 2, '', 2, '', '', '', 'Versión del programa', 'Programaren bertsioa');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 720, 'PDF_SUBVERSION', 'LNG', 2, 0, 'ENTERO', 0, 0, 0, '', 'N', 'N', '', '', 2, '', 2, '', '', '', 'Subversión del programa', 'Programaren azpibertsioa');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 730, 'XML_RDO_XML', 'LNG', 1, 0, 'ENTERO', 0, 0, 0, '', 'N', 'N', '', '', 1, '', 1, '', '', '', 'Código del resultado', 'Emaitzaren kodea');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 740, 'XML_IMP_TOT', 'STR', 20, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 20, '', 20, '', '', '', 'Importe a ingresar', 'Ordaindu beharreko zenbatekoa');
INSERT INTO MI_OBJETOS VALUES ('OTROS', 750, 'DOMIC', 'STR', 1, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 1, '', 1, '', '', '', 'Domiciliación bancaria', 'Banku-helbideratzea');
INSERT INTO MI_OBJETOS VALUES ('DEC110', 600, 'SELLO', 'STR', 13, 0, 'TEXTO', 170, 0, 0, '', 'N', 'N', '', '', 13, '', 13, '', '', '', 'Sello de la declaración', 'Aitorpenaren zigilua');
INSERT INTO MI_OBJETOS VALUES ('XMLIMP', 610, 'XML_ELEM', 'STR', 8, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 8, '', 8, '', '', '', 'Letra, piso y puerta', 'Letra, solairua eta atea');
INSERT INTO MI_OBJETOS VALUES ('XMLIMP', 620, 'XML_IDIOMA', 'STR', 1, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 1, '', 1, '', '', '', 'Idioma del fichero', 'Fitxategiaren hizkuntza');
INSERT INTO MI_OBJETOS VALUES ('XMLIMP', 630, 'XML_SELLOHOJA', 'STR', 13, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 13, '', 13, '', '', '', 'Sello de la hoja', 'Orriaren zigilua');
INSERT INTO MI_OBJETOS VALUES ('XMLIMP', 640, 'XML_FP', 'LNG', 1, 0, 'ENTERO', 0, 0, 0, '', 'N', 'N', '', '', 1, '', 1, '', '', '', 'Código de la forma de pago', 'Ordainketa-moduaren kodea');
INSERT INTO MI_OBJETOS VALUES ('XMLIMP', 650, 'XML_EPIGRAFE', 'STR', 7, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 7, '', 7, '', '', '', 'Sección y epígrafe de la actividad', 'Jardueraren atala eta epigrafea');
INSERT INTO MI_OBJETOS VALUES ('XMLIMP', 660, 'XML_VERSION', 'STR', 30, 0, 'TEXTO', 0, 0, 0, '', 'N', 'N', '', '', 30, '', 30, '', '', '', 'Versión del programa de impresión', 'Inprimatze-programaren bertsioa');
