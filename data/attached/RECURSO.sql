-- The stored appeals for reconsideration, one row per appeal, keyed by its number.
CREATE TABLE RECURSO (
    SECUENCIA INTEGER NOT NULL PRIMARY KEY,
    NIF TEXT(9),
    NIF_REP TEXT(9),
    CONCEPTO TEXT(100),
    EJERCICIO INTEGER,
    PERIODO TEXT(3),
    DES_PERIODO TEXT(40),
    ORGANO TEXT(100),
    ACTO_RECURRIDO TEXT(100),
    SUSPENSION TEXT(1),
    FECHA_ALTA DATE,
    ALEGACIONES MEMO,
    DOCUMENTACION MEMO,
    -- the appellant's bank account, the kind of act appealed and the guarantee offered
    CODENT TEXT(4),
    CODSUC TEXT(4),
    DIGCON TEXT(2),
    NUMCTA TEXT(10),
    LIQ_ING_DEV TEXT(1),
    PROV_APRE TEXT(1),
    EMBARGOS TEXT(1),
    VALORACION TEXT(1),
    COMPENSA TEXT(1),
    SANCION TEXT(1),
    OTROS TEXT(1),
    DEPOSITO TEXT(1),
    AVAL TEXT(1),
    FIANZA TEXT(1),
    SEGURO TEXT(1),
    IMP_GARAN CURRENCY
);
-- The liquidation or file number and the amount of the act appealed.
ALTER TABLE RECURSO ADD COLUMN NUM_LIQUIDACION TEXT(20);
ALTER TABLE RECURSO ADD COLUMN IMPORTE_ACTO CURRENCY;
