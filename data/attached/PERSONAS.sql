-- The persons of the attached documents (taxpayers, appellants and representatives), one
-- row per tax id, shared by every document that names them.
CREATE TABLE PERSONAS (
    NIF TEXT(9) NOT NULL PRIMARY KEY,
    NOMBRE TEXT(40),
    VIA TEXT(40),
    NUMERO TEXT(5),
    PISO TEXT(3),
    ESCALERA TEXT(2),
    PUERTA TEXT(3),
    CPO TEXT(5),
    MUNICIPIO TEXT(30),
    PROVINCIA TEXT(20),
    TELEFONO TEXT(12),
    EMAIL TEXT(60)
);
