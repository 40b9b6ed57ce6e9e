-- The filing file's layout: one row per element that the writer may emit, by section
-- (TIPO_REG: "RC" control section of the envelope, "R0" file header, "RI" identification of a
-- return, "RP" data of a return), in ORDEN order; each section is one unbroken run of ORDEN.
-- CONTADOR is the form position of the value in the data collections ("K_" + CONTADOR): the
-- positions of the object definitions for the returns, those of the filing values (object
-- XMLIMP, 301-307) for the header. An element is named after the property it carries. VALOR
-- "V" keeps an element empty, any other VALOR is written as it stands; FCREAC, HCREAC and HASH
-- without VALOR are the creation date, time and the file's integrity code.
CREATE TABLE MI_FORMATO_XML (
    TIPO_REG TEXT(10) NOT NULL,
    ORDEN INTEGER NOT NULL PRIMARY KEY,
    NOMBRE TEXT(30) NOT NULL,
    CONTADOR TEXT(10) NOT NULL DEFAULT '0',
    VALOR TEXT(50),
    OBJETO TEXT(20),
    PROPIEDAD TEXT(30),
    TRATABLE TEXT(1) NOT NULL DEFAULT 'N',
    IMPRIMIBLE TEXT(1) NOT NULL DEFAULT 'N',
    TIPO_DATO TEXT(10),
    LONGITUD TEXT(10),
    TABLA TEXT(30),
    FTO TEXT(10),
    BILING TEXT(1) NOT NULL DEFAULT 'N',
    GENERABLE TEXT(1) NOT NULL DEFAULT 'S',
    DES_CAS TEXT(100) NOT NULL,
    DES_EUS TEXT(100) NOT NULL,
    UNIQUE (TIPO_REG, NOMBRE)
);

