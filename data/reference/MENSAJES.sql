-- Numbered messages of the message server, by object word: "CON" is loaded whole at start-up,
-- the other words ("PAN" screens, "CLS" classes, "VAL" filing checks, "NIF" change of tax id,
-- "DOCADJ" attached documents, "GENERAL") are read when they are asked for.
CREATE TABLE MENSAJES (
    OBJETO TEXT(20) NOT NULL,
    CODIGO INTEGER NOT NULL,
    TXT_CAS TEXT(255) NOT NULL,
    TXT_EUS TEXT(255) NOT NULL,
    PRIMARY KEY (OBJETO, CODIGO)
);
-- CON
INSERT INTO MENSAJES VALUES ('CON', 1, 'Aceptar', 'Onartu');
INSERT INTO MENSAJES VALUES ('CON', 2, 'Cancelar', 'Ezeztatu');
INSERT INTO MENSAJES VALUES ('CON', 3, '¿Desea continuar?', 'Jarraitu nahi duzu?');
INSERT INTO MENSAJES VALUES ('CON', 4, 'Sí', 'Bai');
INSERT INTO MENSAJES VALUES ('CON', 5, 'No', 'Ez');
-- PAN
INSERT INTO MENSAJES VALUES ('PAN', 1, '¿Desea eliminar la declaración seleccionada?', 'Hautatutako aitorpena ezabatu nahi duzu?');
INSERT INTO MENSAJES VALUES ('PAN', 2, '¿Desea eliminar el declarante seleccionado y todas sus declaraciones?', 'Hautatutako aitorlea eta haren aitorpen guztiak ezabatu nahi dituzu?');
INSERT INTO MENSAJES VALUES ('PAN', 6, 'No se puede acceder en exclusiva a la base de datos: hay otros usuarios trabajando con ella.', 'Ezin da datu-basera modu esklusiboan sartu: beste erabiltzaile batzuk ari dira harekin lanean.');
INSERT INTO MENSAJES VALUES ('PAN', 9, 'No se pudieron recuperar los datos del declarante seleccionado.', 'Ezin izan dira hautatutako aitorlearen datuak berreskuratu.');
INSERT INTO MENSAJES VALUES ('PAN', 10, 'Eliminar declarante', 'Aitorlea ezabatu');
INSERT INTO MENSAJES VALUES ('PAN', 11, 'Eliminar declaración', 'Aitorpena ezabatu');
INSERT INTO MENSAJES VALUES ('PAN', 19, 'Otro usuario está trabajando con este declarante.', 'Beste erabiltzaile bat ari da aitorle honekin lanean.');
INSERT INTO MENSAJES VALUES ('PAN', 53, 'Registros:', 'Erregistroak:');
INSERT INTO MENSAJES VALUES ('PAN', 70, 'El NIF X0000000T no se admite.', 'X0000000T IFZ ez da onartzen.');
-- CLS
INSERT INTO MENSAJES VALUES ('CLS', 2, 'Ya existe una declaración de ese declarante para el ejercicio y el periodo indicados.', 'Badago aitorle horren aitorpen bat adierazitako ekitaldi eta aldirako.');
INSERT INTO MENSAJES VALUES ('CLS', 3, 'El NIF indicado ya corresponde a un declarante.', 'Adierazitako IFZa aitorle batena da jada.');
INSERT INTO MENSAJES VALUES ('CLS', 5, 'Una gran empresa presenta declaraciones mensuales y ha elegido un trimestre. ¿Desea continuar?', 'Enpresa handiek hileko aitorpenak aurkezten dituzte eta hiruhileko bat aukeratu duzu. Jarraitu nahi duzu?');
INSERT INTO MENSAJES VALUES ('CLS', 6, 'Una empresa que no es gran empresa presenta declaraciones trimestrales y ha elegido un mes. ¿Desea continuar?', 'Enpresa handia ez denak hiruhileko aitorpenak aurkezten ditu eta hilabete bat aukeratu duzu. Jarraitu nahi duzu?');
INSERT INTO MENSAJES VALUES ('CLS', 9, 'El declarante ya tiene una declaración para ese ejercicio y periodo. ¿Desea continuar?', 'Aitorleak badu aitorpen bat ekitaldi eta aldi horretarako. Jarraitu nahi duzu?');
INSERT INTO MENSAJES VALUES ('CLS', 20, 'No se ha encontrado el registro que se quería modificar: puede que otro usuario lo haya cambiado o eliminado.', 'Ez da aurkitu aldatu nahi zen erregistroa: beharbada beste erabiltzaile batek aldatu edo ezabatu du.');
-- VAL
INSERT INTO MENSAJES VALUES ('VAL', 7, 'El NIF indicado no es válido.', 'Adierazitako IFZa ez da baliozkoa.');
INSERT INTO MENSAJES VALUES ('VAL', 14, 'Una declaración con recargo no puede presentarse por vía telemática.', 'Errekargua duen aitorpena ezin da bide telematikoz aurkeztu.');
INSERT INTO MENSAJES VALUES ('VAL', 18, 'Una declaración con aplazamiento o reconocimiento de deuda no puede presentarse por vía telemática.', 'Gerorapena edo zor-aitorpena duen aitorpena ezin da bide telematikoz aurkeztu.');
INSERT INTO MENSAJES VALUES ('VAL', 19, 'El NIF nuevo es igual al anterior.', 'IFZ berria aurrekoaren berdina da.');
-- NIF
INSERT INTO MENSAJES VALUES ('NIF', 1, 'El nuevo NIF ya corresponde a:', 'IFZ berria honena da jada:');
INSERT INTO MENSAJES VALUES ('NIF', 2, '¿Desea continuar?', 'Jarraitu nahi duzu?');
-- DOCADJ
INSERT INTO MENSAJES VALUES ('DOCADJ', 1, '110 Retenciones, declaración trimestral', '110 Atxikipenak, hiruhileko aitorpena');
INSERT INTO MENSAJES VALUES ('DOCADJ', 2, '111 Retenciones, declaración mensual', '111 Atxikipenak, hileko aitorpena');
INSERT INTO MENSAJES VALUES ('DOCADJ', 3, 'Servicio de Tributos', 'Zerga Zerbitzua');
-- GENERAL
-- 1 and 2: the first notice and the title of the description window of the first start.
INSERT INTO MENSAJES VALUES ('GENERAL', 1, 'Este programa ha sido elaborado con la finalidad de facilitarle la confección de su declaración de retenciones e ingresos a cuenta - Modelos 110 y 111.', 'Programa hau, atxikipenen eta konturako sarreren aitorpena (110 eta 111 ereduak) errazteko asmoz egina izan da.');
INSERT INTO MENSAJES VALUES ('GENERAL', 2, 'Descripción Modelo - 110 / 111', 'Ereduaren Deskripzioa - 110 / 111');
-- PAN 15 to 18, 20 and 21, IMPORTAR 8 and 9: the main window's backup, restore, printing and
-- import commands (15 and 17 are followed by a blank and the copy's file name, 21 by one and
-- the work folder refused).
INSERT INTO MENSAJES VALUES ('PAN', 15, 'La copia de seguridad se ha realizado correctamente en el fichero', 'Segurtasun-kopia behar bezala egin da fitxategi honetan:');
INSERT INTO MENSAJES VALUES ('PAN', 16, 'La copia de seguridad se ha recuperado correctamente.', 'Segurtasun-kopia behar bezala berreskuratu da.');
INSERT INTO MENSAJES VALUES ('PAN', 17, 'No se ha podido realizar la copia de seguridad en el fichero', 'Ezin izan da segurtasun-kopia egin fitxategi honetan:');
INSERT INTO MENSAJES VALUES ('PAN', 18, 'No se ha podido recuperar la copia de seguridad.', 'Ezin izan da segurtasun-kopia berreskuratu.');
INSERT INTO MENSAJES VALUES ('PAN', 20, 'Impresión / Presentación por Internet', 'Inprimatzea / Interneteko aurkezpena');
INSERT INTO MENSAJES VALUES ('PAN', 21, 'No se ha recuperado la copia de seguridad: esta carpeta de trabajo es un enlace simbólico o contiene alguno, y podría llevar los datos fuera de la carpeta de datos:', 'Ez da segurtasun-kopia berreskuratu: lan-karpeta hau esteka sinbolikoa da edo esteka sinbolikoren bat dauka, eta datuak datu-karpetatik kanpora eraman litzake:');
INSERT INTO MENSAJES VALUES ('IMPORTAR', 8, 'Los declarantes del programa de IVA se han importado correctamente.', 'BEZ programaren aitorleak behar bezala inportatu dira.');
INSERT INTO MENSAJES VALUES ('IMPORTAR', 9, 'Los declarantes del programa del modelo 190 se han importado correctamente.', '190 ereduaren programaren aitorleak behar bezala inportatu dira.');
INSERT INTO MENSAJES VALUES ('CLS', 21, 'El número total de perceptores es demasiado grande. Revise el número de perceptores de cada fila.', 'Hartzaile kopuru osoa handiegia da. Berrikusi errenkada bakoitzeko hartzaile kopurua.');
INSERT INTO MENSAJES VALUES ('CON', 6, 'Anular', 'Eten');
INSERT INTO MENSAJES VALUES ('CON', 7, 'Reintentar', 'Berriro saiatu');
INSERT INTO MENSAJES VALUES ('CON', 8, 'Omitir', 'Ez ikusi');
-- CON 9 to 13: the save dialog of the PDF file printer (title, file type, name of a
-- document without one, name of a document under the program's title, the printer's name).
INSERT INTO MENSAJES VALUES ('CON', 9, 'Guardar como PDF', 'Gorde PDF gisa');
INSERT INTO MENSAJES VALUES ('CON', 10, 'Documento PDF', 'PDF dokumentua');
INSERT INTO MENSAJES VALUES ('CON', 11, 'Documento', 'Dokumentua');
INSERT INTO MENSAJES VALUES ('CON', 12, 'Declaración y Liquidación', 'Aitorpena eta Likidazioa');
INSERT INTO MENSAJES VALUES ('CON', 13, 'Archivo PDF', 'PDF fitxategia');
-- CON 14 to 22: a start that finds a file or folder of the data folder it may not read or
-- write (14 heads the list, each entry named by 21 or 22 and followed by 15, 16 or 17; 18
-- closes it), or a network folder whose group this session lacks (19: the account belongs to
-- it since the session began; 20: it does not). "%1" stands for a path or a group.
INSERT INTO MENSAJES VALUES ('CON', 14, 'No se puede usar la carpeta de datos:', 'Ezin da datu-karpeta erabili:');
INSERT INTO MENSAJES VALUES ('CON', 15, 'falta el permiso de lectura.', 'irakurtzeko baimena falta da.');
INSERT INTO MENSAJES VALUES ('CON', 16, 'falta el permiso de escritura.', 'idazteko baimena falta da.');
INSERT INTO MENSAJES VALUES ('CON', 17, 'faltan los permisos de lectura y escritura.', 'irakurtzeko eta idazteko baimenak falta dira.');
INSERT INTO MENSAJES VALUES ('CON', 18, 'Pida a quien administra la carpeta que dé a su grupo permiso de lectura y escritura.', 'Eskatu karpeta kudeatzen duenari zure taldeari irakurtzeko eta idazteko baimena emateko.');
INSERT INTO MENSAJES VALUES ('CON', 19, 'su cuenta pertenece al grupo «%1» de la carpeta, pero la sesión en curso todavía no lo tiene: cierre la sesión y vuelva a entrar.', 'zure kontua karpetaren «%1» taldekoa da, baina oraingo saioak ez du oraindik talde hori: itxi saioa eta sartu berriro.');
INSERT INTO MENSAJES VALUES ('CON', 20, 'su cuenta no pertenece al grupo «%1» de la carpeta: pida a quien administra el equipo que la añada a ese grupo, y después cierre la sesión y vuelva a entrar.', 'zure kontua ez da karpetaren «%1» taldekoa: eskatu ekipoa kudeatzen duenari talde horretara gehitzeko, eta gero itxi saioa eta sartu berriro.');
INSERT INTO MENSAJES VALUES ('CON', 21, 'La carpeta %1', '%1 karpeta');
INSERT INTO MENSAJES VALUES ('CON', 22, 'El fichero %1', '%1 fitxategia');
-- VAL 10 to 16: the checks of a selection of returns before a print or filing run. IMP 1 to
-- 4: the footer of the bank account on the printed form, and a run that the print program
-- did not finish. IMPORTAR 1 to 7 and 10 to 12: the import of declarants from another
-- program (11 and 12: a chosen database that is not the VAT or the 190 program's).
-- PAN 7 and 8: the toggle of the declarant pick-list.
INSERT INTO MENSAJES VALUES ('VAL', 10, 'No ha seleccionado ninguna declaración.', 'Ez duzu aitorpenik hautatu.');
INSERT INTO MENSAJES VALUES ('VAL', 11, 'No se pueden presentar por Internet más de 100 declaraciones a la vez.', 'Ezin dira Internet bidez 100 aitorpen baino gehiago batera aurkeztu.');
INSERT INTO MENSAJES VALUES ('VAL', 13, 'Las declaraciones presentadas por Internet deben tener el mismo ejercicio, periodo y modelo.', 'Internet bidez aurkeztutako aitorpenek ekitaldi, aldi eta eredu berbera izan behar dute.');
INSERT INTO MENSAJES VALUES ('VAL', 16, 'Un mismo declarante aparece más de una vez en la selección.', 'Aitorle bera behin baino gehiagotan agertzen da hautapenean.');
INSERT INTO MENSAJES VALUES ('IMP', 1, 'Domiciliación bancaria:', 'Banku-helbideratzea:');
INSERT INTO MENSAJES VALUES ('IMP', 2, 'El programa de impresión no terminó correctamente. No se ha registrado ninguna declaración como impresa o presentada.', 'Inprimatze-programa ez da behar bezala amaitu. Ez da aitorpenik erregistratu inprimatu edo aurkeztu gisa.');
INSERT INTO MENSAJES VALUES ('IMP', 3, 'No se ha podido leer el resultado del programa de impresión. No se ha registrado ninguna declaración como impresa o presentada.', 'Ezin izan da inprimatze-programaren emaitza irakurri. Ez da aitorpenik erregistratu inprimatu edo aurkeztu gisa.');
INSERT INTO MENSAJES VALUES ('IMP', 4, 'No se ha podido registrar la fecha de impresión o presentación de las declaraciones.', 'Ezin izan da aitorpenen inprimatze- edo aurkezpen-data erregistratu.');
INSERT INTO MENSAJES VALUES ('IMPORTAR', 1, 'Todos los archivos', 'Fitxategi guztiak');
INSERT INTO MENSAJES VALUES ('IMPORTAR', 2, 'Nombre de fichero incorrecto.', 'Fitxategi-izen okerra.');
INSERT INTO MENSAJES VALUES ('IMPORTAR', 3, 'No existe el fichero.', 'Fitxategia ez dago.');
INSERT INTO MENSAJES VALUES ('IMPORTAR', 4, 'Importar declarantes del programa del modelo 190', '190 ereduaren programaren aitorleak inportatu');
INSERT INTO MENSAJES VALUES ('IMPORTAR', 5, 'Importar declarantes del programa de IVA', 'BEZ programaren aitorleak inportatu');
INSERT INTO MENSAJES VALUES ('IMPORTAR', 6, 'Indique la ubicación de la base de datos del programa del modelo 190.', 'Adierazi 190 ereduaren programaren datu-basearen kokapena.');
INSERT INTO MENSAJES VALUES ('IMPORTAR', 7, 'Indique la ubicación de la base de datos del programa de IVA.', 'Adierazi BEZ programaren datu-basearen kokapena.');
INSERT INTO MENSAJES VALUES ('IMPORTAR', 10, 'Archivos de Base de Datos', 'Datu-baseko fitxategiak');
INSERT INTO MENSAJES VALUES ('IMPORTAR', 11, 'La base de datos escogida no corresponde al programa de IVA: no contiene los datos de sus declarantes.', 'Aukeratutako datu-basea ez dagokio BEZ programari: ez ditu haren aitorleen datuak.');
INSERT INTO MENSAJES VALUES ('IMPORTAR', 12, 'La base de datos escogida no corresponde al programa del modelo 190: no contiene los datos de sus declarantes.', 'Aukeratutako datu-basea ez dagokio 190 ereduaren programari: ez ditu haren aitorleen datuak.');
INSERT INTO MENSAJES VALUES ('PAN', 7, '&Marcar Todos', '&Denak markatu');
INSERT INTO MENSAJES VALUES ('PAN', 8, '&Desmarcar Todos', '&Denak desmarkatu');
