-- Record layouts of the exchange data file of a print or filing run: the records R01 to R06
-- of a return, built from the field list keyed "K_" and the form position (CONTADOR, the
-- catalog's counter of the property that OBJETO and PROPIEDAD name), and one box record per
-- box (P00IM amounts, P00N0 whole numbers, P00P2 percentages), built from positional values.
-- One row per field in ORDEN within its record type; the first field of every record is its
-- type (DEFINE_REG 'S'), by which the record is recognised. TIPO_DATO is the field type of the
-- record engine, LONGITUD the declared width in characters of the ANSI code page.
CREATE TABLE MI_FORMATO_ENTRADA (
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


-- P00IM: Casilla de importe: signo y céntimos
INSERT INTO MI_FORMATO_ENTRADA VALUES ('P00IM', 10, 'TIPO_REG', 'TXT', 5, '0', 'P00IM', 'S', 'S', NULL, NULL, 'Tipo de registro', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('P00IM', 20, 'PARTIDA', 'NUM', 2, '0', NULL, 'N', 'S', NULL, NULL, 'Número de casilla', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('P00IM', 30, 'SIGNO', 'TXT', 1, '0', NULL, 'N', 'N', NULL, NULL, 'Signo del importe', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('P00IM', 40, 'IMPORTE', 'NUM', 15, '0', NULL, 'N', 'N', NULL, NULL, 'Importe en céntimos, sin signo', NULL);

-- P00N0: Casilla de número entero: signo y valor
INSERT INTO MI_FORMATO_ENTRADA VALUES ('P00N0', 10, 'TIPO_REG', 'TXT', 5, '0', 'P00N0', 'S', 'S', NULL, NULL, 'Tipo de registro', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('P00N0', 20, 'PARTIDA', 'NUM', 2, '0', NULL, 'N', 'S', NULL, NULL, 'Número de casilla', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('P00N0', 30, 'SIGNO', 'TXT', 1, '0', NULL, 'N', 'N', NULL, NULL, 'Signo del valor', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('P00N0', 40, 'VALOR', 'NUM', 14, '0', NULL, 'N', 'N', NULL, NULL, 'Valor, sin signo', NULL);

-- P00P2: Casilla de porcentaje con dos decimales
INSERT INTO MI_FORMATO_ENTRADA VALUES ('P00P2', 10, 'TIPO_REG', 'TXT', 5, '0', 'P00P2', 'S', 'S', NULL, NULL, 'Tipo de registro', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('P00P2', 20, 'PARTIDA', 'NUM', 2, '0', NULL, 'N', 'S', NULL, NULL, 'Número de casilla', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('P00P2', 30, 'ENTERO', 'NUM', 3, '0', NULL, 'N', 'N', NULL, NULL, 'Parte entera', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('P00P2', 40, 'PUNTO', 'TXT', 1, '0', NULL, 'N', 'N', NULL, NULL, 'Punto decimal', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('P00P2', 50, 'DECIMALES', 'NUM', 2, '0', NULL, 'N', 'N', NULL, NULL, 'Decimales', NULL);

-- R01: Identificación de la declaración
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R01', 10, 'TIPO_REG', 'TXT', 3, '0', 'R01', 'S', 'S', NULL, NULL, 'Tipo de registro', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R01', 20, 'MODELO', 'TXT', 3, '104', NULL, 'N', 'S', 'DEC110', 'MODELO', 'Modelo', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R01', 30, 'NIF', 'TXT', 9, '1', NULL, 'N', 'S', 'DECLARANTE', 'NIF', 'NIF', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R01', 40, 'EJERCICIO', 'NUM', 4, '101', NULL, 'N', 'N', 'DEC110', 'EJERCICIO', 'Ejercicio', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R01', 50, 'PERIODO', 'TXT', 3, '102', NULL, 'N', 'N', 'DEC110', 'PERIODO', 'Periodo', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R01', 60, 'CONTADOR', 'NUM', 9, '103', NULL, 'N', 'N', 'DEC110', 'CONTADOR', 'Número de la declaración', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R01', 70, 'IDIOMA', 'TXT', 1, '105', NULL, 'N', 'N', 'DEC110', 'IDIOMA', 'Idioma', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R01', 80, 'COMPLEMENTARIA', 'TXT', 1, '106', NULL, 'N', 'N', 'DEC110', 'COMPLEMENTARIA', 'Declaración complementaria', NULL);

-- R02: Nombre y domicilio del declarante
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R02', 10, 'TIPO_REG', 'TXT', 3, '0', 'R02', 'S', 'S', NULL, NULL, 'Tipo de registro', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R02', 20, 'NOMBRE', 'TXT', 40, '2', NULL, 'N', 'N', 'DECLARANTE', 'NOMBRE', 'Apellidos y nombre o razón social', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R02', 30, 'SIGLAS', 'TXT', 2, '3', NULL, 'N', 'N', 'DECLARANTE', 'SIGLAS', 'Siglas de la vía pública', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R02', 40, 'CALLE', 'TXT', 30, '4', NULL, 'N', 'N', 'DECLARANTE', 'CALLE', 'Nombre de la vía pública', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R02', 50, 'PORTAL', 'TXT', 5, '5', NULL, 'N', 'N', 'DECLARANTE', 'PORTAL', 'Número', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R02', 60, 'LETRA', 'TXT', 2, '6', NULL, 'N', 'N', 'DECLARANTE', 'LETRA', 'Letra', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R02', 70, 'ESCALERA', 'TXT', 2, '7', NULL, 'N', 'N', 'DECLARANTE', 'ESCALERA', 'Escalera', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R02', 80, 'PISO', 'TXT', 2, '8', NULL, 'N', 'N', 'DECLARANTE', 'PISO', 'Piso', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R02', 90, 'MANO', 'TXT', 2, '9', NULL, 'N', 'N', 'DECLARANTE', 'MANO', 'Puerta', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R02', 100, 'CP', 'TXT', 5, '10', NULL, 'N', 'N', 'DECLARANTE', 'CP', 'Código postal', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R02', 110, 'MUNICIPIO', 'TXT', 30, '11', NULL, 'N', 'N', 'DECLARANTE', 'MUNICIPIO', 'Municipio', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R02', 120, 'PROVINCIA', 'TXT', 25, '12', NULL, 'N', 'N', 'DECLARANTE', 'PROVINCIA', 'Provincia', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R02', 130, 'PRO_COD', 'NUM', 2, '13', NULL, 'N', 'N', 'DECLARANTE', 'PRO_COD', 'Código de provincia', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R02', 140, 'TELEFONO', 'TXT', 9, '14', NULL, 'N', 'N', 'DECLARANTE', 'TELEFONO', 'Teléfono', NULL);

-- R03: Cuenta bancaria del declarante
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R03', 10, 'TIPO_REG', 'TXT', 3, '0', 'R03', 'S', 'S', NULL, NULL, 'Tipo de registro', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R03', 20, 'ENTIDAD', 'TXT', 4, '19', NULL, 'N', 'N', 'DECLARANTE', 'ENTIDAD', 'Código de la entidad bancaria', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R03', 30, 'SUCURSAL', 'TXT', 4, '20', NULL, 'N', 'N', 'DECLARANTE', 'SUCURSAL', 'Código de la sucursal', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R03', 40, 'DC', 'TXT', 2, '21', NULL, 'N', 'N', 'DECLARANTE', 'DC', 'Dígitos de control', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R03', 50, 'CUENTA', 'TXT', 10, '22', NULL, 'N', 'N', 'DECLARANTE', 'CUENTA', 'Número de cuenta', NULL);

-- R04: Datos fiscales del declarante y referencia
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R04', 10, 'TIPO_REG', 'TXT', 3, '0', 'R04', 'S', 'S', NULL, NULL, 'Tipo de registro', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R04', 20, 'GRAN_EMPRESA', 'TXT', 1, '15', NULL, 'N', 'N', 'DECLARANTE', 'GRAN_EMPRESA', 'Gran empresa', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R04', 30, 'ACT_CLA', 'TXT', 1, '16', NULL, 'N', 'N', 'DECLARANTE', 'ACT_CLA', 'Sección de la actividad principal', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R04', 40, 'ACT_EPI', 'TXT', 6, '17', NULL, 'N', 'N', 'DECLARANTE', 'ACT_EPI', 'Epígrafe de la actividad principal', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R04', 50, 'ACT_PRAL', 'TXT', 40, '18', NULL, 'N', 'N', 'DECLARANTE', 'ACT_PRAL', 'Descripción de la actividad principal', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R04', 60, 'REFERENCIA', 'TXT', 13, '205', NULL, 'N', 'N', 'OTROS', 'REFERENCIA', 'Referencia', NULL);

-- R05: Actividades en estimación objetiva, deuda y aplazamiento
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R05', 10, 'TIPO_REG', 'TXT', 3, '0', 'R05', 'S', 'S', NULL, NULL, 'Tipo de registro', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R05', 20, 'RENDIM_ACT_NUM', 'NUM', 9, '151', NULL, 'N', 'N', 'DEC110', 'RENDIM_ACT_NUM', 'Rendimientos de actividades económicas en estimación objetiva: número de perceptores', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R05', 30, 'RENDIM_ACT_CANT', 'DEC3+-', 17, '152', NULL, 'N', 'N', 'DEC110', 'RENDIM_ACT_CANT', 'Rendimientos de actividades económicas en estimación objetiva: importe de las percepciones', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R05', 40, 'RENDIM_ACT_RET', 'DEC3+-', 17, '153', NULL, 'N', 'N', 'DEC110', 'RENDIM_ACT_RET', 'Rendimientos de actividades económicas en estimación objetiva: retenciones', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R05', 50, 'DEUDA', 'TXT', 1, '160', NULL, 'N', 'N', 'DEC110', 'DEUDA', 'Reconocimiento de deuda', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R05', 60, 'APLAZAMIENTO', 'TXT', 1, '161', NULL, 'N', 'N', 'DEC110', 'APLAZAMIENTO', 'Solicitud de aplazamiento', NULL);

-- R06: Lugar y fecha de la firma y pie de página
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R06', 10, 'TIPO_REG', 'TXT', 3, '0', 'R06', 'S', 'S', NULL, NULL, 'Tipo de registro', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R06', 20, 'LOCALIDAD', 'TXT', 30, '201', NULL, 'N', 'N', 'OTROS', 'LOCALIDAD', 'Localidad de la firma', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R06', 30, 'DIA', 'TXT', 2, '202', NULL, 'N', 'N', 'OTROS', 'DIA', 'Día de la firma', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R06', 40, 'MES', 'TXT', 15, '203', NULL, 'N', 'N', 'OTROS', 'MES', 'Mes de la firma', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R06', 50, 'ANYO', 'TXT', 4, '204', NULL, 'N', 'N', 'OTROS', 'ANYO', 'Año de la firma', NULL);
INSERT INTO MI_FORMATO_ENTRADA VALUES ('R06', 60, 'PIE_PAG', 'TXT', 80, '206', NULL, 'N', 'N', 'OTROS', 'PIE_PAG', 'Pie de página', NULL);
