-- The persons of the attached documents (taxpayers, appellants and representatives), keyed
-- by tax id and shared by every document.
CREATE TABLE PERSONAS (
    NIF TEXT(9) NOT NULL PRIMARY KEY,
    NOM TEXT(40),
    VIA TEXT(40),
    NUM TEXT(5),
    ESC TEXT(2),
    PISO TEXT(3),
    PTA TEXT(3),
    CPO TEXT(5),
    MUN TEXT(25),
    PRO TEXT(15),
    TEL TEXT(12),
    EMAIL TEXT(40)
);
