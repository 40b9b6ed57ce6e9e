-- The list definitions of the list control: one row per column, in dgPosicion order within
-- the list dgNombre. dgAncho is the width in twips (0 hidden, negative no column at all),
-- dgClave "X" marks the key fields, dgTextoCAS and dgTextoEUS the captions.
CREATE TABLE DefGListas (
    dgNombre TEXT(30) NOT NULL,
    dgPosicion SMALLINT NOT NULL,
    dgAlineacion TEXT(1),
    dgMaxLong SMALLINT,
    dgAncho INTEGER,
    dgOrigenDato TEXT(50) NOT NULL,
    dgTipoDato TEXT(3),
    dgTabla TEXT(50),
    dgClave TEXT(1),
    dgTextoCAS TEXT(50),
    dgTextoEUS TEXT(50),
    PRIMARY KEY (dgNombre, dgOrigenDato)
);
-- The declarant list (view LST01 of the data database).
INSERT INTO DefGListas VALUES ('LST01_ITEM', 1, 'I', 9, 1150, 'C010_NIF', 'STR', 'LST01', 'X', 'NIF', 'IFZ');
INSERT INTO DefGListas VALUES ('LST01_ITEM', 2, 'I', 40, 3200, 'C020_NOMBRE', 'STR', 'LST01', '', 'Nombre o razón social', 'Izena edo sozietatearen izena');
INSERT INTO DefGListas VALUES ('LST01_ITEM', 3, 'I', 30, 1600, 'C030_MUNICIPIO', 'STR', 'LST01', '', 'Municipio', 'Udalerria');
INSERT INTO DefGListas VALUES ('LST01_ITEM', 4, 'I', 25, 1100, 'C040_PROVINCIA', 'STR', 'LST01', '', 'Provincia', 'Probintzia');
