-- Declarants (withholding agents): tax data and bank account of a person (connections
-- DATOS_DECLARANTE, DATOS_BANCARIOS). A declarant needs its person row.
CREATE TABLE DECLARANTES (
    NIF TEXT(9) NOT NULL PRIMARY KEY REFERENCES PERSONAS (NIF),
    GRAN_EMPRESA TEXT(1),
    ACT_CLA TEXT(1),
    ACT_EPI TEXT(6),
    ACT_PRAL TEXT(40),
    ENTIDAD TEXT(4),
    SUCURSAL TEXT(4),
    DC TEXT(2),
    CUENTA TEXT(10)
);
