-- Record layout of the errors file that the print program writes and the main program reads
-- back: one "ERROR" record per line, built from nine positional values. The main program
-- counts the run as failed when a record's TIPO_ERROR reads "GRV"; a finding longer than
-- DESCRIPCION_ERROR goes on in further records. The layout has no identifying field, so every
-- line of the file is an "ERROR" record.
CREATE TABLE MI_FORMATO_LOG (
    TIPO_REG TEXT(10) NOT NULL,
    ORDEN INTEGER NOT NULL,
    NOMBRE TEXT(30) NOT NULL,
    TIPO_DATO TEXT(10) NOT NULL,
    LONGITUD INTEGER NOT NULL,
    CONTADOR TEXT(10) NOT NULL DEFAULT '0',
    VAL_DEF TEXT(50),
    DEFINE_REG TEXT(1) NOT NULL DEFAULT 'N',
    OBLIGATORIO TEXT(1) NOT NULL DEFAULT 'N',
    OBJETO TEXT(20),
    PROPIEDAD TEXT(30),
    DESCRIPCION TEXT(100),
    TIPO_VISOR TEXT(50),
    PRIMARY KEY (TIPO_REG, ORDEN),
    UNIQUE (TIPO_REG, NOMBRE)
);

INSERT INTO MI_FORMATO_LOG VALUES ('ERROR', 10, 'CORRELATIVO', 'NUM', 5, '0', NULL, 'N', 'N', NULL, NULL, 'Número de la declaración en el fichero de datos', NULL);
INSERT INTO MI_FORMATO_LOG VALUES ('ERROR', 20, 'SEPARADOR_1', 'TXT', 1, '0', 'FILLER', 'N', 'N', NULL, NULL, NULL, 'FILLER,');
INSERT INTO MI_FORMATO_LOG VALUES ('ERROR', 30, 'REFERENCIA', 'TXT', 13, '0', NULL, 'N', 'N', NULL, NULL, 'Referencia de la declaración', NULL);
INSERT INTO MI_FORMATO_LOG VALUES ('ERROR', 40, 'SEPARADOR_2', 'TXT', 1, '0', 'FILLER', 'N', 'N', NULL, NULL, NULL, 'FILLER,');
INSERT INTO MI_FORMATO_LOG VALUES ('ERROR', 50, 'CODIGO', 'TXT', 3, '0', NULL, 'N', 'N', NULL, NULL, 'Código del mensaje', NULL);
INSERT INTO MI_FORMATO_LOG VALUES ('ERROR', 60, 'SEPARADOR_3', 'TXT', 1, '0', 'FILLER', 'N', 'N', NULL, NULL, NULL, 'FILLER,');
INSERT INTO MI_FORMATO_LOG VALUES ('ERROR', 70, 'TIPO_ERROR', 'TXT', 5, '0', NULL, 'N', 'N', NULL, NULL, 'Tipo de error: GRV grave, AVI aviso, MSG mensaje', NULL);
INSERT INTO MI_FORMATO_LOG VALUES ('ERROR', 80, 'SEPARADOR_4', 'TXT', 1, '0', 'FILLER', 'N', 'N', NULL, NULL, NULL, 'FILLER,');
INSERT INTO MI_FORMATO_LOG VALUES ('ERROR', 90, 'DESCRIPCION_ERROR', 'TXT', 100, '0', NULL, 'N', 'N', NULL, NULL, 'Descripción del error', NULL);
