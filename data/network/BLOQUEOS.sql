-- The lock table: one row per lock (object, value, user slot). The unique key over OBJETO and
-- VALOR refuses a second lock on the same object and value: inserting the row takes the lock.
CREATE TABLE BLOQUEOS (
    OBJETO TEXT(50) NOT NULL,
    VALOR TEXT(50) NOT NULL,
    USUARIO TEXT(50) NOT NULL,
    CONSTRAINT BLOQUEO_UNICO UNIQUE (OBJETO, VALOR)
);
