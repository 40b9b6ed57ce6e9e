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
-- F_DECLARACION110: the return screen; the labels of the values it shows have no caption.
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'F_DECLARACION110', -1, 'Declaración de retenciones', 'Atxikipenen aitorpena', 'FORM');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'Lbl', 0, 'Concepto', 'Kontzeptua', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'Lbl', 1, 'Nº Contribuyentes', 'Hartzaile kopurua', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'Lbl', 2, 'Cantidades Abonadas', 'Ordaindutako zenbatekoak', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'Lbl', 3, 'Retenciones', 'Atxikipenak', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'Lbl', 4, 'Rendimientos del trabajo', 'Lanaren etekinak', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'Lbl', 5, 'Retribuciones de consejeros', 'Kontseilarien ordainsariak', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'Lbl', 6, 'Retribuciones de consejeros V.O.', 'Kontseilarien ordainsariak V.O.', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'Lbl', 7, 'Trabajos de temporada', 'Denboraldiko lanak', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'Lbl', 8, 'Prestaciones por desempleo', 'Langabezia-prestazioak', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'Lbl', 9, 'Pensiones y haberes pasivos', 'Pentsioak eta pasiboen ordainsariak', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'Lbl', 10, 'Actividades artísticas, profesionales y otras', 'Arte-jarduerak, lanbide-jarduerak eta beste batzuk', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'Lbl', 11, 'Actividades económicas en estimación objetiva', 'Zenbatespen objektiboko jarduera ekonomikoak', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'Lbl', 12, 'Actividades agrícolas, ganaderas y forestales', 'Nekazaritza, abeltzaintza eta baso-jarduerak', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'Lbl', 13, 'Retribuciones en especie', 'Gauzazko ordainsariak', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'Lbl', 14, 'Premios', 'Sariak', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'Lbl', 15, 'Otros rendimientos', 'Beste etekin batzuk', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'Lbl', 16, 'Totales', 'Guztira', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'Lbl', 17, 'Recargo', 'Errekargua', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'Lbl', 18, 'Deuda a ingresar', 'Sartu beharreko zorra', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'Lbl', 19, 'Resultado de anteriores declaraciones', 'Aurreko aitorpenen emaitza', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'Lbl', 20, 'Declarante', 'Aitorlea', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'Lbl', 21, 'Periodo', 'Aldia', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'Lbl', 22, 'Fecha de inicio:', 'Hasiera data:', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'Lbl', 23, 'Fecha de fin:', 'Amaiera data:', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'chk', 0, 'Complementaria', 'Osagarria', 'CHECK');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'Cmd', 0, '&Aceptar', '&Onartu', 'BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'Cmd', 1, '&Cancelar', '&Utzi', 'BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'Cmd', 2, 'Imprimir', 'Inprimatu', 'BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARACION110', 'Cmd', 3, 'Internet', 'Internet', 'BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE', 'F_DECLARANTE', -1, 'Declarante', 'Aitorlea', 'FORM');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE', 'lblTitulo', 0, 'Datos del declarante', 'Aitorlearen datuak', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE', 'lbl', 0, 'NIF', 'IFZ', 'LABEL');
-- F_DECLARANTE: the declarant screen.
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE', 'lbl', 1, 'Apellidos y nombre o razón social', 'Abizenak eta izena edo sozietatearen izena', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE', 'lbl', 2, 'Situación tributaria', 'Zerga-egoera', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE', 'lbl', 13, 'Actividad principal', 'Jarduera nagusia', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE', 'lbl', 14, 'Sección', 'Atala', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE', 'lbl', 15, 'Epígrafe', 'Epigrafea', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE', 'lbl', 16, 'Descripción', 'Azalpena', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE', 'lbl', 17, 'Sólo se podrán domiciliar las declaraciones presentadas dentro del plazo voluntario.', 'Borondatezko epean aurkeztutako aitorpenak bakarrik helbideratu ahal izango dira.', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE', 'lbl', 18, 'Domiciliación bancaria', 'Banku-helbideratzea', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE', 'lbl', 19, 'Entidad', 'Erakundea', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE', 'lbl', 20, 'Sucursal', 'Sukurtsala', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE', 'lbl', 21, 'DC', 'KD', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE', 'lbl', 22, 'Cuenta', 'Kontua', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE', 'chk', 0, 'Gran empresa', 'Enpresa handia', 'CHECK');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE', 'Cmd', 0, '&Aceptar', '&Onartu', 'BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_DECLARANTE', 'Cmd', 1, '&Cancelar', '&Utzi', 'BOTON');
-- F_PERIODO: the choice of a return's year and period.
INSERT INTO DEFINICIONES_PAN VALUES ('F_PERIODO', 'F_PERIODO', -1, 'Ejercicio y periodo', 'Ekitaldia eta aldia', 'FORM');
INSERT INTO DEFINICIONES_PAN VALUES ('F_PERIODO', 'Lbl', 0, 'Ejercicio', 'Ekitaldia', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_PERIODO', 'Lbl', 1, 'Periodo', 'Aldia', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_PERIODO', 'Cmd', 0, '&Aceptar', '&Onartu', 'BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_PERIODO', 'Cmd', 1, '&Cancelar', '&Utzi', 'BOTON');
-- F_NIF: the change of a declarant's tax id.
INSERT INTO DEFINICIONES_PAN VALUES ('F_NIF', 'F_NIF', -1, 'Modificar NIF', 'IFZa aldatu', 'FORM');
INSERT INTO DEFINICIONES_PAN VALUES ('F_NIF', 'Lbl', 0, 'NIF', 'IFZ', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_NIF', 'Lbl', 1, 'Introduzca el nuevo NIF', 'Idatzi IFZ berria', 'LABEL');
INSERT INTO DEFINICIONES_PAN VALUES ('F_NIF', 'Cmd', 0, '&Aceptar', '&Onartu', 'BOTON');
INSERT INTO DEFINICIONES_PAN VALUES ('F_NIF', 'Cmd', 1, '&Cancelar', '&Utzi', 'BOTON');
