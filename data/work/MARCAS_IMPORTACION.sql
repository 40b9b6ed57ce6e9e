-- Tax ids of the declarants brought in by an import. No key and no index.
CREATE TABLE MARCAS_IMPORTACION (IDENTIFICADOR TEXT(50));
