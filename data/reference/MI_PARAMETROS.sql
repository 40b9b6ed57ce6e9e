-- The parameters of a print or filing run of the print program: where each one is read in
-- the parameter file (section and key), its default, whether it is required, how it is
-- checked and which control the parameter dialog gives it ("TXT" text box, "SFC" text box
-- with a file chooser, "PRI" list of the installed printers). "$(PRINTER)" stands for the
-- default printer. The keys are the ones the main program writes in section "Parametros".
CREATE TABLE MI_PARAMETROS (
    SECUENCIA INTEGER PRIMARY KEY,
    NOMBRE TEXT(30) NOT NULL UNIQUE,
    SECCION_INI TEXT(50) NOT NULL,
    ENTRADA_INI TEXT(50) NOT NULL,
    VALOR_DEFECTO TEXT(255),
    OBLIGATORIO TEXT(1) NOT NULL DEFAULT 'N',
    TIPO_DATO TEXT(10) NOT NULL,
    TIPO_CONTROL_PANTALLA TEXT(10) NOT NULL,
    DES_CAS TEXT(100) NOT NULL,
    DES_EUS TEXT(100) NOT NULL
);

INSERT INTO MI_PARAMETROS VALUES (10, 'F_DATOS', 'Parametros', 'FICHERODATOS', NULL, 'S', 'TXT', 'SFC', 'Fichero de datos de las declaraciones', 'Aitorpenen datu-fitxategia');
INSERT INTO MI_PARAMETROS VALUES (20, 'F_ERRORES', 'Parametros', 'FICHEROERRORES', NULL, 'S', 'TXT', 'SFC', 'Fichero de errores del proceso', 'Prozesuaren errore-fitxategia');
INSERT INTO MI_PARAMETROS VALUES (30, 'F_INTERNET', 'Parametros', 'FICHEROINTERNET', NULL, 'N', 'TXT', 'SFC', 'Fichero para la presentación por Internet', 'Interneten aurkezteko fitxategia');
INSERT INTO MI_PARAMETROS VALUES (40, 'COP_INT', 'Parametros', 'COPIASINTERESADO', '1', 'N', 'NUM', 'TXT', 'Copias para el interesado', 'Interesdunarentzako kopiak');
INSERT INTO MI_PARAMETROS VALUES (50, 'COP_ADM', 'Parametros', 'COPIASADMINISTRACION', '1', 'N', 'NUM', 'TXT', 'Copias para la Administración', 'Administrazioarentzako kopiak');
INSERT INTO MI_PARAMETROS VALUES (60, 'IMPRESORA', 'Parametros', 'IMPRESORA', '$(PRINTER)', 'N', 'TXT', 'PRI', 'Impresora', 'Inprimagailua');
INSERT INTO MI_PARAMETROS VALUES (70, 'IDIOMA', 'Parametros', 'IDIOMA', 'C', 'S', 'TXT', 'TXT', 'Idioma: C castellano, E euskera', 'Hizkuntza: C gaztelania, E euskara');
INSERT INTO MI_PARAMETROS VALUES (80, 'PREVISUALIZAR', 'Parametros', 'PREVISUALIZAR', NULL, 'N', 'TXT', 'TXT', 'Vista previa antes de imprimir (X)', 'Inprimatu aurretiko aurrebista (X)');
INSERT INTO MI_PARAMETROS VALUES (90, 'SOLO_UN_DOC', 'Parametros', 'SOLO_UN_DOC', NULL, 'N', 'TXT', 'TXT', 'Un solo documento de impresión por declaración (X)', 'Inprimatze-dokumentu bakarra aitorpeneko (X)');
INSERT INTO MI_PARAMETROS VALUES (100, 'TIPO_CARACTERES', 'Parametros', 'TIPO_CARACTERES', 'ANSI', 'N', 'TXT', 'TXT', 'Juego de caracteres del fichero de datos (ANSI o ASCII)', 'Datu-fitxategiaren karaktere-jokoa (ANSI edo ASCII)');
INSERT INTO MI_PARAMETROS VALUES (110, 'TIPO_ORIGEN', 'Parametros', 'TIPO_ORIGEN', 'I', 'N', 'TXT', 'TXT', 'Origen de la instalación', 'Instalazioaren jatorria');
