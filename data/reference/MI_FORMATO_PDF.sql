-- The layout of the barcode record of a printed return: one record "PDF110" for forms 110
-- and 111, the return's file-form values keyed by form position (CONTADOR) in this order:
-- the model, the declarant and the return's header, then every box in form order. The
-- columns are those of MI_FORMATO_ENTRADA; the field types and widths are the data file's.
CREATE TABLE MI_FORMATO_PDF (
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

INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 10, 'TIPO_REG', 'TXT', 6, '0', 'PDF110', 'S', 'S', NULL, NULL, 'Tipo de registro', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 20, 'MODELO', 'TXT', 3, '104', NULL, 'N', 'S', 'DEC110', 'MODELO', 'Modelo', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 30, 'NIF', 'TXT', 9, '1', NULL, 'N', 'S', 'DECLARANTE', 'NIF', 'NIF', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 40, 'EJERCICIO', 'NUM', 4, '101', NULL, 'N', 'N', 'DEC110', 'EJERCICIO', 'Ejercicio', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 50, 'PERIODO', 'TXT', 3, '102', NULL, 'N', 'N', 'DEC110', 'PERIODO', 'Periodo', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 60, 'COMPLEMENTARIA', 'TXT', 1, '106', NULL, 'N', 'N', 'DEC110', 'COMPLEMENTARIA', 'Declaración complementaria', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 70, 'NOMBRE', 'TXT', 40, '2', NULL, 'N', 'N', 'DECLARANTE', 'NOMBRE', 'Apellidos y nombre o razón social', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 80, 'SIGLAS', 'TXT', 2, '3', NULL, 'N', 'N', 'DECLARANTE', 'SIGLAS', 'Siglas de la vía pública', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 90, 'CALLE', 'TXT', 30, '4', NULL, 'N', 'N', 'DECLARANTE', 'CALLE', 'Nombre de la vía pública', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 100, 'PORTAL', 'TXT', 5, '5', NULL, 'N', 'N', 'DECLARANTE', 'PORTAL', 'Número', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 110, 'LETRA', 'TXT', 2, '6', NULL, 'N', 'N', 'DECLARANTE', 'LETRA', 'Letra', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 120, 'ESCALERA', 'TXT', 2, '7', NULL, 'N', 'N', 'DECLARANTE', 'ESCALERA', 'Escalera', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 130, 'PISO', 'TXT', 2, '8', NULL, 'N', 'N', 'DECLARANTE', 'PISO', 'Piso', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 140, 'MANO', 'TXT', 2, '9', NULL, 'N', 'N', 'DECLARANTE', 'MANO', 'Puerta', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 150, 'CP', 'TXT', 5, '10', NULL, 'N', 'N', 'DECLARANTE', 'CP', 'Código postal', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 160, 'MUNICIPIO', 'TXT', 30, '11', NULL, 'N', 'N', 'DECLARANTE', 'MUNICIPIO', 'Municipio', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 170, 'PROVINCIA', 'TXT', 25, '12', NULL, 'N', 'N', 'DECLARANTE', 'PROVINCIA', 'Provincia', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 180, 'PRO_COD', 'NUM', 2, '13', NULL, 'N', 'N', 'DECLARANTE', 'PRO_COD', 'Código de provincia', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 190, 'TELEFONO', 'TXT', 9, '14', NULL, 'N', 'N', 'DECLARANTE', 'TELEFONO', 'Teléfono', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 200, 'ENTIDAD', 'TXT', 4, '19', NULL, 'N', 'N', 'DECLARANTE', 'ENTIDAD', 'Código de la entidad bancaria', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 210, 'SUCURSAL', 'TXT', 4, '20', NULL, 'N', 'N', 'DECLARANTE', 'SUCURSAL', 'Código de la sucursal', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 220, 'DC', 'TXT', 2, '21', NULL, 'N', 'N', 'DECLARANTE', 'DC', 'Dígitos de control', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 230, 'CUENTA', 'TXT', 10, '22', NULL, 'N', 'N', 'DECLARANTE', 'CUENTA', 'Número de cuenta', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 240, 'GRAN_EMPRESA', 'TXT', 1, '15', NULL, 'N', 'N', 'DECLARANTE', 'GRAN_EMPRESA', 'Gran empresa', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 250, 'ACT_CLA', 'TXT', 1, '16', NULL, 'N', 'N', 'DECLARANTE', 'ACT_CLA', 'Sección de la actividad principal', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 260, 'ACT_EPI', 'TXT', 6, '17', NULL, 'N', 'N', 'DECLARANTE', 'ACT_EPI', 'Epígrafe de la actividad principal', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 270, 'ACT_PRAL', 'TXT', 40, '18', NULL, 'N', 'N', 'DECLARANTE', 'ACT_PRAL', 'Descripción de la actividad principal', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 280, 'RENDIM_ACT_NUM', 'NUM', 9, '151', NULL, 'N', 'N', 'DEC110', 'RENDIM_ACT_NUM', 'Rendimientos de actividades económicas en estimación objetiva: número de perceptores', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 290, 'RENDIM_ACT_CANT', 'DEC3+-', 17, '152', NULL, 'N', 'N', 'DEC110', 'RENDIM_ACT_CANT', 'Rendimientos de actividades económicas en estimación objetiva: importe de las percepciones', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 300, 'RENDIM_ACT_RET', 'DEC3+-', 17, '153', NULL, 'N', 'N', 'DEC110', 'RENDIM_ACT_RET', 'Rendimientos de actividades económicas en estimación objetiva: retenciones', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 310, 'DEUDA', 'TXT', 1, '160', NULL, 'N', 'N', 'DEC110', 'DEUDA', 'Reconocimiento de deuda', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 320, 'APLAZAMIENTO', 'TXT', 1, '161', NULL, 'N', 'N', 'DEC110', 'APLAZAMIENTO', 'Solicitud de aplazamiento', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 330, 'LOCALIDAD', 'TXT', 30, '201', NULL, 'N', 'N', 'OTROS', 'LOCALIDAD', 'Localidad de la firma', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 340, 'DIA', 'TXT', 2, '202', NULL, 'N', 'N', 'OTROS', 'DIA', 'Día de la firma', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 350, 'MES', 'TXT', 15, '203', NULL, 'N', 'N', 'OTROS', 'MES', 'Mes de la firma', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 360, 'ANYO', 'TXT', 4, '204', NULL, 'N', 'N', 'OTROS', 'ANYO', 'Año de la firma', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 370, 'PIE_PAG', 'TXT', 80, '206', NULL, 'N', 'N', 'OTROS', 'PIE_PAG', 'Pie de página', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 380, 'RENDIM_PROC_NUM', 'NUM', 9, '111', NULL, 'N', 'N', 'DEC110', 'RENDIM_PROC_NUM', 'Rendimientos del trabajo: número de perceptores', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 390, 'CONSEJEROS_NUM', 'NUM', 9, '112', NULL, 'N', 'N', 'DEC110', 'CONSEJEROS_NUM', 'Retribuciones de consejeros: número de perceptores', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 400, 'CONSEJEROS_VO_NUM', 'NUM', 9, '113', NULL, 'N', 'N', 'DEC110', 'CONSEJEROS_VO_NUM', 'Retribuciones de consejeros V.O.: número de perceptores', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 410, 'TEMPORADA_NUM', 'NUM', 9, '114', NULL, 'N', 'N', 'DEC110', 'TEMPORADA_NUM', 'Trabajos de temporada: número de perceptores', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 420, 'DESEMPLEO_NUM', 'NUM', 9, '115', NULL, 'N', 'N', 'DEC110', 'DESEMPLEO_NUM', 'Prestaciones por desempleo: número de perceptores', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 430, 'PENSIONES_NUM', 'NUM', 9, '116', NULL, 'N', 'N', 'DEC110', 'PENSIONES_NUM', 'Pensiones y haberes pasivos: número de perceptores', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 440, 'PROFESIONAL_NUM', 'NUM', 9, '117', NULL, 'N', 'N', 'DEC110', 'PROFESIONAL_NUM', 'Actividades artísticas, profesionales: número de perceptores', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 450, 'AGRARIAS_NUM', 'NUM', 9, '118', NULL, 'N', 'N', 'DEC110', 'AGRARIAS_NUM', 'Actividades agrícolas, ganaderas y forestales: número de perceptores', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 460, 'ESPECIE_NUM', 'NUM', 9, '119', NULL, 'N', 'N', 'DEC110', 'ESPECIE_NUM', 'Retribuciones en especie: número de perceptores', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 470, 'PREMIOS_NUM', 'NUM', 9, '120', NULL, 'N', 'N', 'DEC110', 'PREMIOS_NUM', 'Premios: número de perceptores', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 480, 'OTROS_REND_NUM', 'NUM', 9, '121', NULL, 'N', 'N', 'DEC110', 'OTROS_REND_NUM', 'Otros rendimientos: número de perceptores', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 490, 'RENDIM_PROC_CANT', 'DEC3+-', 17, '122', NULL, 'N', 'N', 'DEC110', 'RENDIM_PROC_CANT', 'Rendimientos del trabajo: importe de las percepciones', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 500, 'CONSEJEROS_CANT', 'DEC3+-', 17, '123', NULL, 'N', 'N', 'DEC110', 'CONSEJEROS_CANT', 'Retribuciones de consejeros: importe de las percepciones', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 510, 'CONSEJEROS_VO_CANT', 'DEC3+-', 17, '124', NULL, 'N', 'N', 'DEC110', 'CONSEJEROS_VO_CANT', 'Retribuciones de consejeros V.O.: importe de las percepciones', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 520, 'TEMPORADA_CANT', 'DEC3+-', 17, '125', NULL, 'N', 'N', 'DEC110', 'TEMPORADA_CANT', 'Trabajos de temporada: importe de las percepciones', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 530, 'DESEMPLEO_CANT', 'DEC3+-', 17, '126', NULL, 'N', 'N', 'DEC110', 'DESEMPLEO_CANT', 'Prestaciones por desempleo: importe de las percepciones', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 540, 'PENSIONES_CANT', 'DEC3+-', 17, '127', NULL, 'N', 'N', 'DEC110', 'PENSIONES_CANT', 'Pensiones y haberes pasivos: importe de las percepciones', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 550, 'PROFESIONAL_CANT', 'DEC3+-', 17, '128', NULL, 'N', 'N', 'DEC110', 'PROFESIONAL_CANT', 'Actividades artísticas, profesionales: importe de las percepciones', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 560, 'AGRARIAS_CANT', 'DEC3+-', 17, '129', NULL, 'N', 'N', 'DEC110', 'AGRARIAS_CANT', 'Actividades agrícolas, ganaderas y forestales: importe de las percepciones', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 570, 'ESPECIE_CANT', 'DEC3+-', 17, '130', NULL, 'N', 'N', 'DEC110', 'ESPECIE_CANT', 'Retribuciones en especie: importe de las percepciones', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 580, 'PREMIOS_CANT', 'DEC3+-', 17, '131', NULL, 'N', 'N', 'DEC110', 'PREMIOS_CANT', 'Premios: importe de las percepciones', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 590, 'OTROS_REND_CANT', 'DEC3+-', 17, '132', NULL, 'N', 'N', 'DEC110', 'OTROS_REND_CANT', 'Otros rendimientos: importe de las percepciones', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 600, 'RENDIM_PROC_RET', 'DEC3+-', 17, '133', NULL, 'N', 'N', 'DEC110', 'RENDIM_PROC_RET', 'Rendimientos del trabajo: retenciones', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 610, 'CONSEJEROS_RET', 'DEC3+-', 17, '134', NULL, 'N', 'N', 'DEC110', 'CONSEJEROS_RET', 'Retribuciones de consejeros: retenciones', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 620, 'CONSEJEROS_VO_RET', 'DEC3+-', 17, '135', NULL, 'N', 'N', 'DEC110', 'CONSEJEROS_VO_RET', 'Retribuciones de consejeros V.O.: retenciones', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 630, 'TEMPORADA_RET', 'DEC3+-', 17, '136', NULL, 'N', 'N', 'DEC110', 'TEMPORADA_RET', 'Trabajos de temporada: retenciones', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 640, 'DESEMPLEO_RET', 'DEC3+-', 17, '137', NULL, 'N', 'N', 'DEC110', 'DESEMPLEO_RET', 'Prestaciones por desempleo: retenciones', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 650, 'PENSIONES_RET', 'DEC3+-', 17, '138', NULL, 'N', 'N', 'DEC110', 'PENSIONES_RET', 'Pensiones y haberes pasivos: retenciones', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 660, 'PROFESIONAL_RET', 'DEC3+-', 17, '139', NULL, 'N', 'N', 'DEC110', 'PROFESIONAL_RET', 'Actividades artísticas, profesionales: retenciones', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 670, 'AGRARIAS_RET', 'DEC3+-', 17, '140', NULL, 'N', 'N', 'DEC110', 'AGRARIAS_RET', 'Actividades agrícolas, ganaderas y forestales: retenciones', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 680, 'ESPECIE_RET', 'DEC3+-', 17, '141', NULL, 'N', 'N', 'DEC110', 'ESPECIE_RET', 'Retribuciones en especie: retenciones', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 690, 'PREMIOS_RET', 'DEC3+-', 17, '142', NULL, 'N', 'N', 'DEC110', 'PREMIOS_RET', 'Premios: retenciones', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 700, 'OTROS_REND_RET', 'DEC3+-', 17, '143', NULL, 'N', 'N', 'DEC110', 'OTROS_REND_RET', 'Otros rendimientos: retenciones', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 710, 'TOTAL_NUM', 'NUM', 9, '154', NULL, 'N', 'N', 'DEC110', 'TOTAL_NUM', 'Total: número de perceptores', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 720, 'TOTAL_CANT', 'DEC3+-', 17, '155', NULL, 'N', 'N', 'DEC110', 'TOTAL_CANT', 'Total: importe de las percepciones', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 730, 'TOTAL_RET', 'DEC3+-', 17, '156', NULL, 'N', 'N', 'DEC110', 'TOTAL_RET', 'Total: retenciones', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 740, 'RECARGO', 'DEC3+-', 17, '157', NULL, 'N', 'N', 'DEC110', 'RECARGO', 'Recargo', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 750, 'RETENCIONES', 'DEC3+-', 17, '158', NULL, 'N', 'N', 'DEC110', 'RETENCIONES', 'Resultado de anteriores declaraciones', NULL);
INSERT INTO MI_FORMATO_PDF VALUES ('PDF110', 760, 'DEUDA_TRIB', 'DEC3+-', 17, '159', NULL, 'N', 'N', 'DEC110', 'DEUDA_TRIB', 'Deuda a ingresar', NULL);
