-- Texts of the filing manager (selection window, sort order, error tree, progress windows,
-- payment-form notices and the online-service prompt), by code.
CREATE TABLE PRESENTACION_MENSAJES (
    CODIGO TEXT(30) NOT NULL PRIMARY KEY,
    DES_CAS TEXT(255),
    DES_EUS TEXT(255)
);
INSERT INTO PRESENTACION_MENSAJES VALUES ('(TODOS)', '(Todos)', '(Denak)');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_CANCELAR', '&Cancelar', '&Utzi');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_CARGA_ERRORES', 'Cargando la lista de errores', 'Akatsen zerrenda kargatzen');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_ESPERE', 'Espere, por favor...', 'Itxaron, mesedez...');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_FORM_ORDEN', 'Definición de la ordenación de la lista', 'Zerrendaren ordena zehaztea');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_FORMA_PAGO', 'Modificar Forma de Pago', 'Aldatu Ordainera');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_FP_SELUNA', 'Seleccione una sola declaración para cambiar su forma de pago.', 'Aukeratu aitorpen bakar bat haren ordainera aldatzeko.');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_GENERANDO_INFORME', 'Generando el informe de errores', 'Akatsen txostena sortzen');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_IMPRESO_NUMERO', 'Número de declaraciones', 'Aitorpen kopurua');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_IMPRESO_TITULO', 'Lista de declaraciones', 'Aitorpenen zerrenda');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_IMPRIMIR', 'IMPRIMIR declaraciones', 'Aitorpenak INPRIMATU');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_IMPRIMIR_LISTA', 'Imprimir la lista de declaraciones', 'Inprimatu aitorpenen zerrenda');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_INTERNET', 'Obtener fichero para presentar por INTERNET', 'Eskuratu INTERNETEN bidez aurkezteko fitxategia');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_LIMITE_ERRORES', 'Hay más errores de los que se muestran: la lista se cortó en su límite', 'Erakusten direnak baino akats gehiago daude: zerrenda bere mugan moztu da');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_LISTA', 'Imprimir Lista', 'Inprimatu Zerrenda');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_LISTA_DISP', 'Campos disponibles', 'Eremu erabilgarriak');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_LISTA_ERRORES', 'Lista de errores', 'Akatsen zerrenda');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_LISTA_ORDEN', 'Campos por los que se ordenará la lista', 'Zerrenda ordenatzeko eremuak');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_MENSAJE1', 'Declaraciones con domiciliación bancaria: ', 'Banku-helbideratzea duten aitorpenak: ');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_MENSAJE2', 'Declaraciones con carta de pago: ', 'Ordainketa-gutuna duten aitorpenak: ');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_MENSAJE3', 'La declaración no tiene cuota a ingresar: no hay forma de pago que cambiar.', 'Aitorpenak ez du ordaintzeko kuotarik: ez dago ordainera aldatzerik.');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_MENTITULO', 'Formas de pago', 'Ordainerak');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_MENTITULO2', 'Cambiar Forma de Pago', 'Aldatu Ordainera');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_ORDENAR', 'Ordenar por ...', 'Ordenatu honen arabera ...');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_SALIR', '&Salir', '&Irten');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_SEL_TODAS', 'Seleccionar Todas', 'Denak Aukeratu');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_SELECCIONAR_TODAS', 'Seleccionar todas las declaraciones de la lista', 'Aukeratu zerrendako aitorpen guztiak');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_TECLAS', 'Para seleccionar varias declaraciones mantenga pulsada la tecla Ctrl o Mayúsculas.', 'Hainbat aitorpen aukeratzeko, sakatuta eduki Ktrl edo Maiuskula tekla.');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_TRAMANET_AVISO', 'Para transmitir por Internet, debe estar dado de alta en el sistema Tramanet', 'Interneten bidez bidaltzeko, Tramanet sisteman alta emanda egon behar duzu');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_TRAMANET_CHECK', 'No volver a preguntar.', 'Ez galdetu berriro.');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_TRAMANET_PREGUNTA', '¿Desea acceder a la página de Tramanet para realizar la transmisión de la declaración?', 'Tramaneten orrira sartu nahi duzu aitorpena bidaltzeko?');
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_TRANSMISION', 'Preparando la presentación', 'Aurkezpena prestatzen');
