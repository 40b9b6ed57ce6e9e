-- Persons: name and address of every declarant (connection DATOS_PERSONA).
CREATE TABLE PERSONAS (
    NIF TEXT(9) NOT NULL PRIMARY KEY,
    NOMBRE TEXT(40),
    SIGLAS TEXT(2),
    CALLE TEXT(30),
    PORTAL TEXT(5),
    LETRA TEXT(2),
    ESCALERA TEXT(2),
    PISO TEXT(2),
    MANO TEXT(2),
    CP TEXT(5),
    MUNICIPIO TEXT(30),
    PROVINCIA TEXT(25),
    PRO_COD INTEGER,
    TELEFONO TEXT(9)
);
-- By name, with the tax id that joins the declarants: the declarant list counts and walks its
-- order by name through the index alone.
CREATE INDEX PERSONAS_NOMBRE ON PERSONAS (NOMBRE, NIF);
