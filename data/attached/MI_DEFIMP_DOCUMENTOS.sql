-- The attached documents' printed documents, by print code.
-- Written by tools/attached_pages.py from one layout with the page backgrounds; edit there.
CREATE TABLE MI_DEFIMP_DOCUMENTOS (
    ID_DOCUMENTO TEXT(20) NOT NULL PRIMARY KEY,
    DES_CAS TEXT(100) NOT NULL,
    DES_EUS TEXT(100) NOT NULL,
    MARCAS TEXT(255)
);
INSERT INTO MI_DEFIMP_DOCUMENTOS VALUES ('REQ', 'Contestación a requerimiento', 'Errekerimenduari erantzuna', '');
INSERT INTO MI_DEFIMP_DOCUMENTOS VALUES ('REC', 'Solicitud de rectificación', 'Zuzentzeko eskaera', '');
INSERT INTO MI_DEFIMP_DOCUMENTOS VALUES ('REP', 'Recurso de reposición', 'Berraztertzeko errekurtsoa', '');
