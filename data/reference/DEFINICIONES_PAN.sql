-- Captions of the screens, in Spanish (DES_CAS) and Basque (DES_EUS): one row per captioned
-- control (CONTROL, INDICE; a negative INDICE names a control outside a control array) with
-- its control type; the type FORM captions the window itself.
CREATE TABLE DEFINICIONES_PAN (
    PANTALLA TEXT(30) NOT NULL,
    CONTROL TEXT(30) NOT NULL,
    INDICE INTEGER NOT NULL,
    DES_CAS TEXT(120),
    DES_EUS TEXT(120),
    TIPOCONTROL TEXT(20) NOT NULL,
    PRIMARY KEY (PANTALLA, CONTROL, INDICE)
);

-- F_INICIO: the start-up splash window.
INSERT INTO DEFINICIONES_PAN VALUES ('F_INICIO', 'F_INICIO', -1, 'Oskariko Valdo Konseria', 'Oskariko Valdo Konseria', 'FORM');
INSERT INTO DEFINICIONES_PAN VALUES ('F_INICIO', 'lblEjercicio', -1, 'Ejercicio', 'Ekitaldia', 'LABEL');
-- MDI: the main window.
INSERT INTO DEFINICIONES_PAN VALUES ('MDI', 'MDI', -1, 'Oskariko Valdo Konseria - Modelos 110 / 111 - 2009', 'Oskariko Valdo Konseria - 110 / 111 ereduak - 2009', 'FORM');
INSERT INTO DEFINICIONES_PAN VALUES ('MDI', 'MnuDeclarante', -1, '&Declarante', '&Aitorlea', 'MENU');
INSERT INTO DEFINICIONES_PAN VALUES ('MDI', 'MnuDec', 1, '&Abrir', '&Ireki', 'MENU');
INSERT INTO DEFINICIONES_PAN VALUES ('MDI', 'MnuDec', 3, '&Salir', '&Irten', 'MENU');
INSERT INTO DEFINICIONES_PAN VALUES ('MDI', 'mnuUtil', -1, '&Utilidades', '&Tresnak', 'MENU');
INSERT INTO DEFINICIONES_PAN VALUES ('MDI', 'mnuHacerCS', -1, 'Hacer Copia de Seguridad', 'Segurtasun-kopia egin', 'MENU');
INSERT INTO DEFINICIONES_PAN VALUES ('MDI', 'mnuRecuperarCS', -1, 'Recuperar Copia de Seguridad', 'Segurtasun-kopia berreskuratu', 'MENU');
INSERT INTO DEFINICIONES_PAN VALUES ('MDI', 'mnuImportarIVA', -1, 'Importar Declarantes IVA', 'BEZ aitorleak inportatu', 'MENU');
INSERT INTO DEFINICIONES_PAN VALUES ('MDI', 'mnuImportar190', -1, 'Importar Declarantes 190', '190 aitorleak inportatu', 'MENU');
INSERT INTO DEFINICIONES_PAN VALUES ('MDI', 'mnuIdioma', -1, 'Idioma', 'Hizkuntza', 'MENU');
INSERT INTO DEFINICIONES_PAN VALUES ('MDI', 'mnuIdCas', -1, 'Castellano', 'Gaztelania', 'MENU');
INSERT INTO DEFINICIONES_PAN VALUES ('MDI', 'mnuIdEus', -1, 'Euskera', 'Euskara', 'MENU');
INSERT INTO DEFINICIONES_PAN VALUES ('MDI', 'MnuImpresion', -1, '&Impresión/Internet', '&Inprimatu/Internet', 'MENU');
INSERT INTO DEFINICIONES_PAN VALUES ('MDI', 'mnuOtrasOpciones', -1, '&Otras Opciones', '&Beste aukera batzuk', 'MENU');
INSERT INTO DEFINICIONES_PAN VALUES ('MDI', 'mnuEscribir', -1, 'Escrito de Rectificación', 'Zuzentzeko idazkia', 'MENU');
INSERT INTO DEFINICIONES_PAN VALUES ('MDI', 'mnuContestacion', -1, 'Contestación a Requerimientos', 'Errekerimenduei erantzuna', 'MENU');
INSERT INTO DEFINICIONES_PAN VALUES ('MDI', 'mnuRecurso', -1, 'Recurso de Reposición', 'Berraztertzeko errekurtsoa', 'MENU');
INSERT INTO DEFINICIONES_PAN VALUES ('MDI', 'mnuAyuda', -1, '&Ayuda', '&Laguntza', 'MENU');
INSERT INTO DEFINICIONES_PAN VALUES ('MDI', 'mnuAyCons', -1, 'Atención a consultas', 'Kontsulten arreta', 'MENU');
INSERT INTO DEFINICIONES_PAN VALUES ('MDI', 'mnuBuscarActualizaciones', -1, 'Buscar actualizaciones', 'Eguneraketak bilatu', 'MENU');
INSERT INTO DEFINICIONES_PAN VALUES ('MDI', 'mnuConfiguracion', -1, 'Configuración', 'Konfigurazioa', 'MENU');
-- F_ATTCON: the contact window (caption labels Lbl, value labels LblDat; the mailboxes are links).
INSERT INTO DEFINICIONES_PAN VALUES ('F_ATTCON', 'F_ATTCON', -1, 'Atención a consultas', 'Kontsulten arreta', 'FORM');
INSERT INTO DEFINICIONES_PAN VALUES ('F_ATTCON', 'Lbl', 0, 'Información y consultas', 'Informazioa eta kontsultak', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_ATTCON', 'Lbl', 1, 'Las llamadas se cobran como llamadas locales; el correo electrónico no tiene coste.', 'Deiak tokiko dei gisa kobratzen dira; posta elektronikoak ez du kosturik.', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_ATTCON', 'Lbl', 2, 'Teléfono:', 'Telefonoa:', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_ATTCON', 'Lbl', 3, 'Correo electrónico:', 'Posta elektronikoa:', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_ATTCON', 'Lbl', 4, 'Consultas sobre el impuesto', 'Zergari buruzko kontsultak', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_ATTCON', 'Lbl', 5, 'Horario:', 'Ordutegia:', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_ATTCON', 'Lbl', 6, 'Viernes:', 'Ostirala:', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_ATTCON', 'Lbl', 7, 'Consultas sobre el programa', 'Programari buruzko kontsultak', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_ATTCON', 'Lbl', 8, 'Viernes:', 'Ostirala:', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_ATTCON', 'Lbl', 9, 'Horario:', 'Ordutegia:', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_ATTCON', 'Lbl', 10, 'Correo electrónico:', 'Posta elektronikoa:', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_ATTCON', 'Lbl', 11, 'Teléfono:', 'Telefonoa:', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_ATTCON', 'LblDat', 0, 'De lunes a viernes, de 8:30 a 14:00', 'Astelehenetik ostiralera, 8:30etik 14:00etara', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_ATTCON', 'LblDat', 1, 'De 8:00 a 13:30', '8:00etatik 13:30era', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_ATTCON', 'LblDat', 2, '900 000 000', '900 000 000', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_ATTCON', 'LblDat', 3, 'informacion@example.invalid', 'informazioa@example.invalid', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_ATTCON', 'LblDat', 4, 'De lunes a viernes, de 9:00 a 14:00', 'Astelehenetik ostiralera, 9:00etatik 14:00etara', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_ATTCON', 'LblDat', 5, 'De 9:00 a 13:00', '9:00etatik 13:00etara', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_ATTCON', 'LblDat', 6, '900 000 001', '900 000 001', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_ATTCON', 'LblDat', 7, 'soporte@example.invalid', 'laguntza@example.invalid', 'LABEL');