INSERT INTO MI_FORMATO_XML VALUES ('RC', 110, 'APLICACION', '0', 'KORVA', NULL, NULL, 'N', 'N', 'TXT', '0', NULL, NULL, 'N', 'S', 'Aplicación que genera el fichero', 'Fitxategia sortzen duen aplikazioa');
INSERT INTO MI_FORMATO_XML VALUES ('RC', 120, 'VERSION', '0', '2008', NULL, NULL, 'N', 'N', 'TXT', '0', NULL, NULL, 'N', 'S', 'Versión de la aplicación', 'Aplikazioaren bertsioa');
INSERT INTO MI_FORMATO_XML VALUES ('RC', 130, 'FCREAC', '0', NULL, NULL, NULL, 'N', 'N', 'TXT', '0', NULL, NULL, 'N', 'S', 'Fecha de creación del fichero', 'Fitxategia sortu zen data');
INSERT INTO MI_FORMATO_XML VALUES ('RC', 140, 'HCREAC', '0', NULL, NULL, NULL, 'N', 'N', 'TXT', '0', NULL, NULL, 'N', 'S', 'Hora de creación del fichero', 'Fitxategia sortu zen ordua');
INSERT INTO MI_FORMATO_XML VALUES ('RC', 150, 'HASH', '0', NULL, NULL, NULL, 'N', 'N', 'TXT', '32', NULL, NULL, 'N', 'S', 'Código de integridad del fichero', 'Fitxategiaren osotasun-kodea');
INSERT INTO MI_FORMATO_XML VALUES ('R0', 210, 'MODELO', '301', NULL, 'XMLIMP', 'XML_MODELO', 'N', 'N', 'TXT', '0', NULL, NULL, 'N', 'S', 'Modelo de las declaraciones', 'Aitorpenen eredua');
INSERT INTO MI_FORMATO_XML VALUES ('R0', 220, 'EJERCICIO', '302', NULL, 'XMLIMP', 'XML_EJERCICIO', 'N', 'N', 'TXT', '0', NULL, NULL, 'N', 'S', 'Ejercicio', 'Ekitaldia');
INSERT INTO MI_FORMATO_XML VALUES ('R0', 230, 'PERIODO', '305', NULL, 'XMLIMP', 'XML_COD_PERIODO', 'N', 'N', 'TXT', '0', NULL, NULL, 'N', 'S', 'Código del período', 'Aldiaren kodea');
INSERT INTO MI_FORMATO_XML VALUES ('R0', 240, 'ORIGEN', '306', NULL, 'XMLIMP', 'XML_ORIGEN', 'N', 'N', 'TXT', '0', NULL, NULL, 'N', 'S', 'Origen de la instalación', 'Instalazioaren jatorria');
INSERT INTO MI_FORMATO_XML VALUES ('R0', 250, 'VERSION_ORIGEN', '307', NULL, 'XMLIMP', 'XML_VERSIONORIGEN', 'N', 'N', 'TXT', '0', NULL, NULL, 'N', 'S', 'Versión del programa de origen', 'Jatorrizko programaren bertsioa');
INSERT INTO MI_FORMATO_XML VALUES ('R0', 260, 'FCREAC', '0', NULL, NULL, NULL, 'N', 'N', 'TXT', '0', NULL, NULL, 'N', 'S', 'Fecha de creación del fichero', 'Fitxategia sortu zen data');
INSERT INTO MI_FORMATO_XML VALUES ('R0', 270, 'HCREAC', '0', NULL, NULL, NULL, 'N', 'N', 'TXT', '0', NULL, NULL, 'N', 'S', 'Hora de creación del fichero', 'Fitxategia sortu zen ordua');
INSERT INTO MI_FORMATO_XML VALUES ('RI', 310, 'NIF', '1', NULL, 'DECLARANTE', 'NIF', 'N', 'N', 'TXT', '9', NULL, NULL, 'N', 'S', 'NIF', 'IFZ');
INSERT INTO MI_FORMATO_XML VALUES ('RI', 320, 'NOMBRE', '2', NULL, 'DECLARANTE', 'NOMBRE', 'N', 'N', 'TXT', '40', NULL, NULL, 'N', 'S', 'Apellidos y nombre o razón social', 'Abizenak eta izena edo sozietatearen izena');
INSERT INTO MI_FORMATO_XML VALUES ('RI', 330, 'MODELO', '104', NULL, 'DEC110', 'MODELO', 'N', 'N', 'TXT', '3', NULL, NULL, 'N', 'S', 'Modelo', 'Eredua');
INSERT INTO MI_FORMATO_XML VALUES ('RI', 340, 'EJERCICIO', '101', NULL, 'DEC110', 'EJERCICIO', 'N', 'N', 'TXT', '4', NULL, NULL, 'N', 'S', 'Ejercicio', 'Ekitaldia');
INSERT INTO MI_FORMATO_XML VALUES ('RI', 350, 'PERIODO', '102', NULL, 'DEC110', 'PERIODO', 'N', 'N', 'TXT', '3', NULL, NULL, 'N', 'S', 'Periodo', 'Aldia');
INSERT INTO MI_FORMATO_XML VALUES ('RI', 360, 'COMPLEMENTARIA', '106', NULL, 'DEC110', 'COMPLEMENTARIA', 'N', 'N', 'TXT', '1', NULL, NULL, 'N', 'S', 'Declaración complementaria', 'Aitorpen osagarria');
INSERT INTO MI_FORMATO_XML VALUES ('RI', 370, 'FCREAC', '0', NULL, NULL, NULL, 'N', 'N', 'TXT', '0', NULL, NULL, 'N', 'S', 'Fecha en que se añadió la declaración', 'Aitorpena gehitu zen data');
INSERT INTO MI_FORMATO_XML VALUES ('RI', 380, 'HCREAC', '0', NULL, NULL, NULL, 'N', 'N', 'TXT', '0', NULL, NULL, 'N', 'S', 'Hora en que se añadió la declaración', 'Aitorpena gehitu zen ordua');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 410, 'SIGLAS', '3', NULL, 'DECLARANTE', 'SIGLAS', 'N', 'S', 'TXT', '2', NULL, NULL, 'N', 'S', 'Siglas de la vía pública', 'Bide publikoaren siglak');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 420, 'CALLE', '4', NULL, 'DECLARANTE', 'CALLE', 'N', 'S', 'TXT', '30', NULL, NULL, 'N', 'S', 'Nombre de la vía pública', 'Bide publikoaren izena');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 430, 'PORTAL', '5', NULL, 'DECLARANTE', 'PORTAL', 'N', 'S', 'TXT', '5', NULL, NULL, 'N', 'S', 'Número', 'Zenbakia');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 440, 'LETRA', '6', NULL, 'DECLARANTE', 'LETRA', 'N', 'S', 'TXT', '2', NULL, NULL, 'N', 'S', 'Letra', 'Letra');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 450, 'ESCALERA', '7', NULL, 'DECLARANTE', 'ESCALERA', 'N', 'S', 'TXT', '2', NULL, NULL, 'N', 'S', 'Escalera', 'Eskailera');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 460, 'PISO', '8', NULL, 'DECLARANTE', 'PISO', 'N', 'S', 'TXT', '2', NULL, NULL, 'N', 'S', 'Piso', 'Solairua');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 470, 'MANO', '9', NULL, 'DECLARANTE', 'MANO', 'N', 'S', 'TXT', '2', NULL, NULL, 'N', 'S', 'Puerta', 'Atea');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 480, 'CP', '10', NULL, 'DECLARANTE', 'CP', 'N', 'S', 'TXT', '5', NULL, NULL, 'N', 'S', 'Código postal', 'Posta kodea');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 490, 'MUNICIPIO', '11', NULL, 'DECLARANTE', 'MUNICIPIO', 'N', 'S', 'TXT', '30', NULL, NULL, 'N', 'S', 'Municipio', 'Udalerria');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 500, 'PROVINCIA', '12', NULL, 'DECLARANTE', 'PROVINCIA', 'N', 'S', 'TXT', '25', NULL, NULL, 'N', 'S', 'Provincia', 'Probintzia');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 510, 'PRO_COD', '13', NULL, 'DECLARANTE', 'PRO_COD', 'N', 'S', 'TXT', '2', NULL, NULL, 'N', 'S', 'Código de provincia', 'Probintziaren kodea');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 520, 'TELEFONO', '14', NULL, 'DECLARANTE', 'TELEFONO', 'N', 'S', 'TXT', '9', NULL, NULL, 'N', 'S', 'Teléfono', 'Telefonoa');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 530, 'GRAN_EMPRESA', '15', NULL, 'DECLARANTE', 'GRAN_EMPRESA', 'N', 'S', 'TXT', '1', NULL, NULL, 'N', 'S', 'Gran empresa', 'Enpresa handia');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 540, 'ACT_CLA', '16', NULL, 'DECLARANTE', 'ACT_CLA', 'N', 'S', 'TXT', '1', NULL, NULL, 'N', 'S', 'Sección de la actividad principal', 'Jarduera nagusiaren atala');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 550, 'ACT_EPI', '17', NULL, 'DECLARANTE', 'ACT_EPI', 'N', 'S', 'TXT', '6', NULL, NULL, 'N', 'S', 'Epígrafe de la actividad principal', 'Jarduera nagusiaren epigrafea');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 560, 'ACT_PRAL', '18', NULL, 'DECLARANTE', 'ACT_PRAL', 'N', 'S', 'TXT', '40', NULL, NULL, 'N', 'S', 'Descripción de la actividad principal', 'Jarduera nagusiaren azalpena');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 570, 'ENTIDAD', '19', NULL, 'DECLARANTE', 'ENTIDAD', 'N', 'S', 'TXT', '4', NULL, NULL, 'N', 'S', 'Código de la entidad bancaria', 'Banku erakundearen kodea');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 580, 'SUCURSAL', '20', NULL, 'DECLARANTE', 'SUCURSAL', 'N', 'S', 'TXT', '4', NULL, NULL, 'N', 'S', 'Código de la sucursal', 'Sukurtsalaren kodea');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 590, 'DC', '21', NULL, 'DECLARANTE', 'DC', 'N', 'S', 'TXT', '2', NULL, NULL, 'N', 'S', 'Dígitos de control', 'Kontrol digituak');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 600, 'CUENTA', '22', NULL, 'DECLARANTE', 'CUENTA', 'N', 'S', 'TXT', '10', NULL, NULL, 'N', 'S', 'Número de cuenta', 'Kontu zenbakia');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 610, 'RENDIM_PROC_NUM', '111', NULL, 'DEC110', 'RENDIM_PROC_NUM', 'S', 'S', 'TXT', '9', NULL, NULL, 'N', 'S', 'Rendimientos del trabajo: número de perceptores', 'Laneko etekinak: hartzaile kopurua');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 620, 'RENDIM_PROC_CANT', '122', NULL, 'DEC110', 'RENDIM_PROC_CANT', 'S', 'S', 'TXT', '13', NULL, NULL, 'N', 'S', 'Rendimientos del trabajo: importe de las percepciones', 'Laneko etekinak: ordaindutako zenbatekoa');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 630, 'RENDIM_PROC_RET', '133', NULL, 'DEC110', 'RENDIM_PROC_RET', 'S', 'S', 'TXT', '13', NULL, NULL, 'N', 'S', 'Rendimientos del trabajo: retenciones', 'Laneko etekinak: atxikipenak');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 640, 'CONSEJEROS_NUM', '112', NULL, 'DEC110', 'CONSEJEROS_NUM', 'S', 'S', 'TXT', '9', NULL, NULL, 'N', 'S', 'Retribuciones de consejeros: número de perceptores', 'Kontseilarien ordainsariak: hartzaile kopurua');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 650, 'CONSEJEROS_CANT', '123', NULL, 'DEC110', 'CONSEJEROS_CANT', 'S', 'S', 'TXT', '13', NULL, NULL, 'N', 'S', 'Retribuciones de consejeros: importe de las percepciones', 'Kontseilarien ordainsariak: ordaindutako zenbatekoa');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 660, 'CONSEJEROS_RET', '134', NULL, 'DEC110', 'CONSEJEROS_RET', 'S', 'S', 'TXT', '13', NULL, NULL, 'N', 'S', 'Retribuciones de consejeros: retenciones', 'Kontseilarien ordainsariak: atxikipenak');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 670, 'CONSEJEROS_VO_NUM', '113', NULL, 'DEC110', 'CONSEJEROS_VO_NUM', 'S', 'S', 'TXT', '9', NULL, NULL, 'N', 'S', 'Retribuciones de consejeros V.O.: número de perceptores', 'Kontseilarien ordainsariak V.O.: hartzaile kopurua');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 680, 'CONSEJEROS_VO_CANT', '124', NULL, 'DEC110', 'CONSEJEROS_VO_CANT', 'S', 'S', 'TXT', '13', NULL, NULL, 'N', 'S', 'Retribuciones de consejeros V.O.: importe de las percepciones', 'Kontseilarien ordainsariak V.O.: ordaindutako zenbatekoa');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 690, 'CONSEJEROS_VO_RET', '135', NULL, 'DEC110', 'CONSEJEROS_VO_RET', 'S', 'S', 'TXT', '13', NULL, NULL, 'N', 'S', 'Retribuciones de consejeros V.O.: retenciones', 'Kontseilarien ordainsariak V.O.: atxikipenak');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 700, 'TEMPORADA_NUM', '114', NULL, 'DEC110', 'TEMPORADA_NUM', 'S', 'S', 'TXT', '9', NULL, NULL, 'N', 'S', 'Trabajos de temporada: número de perceptores', 'Denboraldiko lanak: hartzaile kopurua');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 710, 'TEMPORADA_CANT', '125', NULL, 'DEC110', 'TEMPORADA_CANT', 'S', 'S', 'TXT', '13', NULL, NULL, 'N', 'S', 'Trabajos de temporada: importe de las percepciones', 'Denboraldiko lanak: ordaindutako zenbatekoa');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 720, 'TEMPORADA_RET', '136', NULL, 'DEC110', 'TEMPORADA_RET', 'S', 'S', 'TXT', '13', NULL, NULL, 'N', 'S', 'Trabajos de temporada: retenciones', 'Denboraldiko lanak: atxikipenak');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 730, 'DESEMPLEO_NUM', '115', NULL, 'DEC110', 'DESEMPLEO_NUM', 'S', 'S', 'TXT', '9', NULL, NULL, 'N', 'S', 'Prestaciones por desempleo: número de perceptores', 'Langabezia prestazioak: hartzaile kopurua');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 740, 'DESEMPLEO_CANT', '126', NULL, 'DEC110', 'DESEMPLEO_CANT', 'S', 'S', 'TXT', '13', NULL, NULL, 'N', 'S', 'Prestaciones por desempleo: importe de las percepciones', 'Langabezia prestazioak: ordaindutako zenbatekoa');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 750, 'DESEMPLEO_RET', '137', NULL, 'DEC110', 'DESEMPLEO_RET', 'S', 'S', 'TXT', '13', NULL, NULL, 'N', 'S', 'Prestaciones por desempleo: retenciones', 'Langabezia prestazioak: atxikipenak');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 760, 'PENSIONES_NUM', '116', NULL, 'DEC110', 'PENSIONES_NUM', 'S', 'S', 'TXT', '9', NULL, NULL, 'N', 'S', 'Pensiones y haberes pasivos: número de perceptores', 'Pentsioak eta eskubide pasiboak: hartzaile kopurua');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 770, 'PENSIONES_CANT', '127', NULL, 'DEC110', 'PENSIONES_CANT', 'S', 'S', 'TXT', '13', NULL, NULL, 'N', 'S', 'Pensiones y haberes pasivos: importe de las percepciones', 'Pentsioak eta eskubide pasiboak: ordaindutako zenbatekoa');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 780, 'PENSIONES_RET', '138', NULL, 'DEC110', 'PENSIONES_RET', 'S', 'S', 'TXT', '13', NULL, NULL, 'N', 'S', 'Pensiones y haberes pasivos: retenciones', 'Pentsioak eta eskubide pasiboak: atxikipenak');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 790, 'PROFESIONAL_NUM', '117', NULL, 'DEC110', 'PROFESIONAL_NUM', 'S', 'S', 'TXT', '9', NULL, NULL, 'N', 'S', 'Actividades artísticas, profesionales: número de perceptores', 'Arte eta lanbide jarduerak: hartzaile kopurua');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 800, 'PROFESIONAL_CANT', '128', NULL, 'DEC110', 'PROFESIONAL_CANT', 'S', 'S', 'TXT', '13', NULL, NULL, 'N', 'S', 'Actividades artísticas, profesionales: importe de las percepciones', 'Arte eta lanbide jarduerak: ordaindutako zenbatekoa');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 810, 'PROFESIONAL_RET', '139', NULL, 'DEC110', 'PROFESIONAL_RET', 'S', 'S', 'TXT', '13', NULL, NULL, 'N', 'S', 'Actividades artísticas, profesionales: retenciones', 'Arte eta lanbide jarduerak: atxikipenak');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 820, 'AGRARIAS_NUM', '118', NULL, 'DEC110', 'AGRARIAS_NUM', 'S', 'S', 'TXT', '9', NULL, NULL, 'N', 'S', 'Actividades agrícolas, ganaderas y forestales: número de perceptores', 'Nekazaritza, abeltzaintza eta basogintza jarduerak: hartzaile kopurua');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 830, 'AGRARIAS_CANT', '129', NULL, 'DEC110', 'AGRARIAS_CANT', 'S', 'S', 'TXT', '13', NULL, NULL, 'N', 'S', 'Actividades agrícolas, ganaderas y forestales: importe de las percepciones', 'Nekazaritza, abeltzaintza eta basogintza jarduerak: ordaindutako zenbatekoa');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 840, 'AGRARIAS_RET', '140', NULL, 'DEC110', 'AGRARIAS_RET', 'S', 'S', 'TXT', '13', NULL, NULL, 'N', 'S', 'Actividades agrícolas, ganaderas y forestales: retenciones', 'Nekazaritza, abeltzaintza eta basogintza jarduerak: atxikipenak');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 850, 'ESPECIE_NUM', '119', NULL, 'DEC110', 'ESPECIE_NUM', 'S', 'S', 'TXT', '9', NULL, NULL, 'N', 'S', 'Retribuciones en especie: número de perceptores', 'Gauzazko ordainsariak: hartzaile kopurua');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 860, 'ESPECIE_CANT', '130', NULL, 'DEC110', 'ESPECIE_CANT', 'S', 'S', 'TXT', '13', NULL, NULL, 'N', 'S', 'Retribuciones en especie: importe de las percepciones', 'Gauzazko ordainsariak: ordaindutako zenbatekoa');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 870, 'ESPECIE_RET', '141', NULL, 'DEC110', 'ESPECIE_RET', 'S', 'S', 'TXT', '13', NULL, NULL, 'N', 'S', 'Retribuciones en especie: retenciones', 'Gauzazko ordainsariak: atxikipenak');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 880, 'PREMIOS_NUM', '120', NULL, 'DEC110', 'PREMIOS_NUM', 'S', 'S', 'TXT', '9', NULL, NULL, 'N', 'S', 'Premios: número de perceptores', 'Sariak: hartzaile kopurua');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 890, 'PREMIOS_CANT', '131', NULL, 'DEC110', 'PREMIOS_CANT', 'S', 'S', 'TXT', '13', NULL, NULL, 'N', 'S', 'Premios: importe de las percepciones', 'Sariak: ordaindutako zenbatekoa');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 900, 'PREMIOS_RET', '142', NULL, 'DEC110', 'PREMIOS_RET', 'S', 'S', 'TXT', '13', NULL, NULL, 'N', 'S', 'Premios: retenciones', 'Sariak: atxikipenak');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 910, 'OTROS_REND_NUM', '121', NULL, 'DEC110', 'OTROS_REND_NUM', 'S', 'S', 'TXT', '9', NULL, NULL, 'N', 'S', 'Otros rendimientos: número de perceptores', 'Beste etekin batzuk: hartzaile kopurua');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 920, 'OTROS_REND_CANT', '132', NULL, 'DEC110', 'OTROS_REND_CANT', 'S', 'S', 'TXT', '13', NULL, NULL, 'N', 'S', 'Otros rendimientos: importe de las percepciones', 'Beste etekin batzuk: ordaindutako zenbatekoa');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 930, 'OTROS_REND_RET', '143', NULL, 'DEC110', 'OTROS_REND_RET', 'S', 'S', 'TXT', '13', NULL, NULL, 'N', 'S', 'Otros rendimientos: retenciones', 'Beste etekin batzuk: atxikipenak');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 940, 'RENDIM_ACT_NUM', '151', NULL, 'DEC110', 'RENDIM_ACT_NUM', 'S', 'S', 'TXT', '9', NULL, NULL, 'N', 'S', 'Rendimientos de actividades económicas en estimación objetiva: número de perceptores', 'Zenbatespen objektiboko jarduera ekonomikoen etekinak: hartzaile kopurua');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 950, 'RENDIM_ACT_CANT', '152', NULL, 'DEC110', 'RENDIM_ACT_CANT', 'S', 'S', 'TXT', '13', NULL, NULL, 'N', 'S', 'Rendimientos de actividades económicas en estimación objetiva: importe de las percepciones', 'Zenbatespen objektiboko jarduera ekonomikoen etekinak: ordaindutako zenbatekoa');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 960, 'RENDIM_ACT_RET', '153', NULL, 'DEC110', 'RENDIM_ACT_RET', 'S', 'S', 'TXT', '13', NULL, NULL, 'N', 'S', 'Rendimientos de actividades económicas en estimación objetiva: retenciones', 'Zenbatespen objektiboko jarduera ekonomikoen etekinak: atxikipenak');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 970, 'TOTAL_NUM', '154', NULL, 'DEC110', 'TOTAL_NUM', 'S', 'S', 'TXT', '9', NULL, NULL, 'N', 'S', 'Total: número de perceptores', 'Guztira: hartzaile kopurua');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 980, 'TOTAL_CANT', '155', NULL, 'DEC110', 'TOTAL_CANT', 'S', 'S', 'TXT', '13', NULL, NULL, 'N', 'S', 'Total: importe de las percepciones', 'Guztira: ordaindutako zenbatekoa');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 990, 'TOTAL_RET', '156', NULL, 'DEC110', 'TOTAL_RET', 'S', 'S', 'TXT', '13', NULL, NULL, 'N', 'S', 'Total: retenciones', 'Guztira: atxikipenak');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 1000, 'RECARGO', '157', NULL, 'DEC110', 'RECARGO', 'S', 'S', 'TXT', '13', NULL, NULL, 'N', 'S', 'Recargo', 'Errekargua');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 1010, 'RETENCIONES', '158', NULL, 'DEC110', 'RETENCIONES', 'S', 'S', 'TXT', '13', NULL, NULL, 'N', 'S', 'Resultado de anteriores declaraciones', 'Aurreko aitorpenen emaitza');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 1020, 'DEUDA_TRIB', '159', NULL, 'DEC110', 'DEUDA_TRIB', 'S', 'S', 'TXT', '13', NULL, NULL, 'N', 'S', 'Deuda a ingresar', 'Ordaindu beharreko zorra');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 1030, 'DEUDA', '160', NULL, 'DEC110', 'DEUDA', 'S', 'S', 'TXT', '1', NULL, NULL, 'N', 'S', 'Reconocimiento de deuda', 'Zorra onartzea');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 1040, 'APLAZAMIENTO', '161', NULL, 'DEC110', 'APLAZAMIENTO', 'S', 'S', 'TXT', '1', NULL, NULL, 'N', 'S', 'Solicitud de aplazamiento', 'Geroratze eskaera');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 1050, 'LOCALIDAD', '201', NULL, 'OTROS', 'LOCALIDAD', 'N', 'S', 'TXT', '30', NULL, NULL, 'N', 'S', 'Localidad de la firma', 'Sinaduraren herria');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 1060, 'DIA', '202', NULL, 'OTROS', 'DIA', 'N', 'S', 'TXT', '2', NULL, NULL, 'N', 'S', 'Día de la firma', 'Sinaduraren eguna');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 1070, 'MES', '203', NULL, 'OTROS', 'MES', 'N', 'S', 'TXT', '15', NULL, NULL, 'N', 'S', 'Mes de la firma', 'Sinaduraren hilabetea');
INSERT INTO MI_FORMATO_XML VALUES ('RP', 1080, 'ANYO', '204', NULL, 'OTROS', 'ANYO', 'N', 'S', 'TXT', '4', NULL, NULL, 'N', 'S', 'Año de la firma', 'Sinaduraren urtea');
