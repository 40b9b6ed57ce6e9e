-- The pages of each printed document, in ORDEN: the return page of the printed copies
-- (mark NET "N"), the interested party's page of an online filing (NET "S"), and the three
-- pages of the filing summary, chosen by ESPECIAL: "I" a file with one return, "C" a file
-- with several, "L" the list of its returns. FIC_CAS and FIC_EUS name the page backgrounds
-- (data/pages, staged in MODIMP/_WMF).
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
INSERT INTO MI_DEFIMP_PAGINAS VALUES ('110', '110A', 'NET=N', '1', 'Declaración', 'Aitorpena', '110A_CAS.SVG', '110A_EUS.SVG', 'V', 'N', '', 'N', '', 10);
INSERT INTO MI_DEFIMP_PAGINAS VALUES ('110', '110I', 'NET=S', '1', 'Declaración presentada por Internet', 'Interneten bidez aurkeztutako aitorpena', '110I_CAS.SVG', '110I_EUS.SVG', 'V', 'N', '', 'N', '', 20);
INSERT INTO MI_DEFIMP_PAGINAS VALUES ('110', '110HI', '', '1', 'Hoja Internet', 'Interneteko orria', '110HI_CAS.SVG', '110HI_EUS.SVG', 'V', 'N', 'I', 'N', '', 30);
INSERT INTO MI_DEFIMP_PAGINAS VALUES ('110', '110HC', '', '1', 'Hoja Internet', 'Interneteko orria', '110HC_CAS.SVG', '110HC_EUS.SVG', 'V', 'N', 'C', 'N', '', 40);
INSERT INTO MI_DEFIMP_PAGINAS VALUES ('110', '110HL', '', '2', 'Hoja Internet: declaraciones del fichero', 'Interneteko orria: fitxategiko aitorpenak', '110HL_CAS.SVG', '110HL_EUS.SVG', 'V', 'N', 'L', 'N', '', 50);
INSERT INTO MI_DEFIMP_PAGINAS VALUES ('111', '111A', 'NET=N', '1', 'Declaración', 'Aitorpena', '111A_CAS.SVG', '111A_EUS.SVG', 'V', 'N', '', 'N', '', 10);
INSERT INTO MI_DEFIMP_PAGINAS VALUES ('111', '111I', 'NET=S', '1', 'Declaración presentada por Internet', 'Interneten bidez aurkeztutako aitorpena', '111I_CAS.SVG', '111I_EUS.SVG', 'V', 'N', '', 'N', '', 20);
INSERT INTO MI_DEFIMP_PAGINAS VALUES ('111', '111HI', '', '1', 'Hoja Internet', 'Interneteko orria', '111HI_CAS.SVG', '111HI_EUS.SVG', 'V', 'N', 'I', 'N', '', 30);
INSERT INTO MI_DEFIMP_PAGINAS VALUES ('111', '111HC', '', '1', 'Hoja Internet', 'Interneteko orria', '111HC_CAS.SVG', '111HC_EUS.SVG', 'V', 'N', 'C', 'N', '', 40);
INSERT INTO MI_DEFIMP_PAGINAS VALUES ('111', '111HL', '', '2', 'Hoja Internet: declaraciones del fichero', 'Interneteko orria: fitxategiko aitorpenak', '111HL_CAS.SVG', '111HL_EUS.SVG', 'V', 'N', 'L', 'N', '', 50);
