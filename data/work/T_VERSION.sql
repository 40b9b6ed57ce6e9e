-- The version of the data database's design: the largest NUMERO.
CREATE TABLE T_VERSION (NUMERO INTEGER NOT NULL);
INSERT INTO T_VERSION (NUMERO) VALUES (1);
