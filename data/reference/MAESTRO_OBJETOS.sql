-- The in-memory objects that findings name, with their display names and order; their
-- fields' descriptions are the rows of OBJETOS.
CREATE TABLE MAESTRO_OBJETOS (
    OBJETO TEXT(20) NOT NULL PRIMARY KEY,
    DES_CAS TEXT(60) NOT NULL,
    DES_EUS TEXT(60) NOT NULL,
    ORDEN INTEGER NOT NULL
);
INSERT INTO MAESTRO_OBJETOS VALUES ('DECLARANTE', 'Declarante', 'Aitorlea', 10);
INSERT INTO MAESTRO_OBJETOS VALUES ('DEC110', 'Declaración', 'Aitorpena', 20);
INSERT INTO MAESTRO_OBJETOS VALUES ('OTROS', 'Otros datos', 'Beste datu batzuk', 30);
