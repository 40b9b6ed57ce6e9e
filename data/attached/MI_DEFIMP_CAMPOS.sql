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
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 3, 900, 2820, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 4, 5200, 2820, 25, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 5, 7900, 2820, 5, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 6, 900, 3340, 15, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 7, 2800, 3340, 12, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 8, 4400, 3340, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 11, 900, 3860, 9, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 12, 2200, 3860, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 70, 900, 4380, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 71, 5200, 4380, 25, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 72, 7900, 4380, 5, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 73, 900, 4900, 15, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 74, 2800, 4900, 12, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 75, 4400, 4900, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 20, 900, 5420, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 21, 5200, 5420, 4, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 22, 5900, 5420, 30, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 23, 900, 5940, 60, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 40, 900, 15600, 60, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 13, 8500, 3340, 5, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 14, 9200, 3340, 2, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 15, 9600, 3340, 3, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 16, 10100, 3340, 3, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 76, 8500, 4900, 5, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 77, 9200, 4900, 2, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 78, 9600, 4900, 3, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 79, 10100, 4900, 3, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 24, 7000, 5940, 20, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 30, 900, 7100, 90, 'T', 'I', 'N', 'N', '', 'ALEGACIONES', 'N', 'DETALLE');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 31, 9252, 11300, 3, 'N', 'D', 'N', 'N', '', 'ALEGACIONES', 'N', 'TOTAL');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 32, 900, 12000, 90, 'T', 'I', 'N', 'N', '', 'DOCUMENTACION', 'N', 'DETALLE');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REQ', 'REQ1', 33, 9252, 14600, 3, 'N', 'D', 'N', 'N', '', 'DOCUMENTACION', 'N', 'TOTAL');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 1, 900, 2300, 9, 'T', 'I', 'S', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 2, 2200, 2300, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 3, 900, 2820, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 4, 5200, 2820, 25, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 5, 7900, 2820, 5, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 6, 900, 3340, 15, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 7, 2800, 3340, 12, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 8, 4400, 3340, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 11, 900, 3860, 9, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 12, 2200, 3860, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 70, 900, 4380, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 71, 5200, 4380, 25, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 72, 7900, 4380, 5, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 73, 900, 4900, 15, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 74, 2800, 4900, 12, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 75, 4400, 4900, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 20, 900, 5420, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 21, 5200, 5420, 4, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 22, 5900, 5420, 30, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 23, 900, 5940, 60, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 40, 900, 15600, 60, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 13, 8500, 3340, 5, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 14, 9200, 3340, 2, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 15, 9600, 3340, 3, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 16, 10100, 3340, 3, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 76, 8500, 4900, 5, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 77, 9200, 4900, 2, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 78, 9600, 4900, 3, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 79, 10100, 4900, 3, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 30, 900, 7100, 90, 'T', 'I', 'N', 'N', '', 'ALEGACIONES', 'N', 'DETALLE');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 31, 9252, 11300, 3, 'N', 'D', 'N', 'N', '', 'ALEGACIONES', 'N', 'TOTAL');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 32, 900, 12000, 90, 'T', 'I', 'N', 'N', '', 'DOCUMENTACION', 'N', 'DETALLE');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REC', 'REC1', 33, 9252, 14600, 3, 'N', 'D', 'N', 'N', '', 'DOCUMENTACION', 'N', 'TOTAL');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 1, 900, 2300, 9, 'T', 'I', 'S', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 2, 2200, 2300, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 3, 900, 2820, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 4, 5200, 2820, 25, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 5, 7900, 2820, 5, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 6, 900, 3340, 15, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 7, 2800, 3340, 12, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 8, 4400, 3340, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 11, 900, 3860, 9, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 12, 2200, 3860, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 70, 900, 4380, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 71, 5200, 4380, 25, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 72, 7900, 4380, 5, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 73, 900, 4900, 15, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 74, 2800, 4900, 12, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 75, 4400, 4900, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 20, 900, 5420, 40, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 21, 5200, 5420, 4, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 22, 5900, 5420, 30, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 23, 900, 5940, 60, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 40, 900, 15600, 60, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 13, 8500, 3340, 5, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 14, 9200, 3340, 2, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 15, 9600, 3340, 3, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 16, 10100, 3340, 3, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 76, 8500, 4900, 5, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 77, 9200, 4900, 2, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 78, 9600, 4900, 3, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 79, 10100, 4900, 3, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 50, 900, 6330, 1, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 51, 3425, 6330, 1, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 52, 5950, 6330, 1, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 53, 8475, 6330, 1, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 54, 900, 6650, 1, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 55, 3425, 6650, 1, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 56, 5950, 6650, 1, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 60, 900, 15100, 1, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 61, 2900, 15100, 1, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 62, 4900, 15100, 1, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 63, 6900, 15100, 1, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 24, 7000, 5940, 20, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 25, 9200, 5940, 15, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 80, 6400, 2300, 4, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 81, 7000, 2300, 4, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 82, 7600, 2300, 2, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 83, 8000, 2300, 10, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 64, 8900, 15100, 15, 'T', 'I', 'N', 'N', '', '', '', '');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 30, 900, 7100, 90, 'T', 'I', 'N', 'N', '', 'ALEGACIONES', 'N', 'DETALLE');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 31, 9252, 11300, 3, 'N', 'D', 'N', 'N', '', 'ALEGACIONES', 'N', 'TOTAL');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 32, 900, 12000, 90, 'T', 'I', 'N', 'N', '', 'DOCUMENTACION', 'N', 'DETALLE');
INSERT INTO MI_DEFIMP_CAMPOS VALUES ('REP', 'REP1', 33, 9252, 14600, 3, 'N', 'D', 'N', 'N', '', 'DOCUMENTACION', 'N', 'TOTAL');
