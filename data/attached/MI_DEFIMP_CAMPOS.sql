-- Print fields of the attached documents: single values at fixed places, the
-- lines of the long texts (DETALLE) and the number of annex sheets that follow (TOTAL).
-- Written by tools/attached_pages.py from one layout with the page backgrounds; edit there.
CREATE TABLE MI_DEFIMP_CAMPOS (
    ID_DOCUMENTO TEXT(20) NOT NULL,
    ID_PAGINA TEXT(20) NOT NULL,
    CONTADORPARTIDA INTEGER NOT NULL,
    PX INTEGER NOT NULL,
    PY INTEGER NOT NULL,
    NUM INTEGER NOT NULL,
    TIPO TEXT(3) NOT NULL,
    ALINEACION TEXT(1) NOT NULL,
    VITAL TEXT(1),
    TABLA TEXT(1),
    TAG TEXT(30),
    LST_ID TEXT(30),
    LST_VITAL TEXT(1),
    LST_TIPO TEXT(10),
    PRIMARY KEY (ID_PAGINA, CONTADORPARTIDA)
);
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 1, 900, 2300, 9, 'T', 'I', 'S', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 2, 2200, 2300, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 3, 900, 2900, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 4, 5200, 2900, 25, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 5, 7900, 2900, 5, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 6, 900, 3500, 15, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 7, 2800, 3500, 12, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 8, 4400, 3500, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 11, 900, 4300, 9, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 12, 2200, 4300, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 20, 900, 5100, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 21, 5200, 5100, 4, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 22, 5900, 5100, 30, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 23, 900, 5700, 60, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 40, 900, 15600, 60, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 13, 8500, 3500, 5, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 14, 9200, 3500, 2, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 15, 9600, 3500, 3, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 16, 10100, 3500, 3, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 24, 7000, 5700, 20, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 30, 900, 7100, 90, 'T', 'I', 'N', 'N', '', 'ALEGACIONES', 'N', 'DETALLE');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 31, 9252, 11300, 3, 'N', 'D', 'N', 'N', '', 'ALEGACIONES', 'N', 'TOTAL');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 32, 900, 12000, 90, 'T', 'I', 'N', 'N', '', 'DOCUMENTACION', 'N', 'DETALLE');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 33, 9252, 14600, 3, 'N', 'D', 'N', 'N', '', 'DOCUMENTACION', 'N', 'TOTAL');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 1, 900, 2300, 9, 'T', 'I', 'S', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 2, 2200, 2300, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 3, 900, 2900, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 4, 5200, 2900, 25, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 5, 7900, 2900, 5, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 6, 900, 3500, 15, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 7, 2800, 3500, 12, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 8, 4400, 3500, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 11, 900, 4300, 9, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 12, 2200, 4300, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 20, 900, 5100, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 21, 5200, 5100, 4, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 22, 5900, 5100, 30, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 23, 900, 5700, 60, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 40, 900, 15600, 60, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 13, 8500, 3500, 5, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 14, 9200, 3500, 2, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 15, 9600, 3500, 3, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 16, 10100, 3500, 3, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 30, 900, 7100, 90, 'T', 'I', 'N', 'N', '', 'ALEGACIONES', 'N', 'DETALLE');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 31, 9252, 11300, 3, 'N', 'D', 'N', 'N', '', 'ALEGACIONES', 'N', 'TOTAL');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 32, 900, 12000, 90, 'T', 'I', 'N', 'N', '', 'DOCUMENTACION', 'N', 'DETALLE');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 33, 9252, 14600, 3, 'N', 'D', 'N', 'N', '', 'DOCUMENTACION', 'N', 'TOTAL');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 1, 900, 2300, 9, 'T', 'I', 'S', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 2, 2200, 2300, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 3, 900, 2900, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 4, 5200, 2900, 25, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 5, 7900, 2900, 5, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 6, 900, 3500, 15, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 7, 2800, 3500, 12, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 8, 4400, 3500, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 11, 900, 4300, 9, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 12, 2200, 4300, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 20, 900, 5100, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 21, 5200, 5100, 4, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 22, 5900, 5100, 30, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 23, 900, 5700, 60, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 40, 900, 15600, 60, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 13, 8500, 3500, 5, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 14, 9200, 3500, 2, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 15, 9600, 3500, 3, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 16, 10100, 3500, 3, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 50, 900, 6150, 1, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 51, 3425, 6150, 1, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 52, 5950, 6150, 1, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 53, 8475, 6150, 1, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 54, 900, 6500, 1, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 55, 3425, 6500, 1, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 56, 5950, 6500, 1, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 60, 900, 15100, 1, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 61, 2900, 15100, 1, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 62, 4900, 15100, 1, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 63, 6900, 15100, 1, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 24, 7000, 5700, 20, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 25, 9200, 5700, 15, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 64, 8900, 15100, 15, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 30, 900, 7100, 90, 'T', 'I', 'N', 'N', '', 'ALEGACIONES', 'N', 'DETALLE');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 31, 9252, 11300, 3, 'N', 'D', 'N', 'N', '', 'ALEGACIONES', 'N', 'TOTAL');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 32, 900, 12000, 90, 'T', 'I', 'N', 'N', '', 'DOCUMENTACION', 'N', 'DETALLE');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 33, 9252, 14600, 3, 'N', 'D', 'N', 'N', '', 'DOCUMENTACION', 'N', 'TOTAL');
