-- Pages of the attached documents: the form page of each kind and the
-- annex pages (ANEXO 'S') that continue its allegations and documentation.
-- Written by tools/attached_pages.py from one layout with the page backgrounds; edit there.
CREATE TABLE MI_DEFIMP_PAGINAS (
    ID_DOCUMENTO TEXT(20) NOT NULL,
    ID_PAGINA TEXT(20) NOT NULL,
    MARCAS TEXT(255),
    NUM_HOJA TEXT(10),
    DES_CAS TEXT(100),
    DES_EUS TEXT(100),
    FIC_CAS TEXT(100),
    FIC_EUS TEXT(100),
    ORIENTACION TEXT(1),
    ANEXO TEXT(1),
    ESPECIAL TEXT(20),
    VITAL TEXT(1),
    TAG TEXT(30),
    ORDEN INTEGER NOT NULL,
    PRIMARY KEY (ID_PAGINA)
);
INSERT INTO MI_DEFIMP_PAGINAS VALUES ('REQ', 'REQ1', '', '1', 'Contestación a requerimiento', 'Errekerimenduari erantzuna', 'REQ_CAS.SVG', 'REQ_EUS.SVG', 'V', 'N', '', 'N', '', 10);
INSERT INTO MI_DEFIMP_PAGINAS VALUES ('REQ', 'REQAA', '', '2', 'Anexo: Alegaciones', 'Eranskina: Alegazioak', 'ANEXO_AA_CAS.SVG', 'ANEXO_AA_EUS.SVG', 'V', 'S', '', 'N', '', 20);
INSERT INTO MI_DEFIMP_PAGINAS VALUES ('REQ', 'REQAD', '', '2', 'Anexo: Documentación que se aporta', 'Eranskina: Aurkezten den dokumentazioa', 'ANEXO_AD_CAS.SVG', 'ANEXO_AD_EUS.SVG', 'V', 'S', '', 'N', '', 30);
INSERT INTO MI_DEFIMP_PAGINAS VALUES ('REC', 'REC1', '', '1', 'Solicitud de rectificación', 'Zuzentzeko eskaera', 'REC_CAS.SVG', 'REC_EUS.SVG', 'V', 'N', '', 'N', '', 40);
INSERT INTO MI_DEFIMP_PAGINAS VALUES ('REC', 'RECAA', '', '2', 'Anexo: Alegaciones', 'Eranskina: Alegazioak', 'ANEXO_AA_CAS.SVG', 'ANEXO_AA_EUS.SVG', 'V', 'S', '', 'N', '', 50);
INSERT INTO MI_DEFIMP_PAGINAS VALUES ('REC', 'RECAD', '', '2', 'Anexo: Documentación que se aporta', 'Eranskina: Aurkezten den dokumentazioa', 'ANEXO_AD_CAS.SVG', 'ANEXO_AD_EUS.SVG', 'V', 'S', '', 'N', '', 60);
INSERT INTO MI_DEFIMP_PAGINAS VALUES ('REP', 'REP1', '', '1', 'Recurso de reposición', 'Berraztertzeko errekurtsoa', 'REP_CAS.SVG', 'REP_EUS.SVG', 'V', 'N', '', 'N', '', 70);
INSERT INTO MI_DEFIMP_PAGINAS VALUES ('REP', 'REPAA', '', '2', 'Anexo: Alegaciones', 'Eranskina: Alegazioak', 'ANEXO_AA_CAS.SVG', 'ANEXO_AA_EUS.SVG', 'V', 'S', '', 'N', '', 80);
INSERT INTO MI_DEFIMP_PAGINAS VALUES ('REP', 'REPAD', '', '2', 'Anexo: Documentación que se aporta', 'Eranskina: Aurkezten den dokumentazioa', 'ANEXO_AD_CAS.SVG', 'ANEXO_AD_EUS.SVG', 'V', 'S', '', 'N', '', 90);
