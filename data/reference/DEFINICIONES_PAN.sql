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
-- F_DECLARANTE_LISTA: the declarant list, its commands and the attached documents' menu.
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE_LISTA', 'F_DECLARANTE_LISTA', -1, 'Lista de declarantes', 'Aitorleen zerrenda', 'FORM');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE_LISTA', 'lblTitulo', 0, 'Lista de Declarantes', 'Aitorleen zerrenda', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE_LISTA', 'Cmd', 0, '&Nuevo', '&Berria', 'BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE_LISTA', 'Cmd', 1, '&Modificar', '&Aldatu', 'BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE_LISTA', 'Cmd', 2, '&Borrar', '&Ezabatu', 'BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE_LISTA', 'Cmd', 3, '&Declaraciones', '&Aitorpenak', 'BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE_LISTA', 'Cmd', 4, '&Salir', '&Irten', 'BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE_LISTA', 'Cmd', 5, 'Modificar &NIF', '&IFZa aldatu', 'BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE_LISTA', 'Cmd', 6, '&Otras Opciones', '&Beste aukera batzuk', 'BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE_LISTA', 'mnuOtrasOpciones', -1, '&Otras Opciones', '&Beste aukera batzuk', 'MENU');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE_LISTA', 'mnuDAdjuntos', 1, 'Contestación a Requerimientos', 'Errekerimenduei erantzuna', 'MENU');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE_LISTA', 'mnuDAdjuntos', 2, 'Escrito de Rectificación', 'Zuzentzeko idazkia', 'MENU');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE_LISTA', 'mnuDAdjuntos', 3, 'Recurso de Reposición', 'Berraztertzeko errekurtsoa', 'MENU');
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
-- F_DECLARACIONES_LISTA: the return list of a declarant.
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACIONES_LISTA', 'F_DECLARACIONES_LISTA', -1, 'Lista de declaraciones', 'Aitorpenen zerrenda', 'FORM');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACIONES_LISTA', 'lblTitulo', 0, 'Lista de declaraciones', 'Aitorpenen zerrenda', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACIONES_LISTA', 'Cmd', 0, '&Nueva', '&Berria', 'BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACIONES_LISTA', 'Cmd', 1, '&Modificar', '&Aldatu', 'BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACIONES_LISTA', 'Cmd', 2, '&Borrar', '&Ezabatu', 'BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACIONES_LISTA', 'Cmd', 3, 'Modificar &Periodo', 'Al&dia aldatu', 'BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACIONES_LISTA', 'Cmd', 4, '&Salir', '&Irten', 'BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACIONES_LISTA', 'Cmd', 5, '&Ordenar por', '&Ordenatu', 'BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACIONES_LISTA', 'mnuOrdenar', 1, 'Número', 'Zenbakia', 'MENU');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACIONES_LISTA', 'mnuOrdenar', 2, 'Periodo', 'Aldia', 'MENU');
